#include "tui/menus.h"

#include <algorithm>

#include "tui/app.h"
#include "tui/commands.h"

namespace tui {

std::vector<MenuItem> StandardFileItems() {
  return {
      MenuItem::Item("~N~ew", cmd::kNew),
      MenuItem::Item("~O~pen...", cmd::kOpen, key::kF3, "F3"),
      MenuItem::Item("~S~ave", cmd::kSave, key::kF2, "F2"),
      MenuItem::Item("S~a~ve as...", cmd::kSaveAs),
      MenuItem::Item("Save a~l~l", cmd::kSaveAll),
      MenuItem::Separator(),
      MenuItem::Item("~C~hange dir...", cmd::kChangeDir),
      MenuItem::Item("~D~OS shell", cmd::kDosShell),
      MenuItem::Item("E~x~it", cmd::kQuit, key::kAltX, "Alt+X"),
  };
}

std::vector<MenuItem> StandardEditItems() {
  return {
      MenuItem::Item("~U~ndo", cmd::kUndo, key::kAltBackspace),
      MenuItem::Separator(),
      MenuItem::Item("Cu~t~", cmd::kCut, key::kShiftDel, "Shift+Del"),
      MenuItem::Item("~C~opy", cmd::kCopy, key::kCtrlIns, "Ctrl+Ins"),
      MenuItem::Item("~P~aste", cmd::kPaste, key::kShiftIns, "Shift+Ins"),
      MenuItem::Item("C~l~ear", cmd::kClear, key::kCtrlDel, "Ctrl+Del"),
  };
}

std::vector<MenuItem> StandardWindowItems() {
  return {
      MenuItem::Item("~T~ile", cmd::kTile),
      MenuItem::Item("C~a~scade", cmd::kCascade),
      MenuItem::Item("Cl~o~se all", cmd::kCloseAll),
      MenuItem::Separator(),
      MenuItem::Item("~S~ize/Move", cmd::kResize, key::kCtrlF5, "Ctrl+F5"),
      MenuItem::Item("~Z~oom", cmd::kZoom, key::kF5, "F5"),
      MenuItem::Item("~N~ext", cmd::kNext, key::kF6, "F6"),
      MenuItem::Item("~P~revious", cmd::kPrev, key::kShiftF6, "Shift+F6"),
      MenuItem::Item("~C~lose", cmd::kClose, key::kAltF3, "Alt+F3"),
  };
}

namespace {

// The drop-down box of one menu, on top of everything while the menus run.
class MenuBox : public Widget {
 public:
  MenuBox(const Menu& menu, int x, int screenWidth) : Widget({}), menu_(menu) {
    for (const MenuItem& i : menu.items) {
      textWidth_ = std::max(textWidth_, TildeLength(i.text));
      keyWidth_ = std::max(keyWidth_, static_cast<int>(i.keyText.size()));
    }
    int w = 2 + 2 + textWidth_ + (keyWidth_ > 0 ? 3 + keyWidth_ : 0) + 2;
    int h = static_cast<int>(menu.items.size()) + 2;
    SetBounds({std::max(0, std::min(x, screenWidth - w)), 1, w, h});
  }

  int ItemAt(Point screen) const {
    Point p = ToLocal(screen);
    int i = p.y - 1;
    if (p.x <= 0 || p.x >= width() - 1 || i < 0 || i >= static_cast<int>(menu_.items.size())) return -1;
    return menu_.items[i].separator() ? -1 : i;
  }

  void SetCurrent(int item) { current_ = item; }

  void Draw(Canvas& canvas) override {
    const MenuColors& c = MenuColorTable();
    int w = width(), h = height();
    canvas.Fill({0, 0, w, h}, ' ', c.normal);
    canvas.Fill({1, 0, w - 2, 1}, 0xC4, c.normal);
    canvas.Fill({1, h - 1, w - 2, 1}, 0xC4, c.normal);
    canvas.Fill({0, 1, 1, h - 2}, 0xB3, c.normal);
    canvas.Fill({w - 1, 1, 1, h - 2}, 0xB3, c.normal);
    canvas.Put(0, 0, 0xDA, c.normal);
    canvas.Put(w - 1, 0, 0xBF, c.normal);
    canvas.Put(0, h - 1, 0xC0, c.normal);
    canvas.Put(w - 1, h - 1, 0xD9, c.normal);
    for (size_t i = 0; i < menu_.items.size(); ++i) {
      const MenuItem& item = menu_.items[i];
      int y = static_cast<int>(i) + 1;
      if (item.separator()) {
        canvas.Fill({1, y, w - 2, 1}, 0xC4, c.normal);
        canvas.Put(0, y, 0xC3, c.normal);
        canvas.Put(w - 1, y, 0xB4, c.normal);
        continue;
      }
      bool on = static_cast<int>(i) == current_;
      bool enabled = CommandEnabled(item.command);
      uint8_t text = on ? (enabled ? c.selected : c.selectedDisabled) : (enabled ? c.normal : c.disabled);
      uint8_t hot = enabled ? (on ? c.selectedShortcut : c.shortcut) : text;
      canvas.Fill({1, y, w - 2, 1}, ' ', text);
      canvas.TildeText(3, y, item.text, text, hot);
      canvas.Text(w - 3 - static_cast<int>(item.keyText.size()), y, item.keyText, text);
    }
  }

 private:
  const Menu& menu_;
  int textWidth_ = 0;
  int keyWidth_ = 0;
  int current_ = -1;
};

int NextItem(const Menu& menu, int from, int step) {
  int n = static_cast<int>(menu.items.size());
  for (int k = 1; k <= n; ++k) {
    int i = ((from + step * k) % n + n) % n;
    if (!menu.items[i].separator()) return i;
  }
  return -1;
}

int ItemOfLetter(const Menu& menu, char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  for (size_t i = 0; i < menu.items.size(); ++i)
    if (!menu.items[i].separator() && HotLetter(menu.items[i].text) == letter) return static_cast<int>(i);
  return -1;
}

}  // namespace

MenuBar::MenuBar(Area bounds, std::vector<Menu> menus) : Widget(bounds), menus_(std::move(menus)) {
  SetOptions(opt::kPreProcess);
  SetFollow(follow::kRight);
}

int MenuBar::TitleColumn(int menu) const {
  int x = 1;
  for (int i = 0; i < menu; ++i) x += TildeLength(menus_[i].title) + 2;
  return x;
}

int MenuBar::MenuAt(int column) const {
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    int x = TitleColumn(i);
    if (column >= x && column < x + TildeLength(menus_[i].title) + 2) return i;
  }
  return -1;
}

int MenuBar::MenuOfAltKey(uint16_t keyCode) const {
  char letter = key::LetterOfAlt(keyCode);
  if (letter == 0) return -1;
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i)
    if (HotLetter(menus_[i].title) == letter) return i;
  return -1;
}

const MenuItem* MenuBar::ItemOfKey(uint16_t keyCode) const {
  if (keyCode == 0) return nullptr;
  for (const Menu& m : menus_)
    for (const MenuItem& i : m.items)
      if (!i.separator() && i.key == keyCode) return &i;
  return nullptr;
}

void MenuBar::Draw(Canvas& canvas) {
  const MenuColors& c = MenuColorTable();
  canvas.Fill({0, 0, width(), 1}, ' ', c.normal);
  for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
    bool on = i == active_;
    uint8_t text = on ? c.selected : c.normal;
    int x = TitleColumn(i);
    canvas.Put(x, 0, ' ', text);
    int end = canvas.TildeText(x + 1, 0, menus_[i].title, text, on ? c.selectedShortcut : c.shortcut);
    canvas.Put(end, 0, ' ', text);
  }
}

// One run of the menus: the open menu, its lit item and its box on the
// screen. Each step gives a command, 0 for leaving, or kGoOn.
class MenuSession {
 public:
  MenuSession(MenuBar& bar, App& app) : bar_(bar), app_(app) {}
  ~MenuSession() {
    if (box_ != nullptr) app_.Destroy(box_);
    bar_.active_ = -1;
  }

  uint16_t Run(int first) {
    Open(first);
    for (;;) {
      Event e;
      app_.NextEvent(e);
      int result = e.type == EventType::kKey ? OnKey(e) : e.IsMouse() ? OnMouse(e) : kGoOn;
      if (result != kGoOn) return static_cast<uint16_t>(result);
      box_->SetCurrent(item_);
    }
  }

 private:
  static constexpr int kGoOn = -1;

  const Menu& menu() const { return bar_.menus_[menu_]; }
  int count() const { return static_cast<int>(bar_.menus_.size()); }

  void Open(int m) {
    if (box_ != nullptr) app_.Destroy(box_);
    menu_ = m;
    bar_.active_ = m;
    box_ = app_.Insert(std::make_unique<MenuBox>(menu(), bar_.ScreenArea().x + bar_.TitleColumn(m), app_.width()));
    item_ = NextItem(menu(), -1, 1);
    box_->SetCurrent(item_);
  }

  // The item's command if it is enabled; a disabled item is refused.
  int Choose(int item) {
    item_ = item;
    if (item < 0 || !CommandEnabled(menu().items[item].command)) return kGoOn;
    return menu().items[item].command;
  }

  int OnKey(const Event& e) {
    const uint16_t k = e.keyCode;
    if (k == key::kEsc || k == key::kF10) return 0;
    if (k == key::kLeft || k == key::kRight) {
      Open(((menu_ + (k == key::kLeft ? -1 : 1)) % count() + count()) % count());
    } else if (k == key::kUp || k == key::kDown) {
      item_ = NextItem(menu(), item_, k == key::kUp ? -1 : 1);
    } else if (k == key::kHome || k == key::kEnd) {
      item_ = NextItem(menu(), k == key::kHome ? -1 : 0, k == key::kHome ? 1 : -1);
    } else if (k == key::kEnter) {
      return Choose(item_);
    } else if (int m = bar_.MenuOfAltKey(k); m >= 0) {
      Open(m);
    } else if (const MenuItem* byKey = bar_.ItemOfKey(k)) {
      return CommandEnabled(byKey->command) ? byKey->command : kGoOn;
    } else if (int byLetter = ItemOfLetter(menu(), static_cast<char>(e.character()));
               e.character() > ' ' && byLetter >= 0) {
      return Choose(byLetter);
    }
    return kGoOn;
  }

  // Pressing, dragging and releasing over the bar and the box.
  int OnMouse(const Event& e) {
    if (e.type == EventType::kMouseWheel) return kGoOn;
    const bool press = e.type == EventType::kMouseDown;
    if (bar_.ScreenArea().Contains(e.where)) {
      int m = bar_.MenuAt(bar_.ToLocal(e.where).x);
      if (m >= 0 && m != menu_) Open(m);
      return m < 0 && press ? 0 : kGoOn;
    }
    if (int over = box_->ItemAt(e.where); over >= 0) {
      if (e.type == EventType::kMouseMove) {
        item_ = over;
        return kGoOn;
      }
      return Choose(over);
    }
    return press && !box_->ScreenArea().Contains(e.where) ? 0 : kGoOn;
  }

  MenuBar& bar_;
  App& app_;
  MenuBox* box_ = nullptr;
  int menu_ = 0;
  int item_ = -1;
};

uint16_t MenuBar::Execute(int first) {
  App* app = App::Current();
  if (app == nullptr || menus_.empty()) return 0;
  MenuSession session(*this, *app);
  return session.Run(std::clamp(first, 0, static_cast<int>(menus_.size()) - 1));
}

void MenuBar::HandleEvent(Event& event) {
  int menu = -1;
  if (event.IsKey(key::kF10) || event.IsCommand(cmd::kMenu)) {
    menu = 0;
  } else if (event.type == EventType::kKey) {
    menu = MenuOfAltKey(event.keyCode);
    if (menu < 0) {
      const MenuItem* item = ItemOfKey(event.keyCode);
      if (item == nullptr || !CommandEnabled(item->command)) return;
      event.Handled();
      PostCommand(item->command);
      return;
    }
  } else if (event.type == EventType::kMouseDown) {
    menu = MenuAt(ToLocal(event.where).x);
    if (menu < 0) {
      event.Handled();
      return;
    }
  }
  if (menu < 0) return;
  event.Handled();
  if (uint16_t command = Execute(menu)) PostCommand(command);
}

}  // namespace tui
