// A headless console installed for the length of a test. Its terminal lets
// the test act at each wait for a key (see HookedTerminal).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "platform/utf8.h"
#include "support/hooked_terminal.h"
#include "support/screen_picture.h"

namespace testing_support {

// A headless console installed for the life of this object, for code that
// needs one outside a ConsoleTest (a run inside a helper function).
struct InstalledConsole {
  // The test owns the program's life: Ctrl+C ends it as the program does.
  InstalledConsole() : console(terminal) { console.SetEndHandler(platform::EndProgramAsAsked); }
  InstalledConsole(const InstalledConsole&) = delete;
  InstalledConsole& operator=(const InstalledConsole&) = delete;

  HookedTerminal terminal;
  platform::Console console;
};

class ConsoleTest : public ::testing::Test, protected InstalledConsole {
 protected:

  platform::Screen& screen() { return console.screen(); }
  // Row `row` (1-based) of the screen model as text, columns first..last.
  std::string Row(int row, int first = 1, int last = 80) {
    return screen().RowText(row - 1).substr(first - 1, last - first + 1);
  }
  // The same row as it looks, in UTF-8.
  std::string ShownRow(int row, int first = 1, int last = 80) {
    std::string text = screen().RowUtf8(row - 1);
    size_t from = platform::Utf8Offset(text, first - 1);
    return text.substr(from, platform::Utf8Offset(text, last) - from);
  }
  uint8_t AttrAt(int col, int row) { return screen().At(col - 1, row - 1).attr; }
  uint8_t CharAt(int col, int row) { return screen().At(col - 1, row - 1).ch; }
  // Every cell of the screen, text and colour, against `picture`.
  ::testing::AssertionResult ScreenIs(const ScreenPicture& picture) { return ScreenMatches(screen(), picture); }
};

}  // namespace testing_support
