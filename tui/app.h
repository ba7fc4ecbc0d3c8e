// The application: menu bar on the top line, status line on the bottom
// line, desktop between, on the whole terminal, following resizes. It runs
// the event loop and modal windows, and can be built, run and destroyed any
// number of times; the terminal goes back to 80x25 shell use afterwards.
//
// A derived application sets its menu bar and status line in its
// constructor (SetMenuBar, SetStatusBar) and handles its own commands in
// HandleEvent after calling App::HandleEvent.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/screen.h"
#include "tui/container.h"
#include "tui/session.h"

namespace platform {
class Console;
}

namespace tui {

class Desktop;
class MenuBar;
class StatusBar;
class Window;

class App : public Container {
 public:
  App();
  ~App() override;

  // The application that is running (constructed and not yet destroyed).
  static App* Current();

  void SetMenuBar(std::unique_ptr<MenuBar> bar);
  void SetStatusBar(std::unique_ptr<StatusBar> bar);
  MenuBar* menuBar() const { return menuBar_; }
  StatusBar* statusBar() const { return statusBar_; }
  Desktop* desktop() const { return desktop_; }
  // Where the menu bar, desktop and status line go on a screen of this size.
  static Area MenuBarArea(int columns, int rows);
  static Area DesktopArea(int columns, int rows);
  static Area StatusBarArea(int columns, int rows);

  // The event loop: runs until cmd::kQuit is accepted by every window.
  void Run();
  // Runs a window modally: it is put in front on the desktop (not owned),
  // gets every event, and the loop ends when it calls EndModal. Returns the
  // ending command. The window is taken off the desktop again.
  uint16_t ExecuteModal(Window& window);
  // Inserts a window through the window check: refused with OutOfMemory()
  // when memory is low, deleted silently when it is not Valid; otherwise
  // put in front (a visible window becomes the selected one).
  Window* InsertWindow(std::unique_ptr<Window> window);

  // The low-memory notification; the default says nothing.
  virtual void OutOfMemory();
  // Memory is low (the Linux form of the safety reserve being in use).
  bool LowMemory() const { return lowMemory_; }
  void SetLowMemory(bool low) { lowMemory_ = low; }

  // Suspends the application for the command interpreter ($SHELL, else
  // /bin/sh), after printing "Type EXIT to return...".
  void DosShell();
  // Lends the console to code of the 80x25 text screen (the shell's): the
  // screen at that size, mouse reporting off, then everything drawn again.
  // Ctrl+C stays a key meanwhile, as in the application, so that it can
  // never end the program over unsaved texts.
  void LendConsole(const std::function<void()>& work);

  // The next event, drawing the screen first when no event waits. Waits
  // in the console (never spins). Resizes are handled here.
  void NextEvent(Event& event);
  // Queues an event to be handled before new input.
  void PutEvent(const Event& event) { pending_.push_back(event); }
  // Draws everything; only changed cells reach the terminal.
  void Paint();
  // Deletes the widgets destroyed while the last event was handled.
  void Reap();
  void Graveyard(std::unique_ptr<Widget> widget);

  void HandleEvent(Event& event) override;
  bool Valid(uint16_t command) override;

  platform::Console& console() const { return console_; }

 private:
  void Layout(int columns, int rows);
  void Route(Event& event, Widget& target);
  uint16_t Loop(Window* modal);
  // First, so that it is current while everything else is made and goes.
  Session session_;
  platform::Console& console_;
  MenuBar* menuBar_ = nullptr;
  StatusBar* statusBar_ = nullptr;
  Desktop* desktop_ = nullptr;
  std::deque<Event> pending_;
  platform::Screen back_{1, 1};  // what Paint draws into, kept between paints
  std::vector<std::unique_ptr<Widget>> graveyard_;
  bool lowMemory_ = false;
  bool quit_ = false;
};

}  // namespace tui
