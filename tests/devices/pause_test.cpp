// A pause between two looks at a device goes through the user's terminal
// when there is one (it brings the screen up to date first; a headless one
// only counts it), and is a plain sleep otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/wait.h"
#include "support/recording_user_terminal.h"

namespace {

TEST(PauseTest, GoesThroughTheUsersTerminalWhenThereIsOne) {
  testing_support::RecordingUserTerminal terminal;
  platform::PauseMs(500);
  platform::PauseMs(1);
  EXPECT_EQ(terminal.calls, (std::vector<std::string>{"delay 500", "delay 1"}));
}

}  // namespace
