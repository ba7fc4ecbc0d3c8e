// How the full screen shows a request the PC makes of the calculator while
// it runs: a line on the status row while it waits, then each count as the
// request's screen words it. The boxes and final lines are its screen's own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "transfer/transfer_report.h"

namespace screens {

class RequestStatus : public transfer::TransferReport {
 public:
  // A count as its line: the bytes so far, the total (0 when not known)
  // and the blocks or variables so far, of `name`.
  using CountLine = std::function<void(std::string_view name, uint64_t done, uint64_t total, uint64_t blocks)>;
  // `waiting`, when not empty, is shown while the calculator has not answered.
  explicit RequestStatus(std::string waiting, CountLine counts = nullptr);

  void Waiting(std::string_view portLabel) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;

 private:
  std::string waiting_;
  CountLine counts_;
};

// "Waiting for the TI-92 – any key stops".
std::string WaitingFor(const char* calculatorName);

}  // namespace screens
