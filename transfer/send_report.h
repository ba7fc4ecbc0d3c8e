// What the status row says during a variable, group, grouped or '@' send,
// and the line it ends with.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tilink/packets.h"

namespace transfer {

using tilink::kReasonStopped;

class SendReport {
 public:
  // `variables`: how many the file holds.
  SendReport(const tilink::Link& link, size_t variables);

  // The calculator has not answered yet.
  void Waiting() const;
  void Moving(std::string_view fullName, uint32_t done, uint32_t size) const;
  // A variable's data went out and was acknowledged.
  void Sent(std::string_view fullName, uint32_t size);
  void Refused(std::string_view fullName, uint8_t reason);
  // The final line, from what happened and the abort flag.
  std::string FinalLine() const;

 private:
  const tilink::Link& link_;
  size_t total_;
  size_t sent_ = 0;
  uint64_t bytes_ = 0;
  std::string lastSent_;
  std::string refusal_;  // the last refusal, as the status row said it
  std::chrono::steady_clock::time_point started_;  // by the status row's clock
};

}  // namespace transfer
