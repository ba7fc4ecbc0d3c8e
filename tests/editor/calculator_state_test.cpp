#include "editor/calculator_state.h"

#include <gtest/gtest.h>

#include "editor/calculator_cases.h"

namespace {

using editor::CalculatorState;

std::string Press(const std::string& keys) {
  CalculatorState calculator;
  for (char key : keys) calculator.PressKey(key);
  return calculator.sign() == '-' ? "-" + calculator.number() : calculator.number();
}

void ExpectAll(const std::vector<calculator_cases::Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(Press(c.keys), c.shown) << "keys: " << c.keys;
}

TEST(CalculatorState, WorkedExamples) { ExpectAll(calculator_cases::WorkedExamples()); }

TEST(CalculatorState, EdgeCases) { ExpectAll(calculator_cases::EdgeCases()); }

TEST(CalculatorState, ButtonCharactersActLikeTheirKeys) {
  const char plusMinus = CalculatorState::kPlusMinus;
  EXPECT_EQ(Press(std::string("5") + plusMinus), "-5");
  EXPECT_EQ(Press(std::string("56") + CalculatorState::kEsc), "5");
}

TEST(CalculatorState, KeysThatAreNotCalculatorKeysChangeNothing) {
  CalculatorState calculator;
  for (char key : std::string("12+3")) calculator.PressKey(key);
  for (char key : {'\t', 'x', 'Z', '\0', ' ', '!'}) calculator.PressKey(key);
  EXPECT_EQ(calculator.number(), "3");
  EXPECT_EQ(calculator.status(), CalculatorState::Entering);
  EXPECT_EQ(calculator.pendingOperator(), '+');
  calculator.PressKey('=');
  EXPECT_EQ(calculator.number(), "15");
}

TEST(CalculatorState, ClearedStateAndStatusChanges) {
  CalculatorState calculator;
  EXPECT_EQ(calculator.status(), CalculatorState::NewEntry);
  EXPECT_EQ(calculator.Shown(), " 0");
  EXPECT_EQ(calculator.pendingOperator(), '=');
  calculator.PressKey('4');
  EXPECT_EQ(calculator.status(), CalculatorState::Entering);
  calculator.PressKey('*');
  EXPECT_EQ(calculator.status(), CalculatorState::NewEntry);
  EXPECT_EQ(calculator.operand(), 4);
  calculator.PressKey('0');
  calculator.PressKey('/');
  calculator.PressKey('0');
  calculator.PressKey('=');
  EXPECT_EQ(calculator.Shown(), " Error");
  EXPECT_EQ(calculator.status(), CalculatorState::ErrorShown);
  calculator.PressKey('C');
  EXPECT_EQ(calculator.status(), CalculatorState::NewEntry);
  EXPECT_EQ(calculator.Shown(), " 0");
}

TEST(CalculatorState, FixedNotation) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {
      {0, "0.0000000000"},
      {15, "15.0000000000"},
      {-2.5, "-2.5000000000"},
      {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"},
      {123456.789012345, "123456.7890100000"},
      {99999999999.5, "100000000000.0000000000"},
      {1e15, "1000000000000000.0000000000"},
      {0.125, "0.1250000000"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CalculatorState::FormatFixed(row.value), row.text) << row.value;
  }
}

}  // namespace
