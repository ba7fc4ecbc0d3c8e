// Running code on the headless console's scripted input.
#pragma once

#include <concepts>
#include <utility>

#include "console/headless_terminal.h"

namespace testing_support {

// Runs `run` until it returns (true: the run ended by itself) or the
// scripted input is used up (false: the screen shows the last wait for input).
template <std::invocable F>
bool RunUntilKeysRunOut(F&& run) {
  try {
    std::forward<F>(run)();
    return true;
  } catch (const platform::HeadlessInputExhausted&) {
    return false;
  }
}

// The same for an application object: its event loop is run.
template <class Program>
  requires requires(Program& program) { program.Run(); }
bool RunUntilKeysRunOut(Program& program) {
  return RunUntilKeysRunOut([&] { program.Run(); });
}

}  // namespace testing_support
