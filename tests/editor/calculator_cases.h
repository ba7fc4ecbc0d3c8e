// Calculator key sequences and what the display shows after them, shared by
// the tests that press them as keys and as button broadcasts. Keys are
// characters: '\r' Enter, '\b' Backspace, '\x1b' Esc, '_' sign toggle.
#pragma once

#include <string>
#include <vector>

namespace calculator_cases {

struct Case {
  std::string keys;
  std::string shown;  // "-" and the number when negative
};

inline const std::vector<Case>& WorkedExamples() {
  static const std::vector<Case> cases = {
      {"12+3=", "15"},
      {"7/2\r", "3.5"},
      {"1/3=", "0.3333333333"},
      {"200+10%", "220"},
      {"50*10%", "5"},
      {"8/0=", "Error"},
      {"123\b\b\b", "0"},
      {"5_", "-5"},
      {"9+*3=", "27"},
  };
  return cases;
}

// The edge cases, all keys a button can also give (Esc is the left arrow;
// '_' stands for the plus-minus button).
inline const std::vector<Case>& EdgeCases() {
  static const std::vector<Case> cases = {
      {"1234567890123456", "123456789012345"},  // the 16th digit is dropped
      {".", "0."},
      {"..", "0."},
      {".\b", "0"},
      {"5.5.5", "5.55"},
      {"3+4=_", "-7"},
      {"3+4=_+1=", "-6"},  // the operator goes on from the negated result
      {"3+4=_5", "5"},     // a digit starts a new positive number
      {"1/8=", "0.125"},
      {"6/2=", "3"},
      {"99999999*99999999=", "Error"},
      {"8/0=123+", "Error"},  // only C is taken after an error
      {"8/0=C", "0"},
      {"8/0=c", "0"},
      {"12c", "0"},
      {"5\x1b", "0"},     // Esc edits, it does not close
      {"56\x1b", "5"},
      {"2+3==", "5"},      // a second "=" does not repeat
      {"2+3=*4=", "20"},   // an operator continues from the result
      {"2+3=7", "7"},
      {"10-15=", "-5"},
      {"5.+1=", "6"},      // a trailing point reads as the whole number
      {"2/3=", "0.6666666667"},
      {"100000/3=", "33333.333333"},   // 11 significant digits
      {"999999999999999+1=", "Error"},  // 10^15
      {"99999999999999+1=", "100000000000000"},
      {"0.00000000004*1=", "0"},
      {"0.00000000005*1=", "0.0000000001"},
      {"7-7=", "0"},
      {"50+50%", "75"},
      {"50-10%", "45"},
      {"50/10%", "500"},
      {"5%", "5"},
  };
  return cases;
}

}  // namespace calculator_cases
