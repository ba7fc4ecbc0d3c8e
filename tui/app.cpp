#include "tui/app.h"

#include <algorithm>
#include <new>

#include "console/console.h"
#include "platform/dos.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/history.h"
#include "tui/menus.h"
#include "tui/status_bar.h"
#include "tui/window.h"

namespace tui {

namespace {
constexpr int kMinColumns = 40;
constexpr int kMinRows = 8;
}  // namespace

App* App::Current() { return CurrentSession().app; }

Area App::MenuBarArea(int columns, int) { return {0, 0, columns, 1}; }
Area App::DesktopArea(int columns, int rows) { return {0, 1, columns, rows - 2}; }
Area App::StatusBarArea(int columns, int rows) { return {0, rows - 1, columns, 1}; }

App::App() : Container({}), console_(platform::TheConsole()) {
  session_.app = this;
  SetOptions(opt::kSelectable);
  console_.SetBreakEnds(false);
  console_.terminal().SetMouseReporting(true);
  int columns = std::max(kMinColumns, console_.terminal().columns());
  int rows = std::max(kMinRows, console_.terminal().rows());
  console_.SetScreenSize(columns, rows);
  SetBounds({0, 0, columns, rows});
  desktop_ = Insert(std::make_unique<Desktop>(DesktopArea(columns, rows)));
  menuBar_ = Insert(std::make_unique<MenuBar>(MenuBarArea(columns, rows), std::vector<Menu>{}));
  statusBar_ = Insert(std::make_unique<StatusBar>(StatusBarArea(columns, rows), std::vector<StatusItem>{}));
}

App::~App() {
  // Windows may still ask for the application while they go.
  while (!children().empty()) Remove(children().back());
  graveyard_.clear();
  pending_.clear();
  console_.terminal().SetMouseReporting(false);
  console_.SetBreakEnds(true);
  console_.SetScreenSize(80, 25);
  console_.screen().SetCursorVisible(true);
}

void App::SetMenuBar(std::unique_ptr<MenuBar> bar) {
  if (menuBar_ != nullptr) Destroy(menuBar_);
  bar->SetBounds(MenuBarArea(width(), height()));
  menuBar_ = Insert(std::move(bar));
}

void App::SetStatusBar(std::unique_ptr<StatusBar> bar) {
  if (statusBar_ != nullptr) Destroy(statusBar_);
  bar->SetBounds(StatusBarArea(width(), height()));
  statusBar_ = Insert(std::move(bar));
}

void App::Layout(int columns, int rows) {
  columns = std::max(kMinColumns, columns);
  rows = std::max(kMinRows, rows);
  console_.SetScreenSize(columns, rows);
  SetBounds({0, 0, columns, rows});
  menuBar_->SetBounds(MenuBarArea(columns, rows));
  statusBar_->SetBounds(StatusBarArea(columns, rows));
  Area old = desktop_->bounds();
  desktop_->SetBounds(DesktopArea(columns, rows));
  for (Widget* w : desktop_->children()) {
    auto* window = dynamic_cast<Window*>(w);
    if (window == nullptr) continue;
    if (window->bounds() == Area{0, 0, old.w, old.h})
      window->SetBounds({0, 0, desktop_->width(), desktop_->height()});
    else
      window->PlaceWithin(window->bounds(), false);
  }
}

void App::Paint() {
  platform::Screen& target = console_.screen();
  if (back_.width() != target.width() || back_.height() != target.height())
    back_.Resize(target.width(), target.height());
  platform::Screen& back = back_;
  back.Fill(0, 0, back.width() - 1, back.height() - 1, platform::Cell{});  // as a new screen
  Canvas canvas(back, {0, 0}, {0, 0, back.width(), back.height()});
  Draw(canvas);
  // Only what changed reaches the console's screen, and from it the terminal.
  target.CopyChanged(back);
  // The cursor belongs to the focused widget at the end of the chain.
  Widget* w = this;
  while (auto* c = dynamic_cast<Container*>(w)) {
    if (c->current() == nullptr || !c->current()->visible()) break;
    w = c->current();
  }
  bool show = false;
  if (w->cursorShown()) {
    Area a = w->ScreenArea();
    Point p{a.x + w->cursor().x, a.y + w->cursor().y};
    if (a.Contains(p) && Area{0, 0, back.width(), back.height()}.Contains(p)) {
      console_.SetWindow(1, 1, target.width(), target.height());
      console_.MoveCursor(p.x + 1, p.y + 1);
      show = true;
    }
  }
  if (target.cursorVisible() != show) target.SetCursorVisible(show);
}

void App::NextEvent(Event& event) {
  for (;;) {
    if (!pending_.empty()) {
      event = pending_.front();
      pending_.pop_front();
      return;
    }
    // Input that came in one read (a paste) is handled before the screen is
    // drawn again: drawing after each of its keys would cost a screen a key.
    if (!console_.EventsQueued()) Paint();
    platform::InputEvent input;
    if (!console_.NextEvent(input, -1)) continue;
    if (input.type == platform::InputEvent::kResize) {
      Layout(console_.terminal().columns(), console_.terminal().rows());
      continue;
    }
    event = TranslateInput(input);
    if (event.type != EventType::kNothing) return;
  }
}

void App::Route(Event& event, Widget& target) {
  if (&target == this) {
    HandleEvent(event);
    return;
  }
  // A modal window gets everything but the status line's keys and clicks.
  if (event.type == EventType::kKey && statusBar_ != nullptr) statusBar_->HandleEvent(event);
  if (event.IsMouse() && !target.ScreenArea().Contains(event.where)) {
    if (event.type == EventType::kMouseDown && statusBar_ != nullptr &&
        statusBar_->ScreenArea().Contains(event.where))
      statusBar_->HandleEvent(event);
    return;
  }
  if (event.type != EventType::kNothing) target.HandleEvent(event);
}

uint16_t App::Loop(Window* modal) {
  Widget& target = modal != nullptr ? static_cast<Widget&>(*modal) : *this;
  for (;;) {
    if (modal != nullptr ? modal->ended_ : quit_) break;
    Event e;
    NextEvent(e);
    try {
      Route(e, target);
    } catch (const std::bad_alloc&) {
      OutOfMemory();
    }
    if (modal == nullptr) Reap();
  }
  return modal != nullptr ? modal->endCommand_ : cmd::kQuit;
}

void App::Run() {
  quit_ = false;
  Loop(nullptr);
}

uint16_t App::ExecuteModal(Window& window) {
  Widget* previous = desktop_->current();
  window.modal_ = true;
  window.ended_ = false;
  desktop_->InsertUnowned(&window);
  window.Focus();
  struct Restore {
    App& app;
    Window& window;
    Widget* previous;
    ~Restore() {
      window.modal_ = false;
      app.desktop_->Remove(&window);
      auto& kids = app.desktop_->children();
      if (previous != nullptr && std::find(kids.begin(), kids.end(), previous) != kids.end())
        app.desktop_->SetCurrent(previous);
    }
  } restore{*this, window, previous};
  return Loop(&window);
}

Window* App::InsertWindow(std::unique_ptr<Window> window) {
  if (!window) return nullptr;
  if (lowMemory_) {
    OutOfMemory();
    return nullptr;
  }
  if (!window->Valid(kValidOnInsert)) return nullptr;
  return desktop_->Insert(std::move(window));
}

void App::OutOfMemory() {}

void App::DosShell() {
  std::string shell = platform::GetEnvironment("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  // The message comes from a small sh so that it lands on the restored
  // terminal; the user's shell is passed as an argument, never as text to run.
  platform::RunProgram("/bin/sh", {"-c", "printf '%s\\n' 'Type EXIT to return...'; exec \"$0\"", shell});
  Layout(console_.terminal().columns(), console_.terminal().rows());
  console_.Present(true);
}

void App::LendConsole(const std::function<void()>& work) {
  struct TakeBack {
    App& app;
    ~TakeBack() {
      app.console_.terminal().SetMouseReporting(true);
      app.Layout(app.console_.terminal().columns(), app.console_.terminal().rows());
    }
  } takeBack{*this};
  console_.terminal().SetMouseReporting(false);
  console_.SetScreenSize(80, 25);
  console_.screen().SetCursorVisible(true);
  work();
}

void App::Reap() { graveyard_.clear(); }

void App::Graveyard(std::unique_ptr<Widget> widget) { graveyard_.push_back(std::move(widget)); }

void App::HandleEvent(Event& event) {
  Container::HandleEvent(event);
  if (event.type != EventType::kCommand) return;
  switch (event.command) {
    case cmd::kQuit:
      event.Handled();
      if (Valid(cmd::kQuit)) quit_ = true;
      return;
    case cmd::kTile:
      event.Handled();
      desktop_->Tile();
      return;
    case cmd::kCascade:
      event.Handled();
      desktop_->Cascade();
      return;
    case cmd::kDosShell:
      event.Handled();
      DosShell();
      return;
    default:
      return;
  }
}

bool App::Valid(uint16_t command) { return desktop_->Valid(command); }

}  // namespace tui
