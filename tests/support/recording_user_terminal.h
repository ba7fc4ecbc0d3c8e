// A user's terminal that records what the code below the console asks of it
// (platform/user_terminal.h), installed for as long as it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/user_terminal.h"

namespace testing_support {

class RecordingUserTerminal final : public platform::UserTerminal {
 public:
  bool KeyWaiting() override { return keyWaiting; }
  int keyboardFd() override { return -1; }
  void DelayMs(int ms) override { calls.push_back("delay " + std::to_string(ms)); }
  void SuspendTerminal() override { calls.push_back("suspend"); }
  void ResumeTerminal() override { calls.push_back("resume"); }

  bool keyWaiting = false;
  std::vector<std::string> calls;
};

}  // namespace testing_support
