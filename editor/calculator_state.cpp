#include "editor/calculator_state.h"

#include <charconv>
#include <cmath>

namespace editor {

namespace {

constexpr int kDecimals = 10;
constexpr int kSignificant = 11;
constexpr size_t kLongestResult = 15 + 1 + 10;

bool IsOperator(char key) {
  switch (key) {
    case '+': case '-': case '*': case '/': case '=': case '%': case CalculatorState::kEnter:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CalculatorState::PressKey(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  if (status_ == ErrorShown && key != 'C') key = ' ';
  if (key >= '0' && key <= '9') {
    StartEntry();
    if (number_ == "0") number_.clear();
    if (number_.size() < kMaxDigits) number_ += key;
  } else if (key == '.') {
    StartEntry();
    if (number_.find('.') == std::string::npos && number_.size() < kMaxDigits) number_ += key;
  } else if (key == kBackspace || key == kEsc) {
    StartEntry();
    if (number_.size() == 1) {
      number_ = "0";
    } else {
      number_.pop_back();
    }
  } else if (key == '_' || key == kPlusMinus) {
    sign_ = sign_ == ' ' ? '-' : ' ';
  } else if (IsOperator(key)) {
    Operator(key);
  } else if (key == 'C') {
    ClearCalculator();
  }
}

void CalculatorState::ClearCalculator() {
  status_ = NewEntry;
  number_ = "0";
  sign_ = ' ';
  pendingOperator_ = '=';
}

void CalculatorState::StartEntry() {
  if (status_ != NewEntry) return;
  status_ = Entering;
  number_ = "0";
  sign_ = ' ';
}

void CalculatorState::Operator(char key) {
  if (status_ == Entering) {
    status_ = NewEntry;
    double r = ReadDisplay();
    if (key == '%') {
      if (pendingOperator_ == '+' || pendingOperator_ == '-') {
        r = operand_ * r / 100;
      } else if (pendingOperator_ == '*' || pendingOperator_ == '/') {
        r = r / 100;
      }
    }
    switch (pendingOperator_) {
      case '+': ShowResult(operand_ + r); break;
      case '-': ShowResult(operand_ - r); break;
      case '*': ShowResult(operand_ * r); break;
      case '/':
        if (r == 0) {
          ShowError();
        } else {
          ShowResult(operand_ / r);
        }
        break;
      default: break;  // "=", "%" and Enter keep the typed text
    }
  }
  pendingOperator_ = key;
  operand_ = ReadDisplay();
}

double CalculatorState::ReadDisplay() const {
  std::string text = Shown();
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data() + first, end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end) return 0;
  return value;
}

std::string CalculatorState::FormatFixed(double value) {
  // The decimal digits of the value, rounded to 17 significant digits so
  // that binary noise below them cannot tip the rounding further down.
  std::string digits;
  int exponent = 0;
  if (value != 0) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, 16);
    std::string text(buffer, result.ptr);
    size_t e = text.find('e');
    digits = text.substr(0, 1) + text.substr(2, e - 2);
    exponent = std::stoi(text.substr(e + 1));
  }
  // Keep at most 11 significant digits and nothing below 10^-10, rounding
  // half up on the first digit dropped.
  int kept = std::min(kSignificant, exponent + kDecimals + 1);
  // The unit of the last kept digit, as a power of ten (never below -10).
  int unit = kept > 0 ? exponent - kept + 1 : -kDecimals;
  std::string mantissa = kept > 0 ? digits.substr(0, kept) : "";
  if (kept >= 0 && static_cast<size_t>(kept) < digits.size() && digits[kept] >= '5') {
    int i = static_cast<int>(mantissa.size()) - 1;
    while (i >= 0 && mantissa[i] == '9') mantissa[i--] = '0';
    if (i >= 0) {
      mantissa[i]++;
    } else {
      mantissa.insert(mantissa.begin(), '1');  // 99.9 -> 100, same unit
    }
  }
  if (mantissa.empty()) mantissa = "0";
  // Scaled by 10^10: the kept digits followed by the zeros of the dropped
  // positions.
  std::string scaled = mantissa + std::string(unit + kDecimals, '0');
  size_t nonZero = scaled.find_first_not_of('0');
  scaled = nonZero == std::string::npos ? "0" : scaled.substr(nonZero);
  if (scaled.size() <= static_cast<size_t>(kDecimals)) {
    scaled.insert(0, kDecimals + 1 - scaled.size(), '0');
  }
  std::string text = scaled.substr(0, scaled.size() - kDecimals) + "." +
                     scaled.substr(scaled.size() - kDecimals);
  if (value < 0) text.insert(0, 1, '-');
  return text;
}

void CalculatorState::ShowResult(double value) {
  std::string text = FormatFixed(value);
  sign_ = ' ';
  if (text[0] == '-') {
    text.erase(0, 1);
    sign_ = '-';
  }
  if (text.size() > kLongestResult) {
    ShowError();
    return;
  }
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  number_ = text.substr(0, kMaxDigits);
}

void CalculatorState::ShowError() {
  status_ = ErrorShown;
  number_ = "Error";
  sign_ = ' ';
}

}  // namespace editor
