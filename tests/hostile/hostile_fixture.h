// The ground of the hostile tests: a headless console in a fresh directory,
// the cable of the test's parameter; each case plugs a SimLink of its own,
// so that a calculator cut off in one case leaves nothing for the next.
#pragma once

#include <gtest/gtest.h>

#include "support/console_fixture.h"
#include "support/key_link.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"

namespace testing_support {

class HostileTest : public ConsoleTest, public ::testing::WithParamInterface<int> {
 protected:
  // A calculator that has stopped answering is given up on sooner than one
  // that is merely slow: these tests wait on it many times over.
  static constexpr long kIdlePolls = 2000;

  TempDirectory dir;
};

}  // namespace testing_support
