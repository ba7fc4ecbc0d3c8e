#include "sim/outbox.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "sim/variable_file.h"

namespace sim {

std::vector<Variable> ReadOutbox(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Variable> vars;
  for (const fs::path& file : files) {
    Variable var;
    if (ReadVariableFile(file.string(), var)) vars.push_back(std::move(var));
  }
  return vars;
}

void SendOutboxWhenIdle(VirtualTi92& calc, const std::string& dir, const ClockFunction& now,
                        const std::function<bool()>& mayOffer) {
  struct State {
    std::chrono::steady_clock::duration quiet{};
    std::chrono::steady_clock::time_point lastPoll;
    bool done = false;  // for this quiet spell
  };
  auto state = std::make_shared<State>();
  calc.SetIdleTicker([&calc, dir, now, mayOffer, state](long idlePolls) {
    const auto time = now();
    if (idlePolls == 1) {
      *state = State{{}, time, false};
      return;
    }
    state->quiet += std::min<std::chrono::steady_clock::duration>(time - state->lastPoll, kLongestPollGap);
    state->lastPoll = time;
    if (state->done || state->quiet < kUserSendsAfter || (mayOffer && !mayOffer())) return;
    state->done = true;
    std::vector<Variable> vars = ReadOutbox(dir);
    if (!vars.empty()) calc.QueueSend(std::move(vars));
  });
}

}  // namespace sim
