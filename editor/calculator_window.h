// The desk calculator window: a one-line display and a keypad of 20
// buttons that broadcast their key to the display. The display takes every
// key press, so Esc and Enter are calculator keys here.
#pragma once

#include <cstdint>

#include "editor/calculator_state.h"
#include "tui/dialog.h"
#include "tui/widget.h"

namespace editor {

inline constexpr uint16_t kCalculatorButton = 100;  // the buttons' broadcast
inline constexpr uint16_t kCalculatorCommand = 101;  // opens a calculator

class CalculatorDisplay : public tui::Widget {
 public:
  explicit CalculatorDisplay(tui::Area bounds);

  CalculatorState& state() { return state_; }
  void PressKey(char key) { state_.PressKey(key); }

  void Draw(tui::Canvas& canvas) override;
  void HandleEvent(tui::Event& event) override;

 private:
  CalculatorState state_;
};

class CalculatorWindow : public tui::Dialog {
 public:
  CalculatorWindow();
  CalculatorDisplay* display() const { return display_; }

  // Where the window opens on the desktop, and each button's place in it.
  static tui::Area Placement() { return {5, 3, 24, 15}; }
  static tui::Area ButtonArea(int i) { return {(i % 4) * 5 + 2, (i / 4) * 2 + 4, 5, 2}; }
  // The buttons' title characters, in order.
  static const char kButtonKeys[21];

 private:
  CalculatorDisplay* display_ = nullptr;
};

}  // namespace editor
