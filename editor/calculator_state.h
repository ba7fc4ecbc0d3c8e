// The desk calculator's state and its whole key behaviour, without drawing.
// The calculator window's display view owns one of these and redraws after
// every key.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

class CalculatorState {
 public:
  enum Status : uint8_t { NewEntry = 0, Entering = 1, ErrorShown = 2 };

  static constexpr size_t kMaxDigits = 15;  // characters of `number`
  static constexpr char kEnter = 13;
  static constexpr char kBackspace = 8;
  static constexpr char kEsc = 27;         // also the left-arrow button
  static constexpr char kPlusMinus = static_cast<char>(241);

  CalculatorState() { ClearCalculator(); }

  // One key (or the title character of a pressed button).
  void PressKey(char key);
  void ClearCalculator();

  Status status() const { return status_; }
  const std::string& number() const { return number_; }
  char sign() const { return sign_; }
  char pendingOperator() const { return pendingOperator_; }
  double operand() const { return operand_; }
  // The shown text: sign and number, as drawn ("-5", " 15").
  std::string Shown() const { return std::string(1, sign_) + number_; }

  // The text ShowResult makes of a value before it is cut and checked:
  // fixed notation, 10 decimals, at most 11 significant digits, half up.
  static std::string FormatFixed(double value);

 private:
  void StartEntry();
  void Operator(char key);
  double ReadDisplay() const;
  void ShowResult(double value);
  void ShowError();

  Status status_ = NewEntry;
  std::string number_;
  char sign_ = ' ';
  char pendingOperator_ = '=';
  double operand_ = 0;
};

}  // namespace editor
