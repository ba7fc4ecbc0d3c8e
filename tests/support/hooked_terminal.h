// A headless terminal that lets a test act at each wait for a key (remove a
// directory, look at the screen of a question) and counts the cells written
// between waits.
#pragma once

#include <functional>
#include <vector>

#include "console/headless_terminal.h"

namespace testing_support {

class HookedTerminal : public platform::HeadlessTerminal {
 public:
  // Called with the 1-based number of each read that waits, before it is served.
  std::function<void(int)> atWait;
  // The screen's change counter as presented at each wait.
  std::vector<uint64_t> versionsAtWaits;

  void Present(const platform::Screen& screen) override {
    lastVersion_ = screen.version();
    HeadlessTerminal::Present(screen);
  }
  bool ReadEvents(std::vector<platform::InputEvent>& out, int timeoutMs) override {
    if (timeoutMs != 0) {
      versionsAtWaits.push_back(lastVersion_);
      if (atWait) atWait(static_cast<int>(versionsAtWaits.size()));
    }
    return HeadlessTerminal::ReadEvents(out, timeoutMs);
  }

 private:
  uint64_t lastVersion_ = 0;
};

}  // namespace testing_support
