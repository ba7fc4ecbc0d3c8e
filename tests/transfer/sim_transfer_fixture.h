// The virtual TI-92 on the cable of the test's parameter, run inside a fresh
// temporary directory.
#pragma once

#include "link/link.h"
#include "support/sim_fixture.h"
#include "temp_dir.h"

namespace testing_support {

class SimTransferTest : public SimTest {
 protected:
  ~SimTransferTest() override {
    tilink::LinkConfig = {};
    tilink::AbortRequested = false;
  }

  TempDir dir;
};

}  // namespace testing_support
