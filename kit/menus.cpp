#include "kit/menus.h"

#include "kit/send_kind.h"

namespace kit {

namespace {

std::string Pad(std::string text, size_t length) {
  text.resize(length, ' ');
  return text;
}

// A menu line and the line row 25 says of it while the bar is on it.
struct Item {
  std::string text;
  std::string hint;
};

constexpr const char* kReturnHint = "Back to the main screen";

Menu Build(const std::string& title, size_t itemLength, const std::vector<Item>& items) {
  Menu menu{title, {}, {}};
  for (const Item& item : items) {
    menu.items.push_back(Pad(item.text, itemLength));
    menu.hints.push_back(item.hint);
  }
  return menu;
}

std::vector<Item> SendItems() {
  std::vector<Item> items;
  for (const SendKindInfo& info : SendKinds())
    if (info.menuItem != nullptr) items.push_back({info.menuItem, info.hint});
  items.push_back({" Return", kReturnHint});
  return items;
}

const std::array<Menu, 4>& AllMenus() {
  static const std::array<Menu, 4> menus = {
      Build(std::string(19, ' ') + "O P T I O N" + std::string(19, ' '), 45,
            {{" Change current directory", "The directory where files are listed, received and written"},
             {" Change port", "Which cable the TI-92 is on, and its port: COM1-COM4, Graph Link or USB"},
             {" Calculator", "The calculator on the cable: TI-92, TI-92 Plus, Voyage 200, TI-89 or Automatic"},
             {" Save configuration", "Keeps the port and the calculator in quill.cfg in the current directory"},
             {" Return", kReturnHint}}),
      Build(std::string(22, ' ') + "S E N D" + std::string(20, ' '), 48, SendItems()),
      Build(std::string(18, ' ') + "R E C E I V E" + std::string(18, ' '), 48,
            {{" *.92? : to Individual Files", "Each variable the TI-92 sends is stored in a file of its own (name.92P, ...)"},
             {" *.92_ : to grouped Files", "All the TI-92 sends, recorded in one BRENTOX file (*.92_) to send back later"},
             {" *.92B : receive BACKUP", "The TI-92's whole memory into one backup file (*.92B)"},
             {" Screen : TI-92 screen to .png", "The TI-92's screen as a picture: SCREEN01.png, SCREEN02.png, ..."},
             {" List  : variables on the TI-92", "Lists the variables on the TI-92; mark some and fetch them into files"},
             {" Return", kReturnHint}}),
      Build(std::string(18, ' ') + "C O N V E R T" + std::string(18, ' '), 48,
            {{" *.92T : TEXT variable to PC text", "A TEXT variable file becomes a PC text file (UTF-8, name.txt)"},
             {" *.TXT : PC text to TEXT variable file", "A PC text becomes a TEXT variable file (*.92T) under the name you give"},
             {" *.92G : group to variable files", "Each variable of a group file (*.92G) into a variable file of its own"},
             {" *.92? : variable files to a group", "Variable files you mark (or the one under the bar) joined into one group file"},
             {" *.92_ : grouped file to variable files", "Each variable a BRENTOX file (*.92_) recorded into a variable file of its own"},
             {" Return", kReturnHint}}),
  };
  return menus;
}

}  // namespace

const Menu& MenuOf(MenuId menu) { return AllMenus().at(static_cast<size_t>(menu)); }

}  // namespace kit
