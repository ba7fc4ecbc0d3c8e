// A headless console in a fresh temporary directory, with a link of the
// test's own that a key waiting on the console stops: the ground every
// transfer test stands on.
#pragma once

#include "support/console_fixture.h"
#include "support/files.h"
#include "support/key_link.h"
#include "support/temp_directory.h"

namespace testing_support {

class TransferTest : public ConsoleTest {
 protected:
  TempDirectory dir;
  KeyLink link;
};

}  // namespace testing_support
