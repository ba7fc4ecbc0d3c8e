#include "shell/main_loop.h"

#include <array>

#include "editor/editor_application.h"
#include "editor/editor_session.h"
#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "tilink/link.h"
#include "console/console.h"
#include "shell/config.h"
#include "shell/confirm_exit.h"
#include "shell/convert_function.h"
#include "shell/last_key.h"
#include "shell/main_screen.h"
#include "shell/receive_function.h"
#include "shell/send_edited_text.h"
#include "shell/send_function.h"
#include "shell/util_function.h"

namespace shell {

namespace {

void StartSend(tilink::Link& link) {
  SayIfNoCableChosen(link);
  link.Reset();
  link.ClearStop();
  SendFunction(link);
}

void StartReceive(tilink::Link& link) {
  SayIfNoCableChosen(link);
  link.Reset();
  link.ClearStop();
  ReceiveFunction(link);
}

void StartConvert(tilink::Link&) { ConvertFunction(); }
void StartEditor(tilink::Link& link) {
  editor::CurrentEditorSession().sendText = [&link](const std::string& fileName, const std::string& text) {
    SendEditedText(link, fileName, text);
  };
  editor::RunEditorApplication();
}
void StartExit(tilink::Link&) { ConfirmExit(); }

struct Command {
  std::array<uint8_t, 3> codes;  // 0: unused
  void (*action)(tilink::Link&);
};

constexpr Command kCommands[] = {
    {{'s', ';', 0}, StartSend},         {{'r', '<', 0}, StartReceive},
    {{'c', '=', 0}, StartConvert},      {{'e', '>', 0}, StartEditor},
    {{'u', '?', 0}, UtilFunction},      {{'x', 0x1B, 'D'}, StartExit},
};

}  // namespace

void DispatchCommand(tilink::Link& link, uint8_t code) {
  if (code == 0) return;
  for (const Command& command : kCommands) {
    for (uint8_t c : command.codes) {
      if (c != code) continue;
      command.action(link);
      return;
    }
  }
}

void MainLoop(tilink::Link& link) {
  for (;;) {
    DrawMainScreen();
    kit::RedrawFinal();  // how the last transfer ended, until the next key
    kit::ParkCursor();
    DispatchCommand(link, ReadLastKeyCode());
    platform::SetWindow(1, 1, 80, 25);
    platform::TheConsole().DiscardWaitingKeys();
  }
}

}  // namespace shell
