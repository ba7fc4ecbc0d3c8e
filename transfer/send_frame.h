// What every variable, group, grouped and '@' send does around its
// packets: the file is checked before anything goes out, and what happens
// is told to the send's report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/byte_file.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "transfer/byte_source.h"
#include "transfer/file_check.h"
#include "transfer/transfer_report.h"

namespace transfer {

using tilink::kReasonStopped;

using FileChecker = FileCheck (*)(std::span<const uint8_t>, std::string_view);

// How many variables the file offers (told to the report); a damaged file,
// or one bigger than its kind can hold (found before it is read), is told
// as damaged instead, and gives nothing. The file stands at its start.
[[nodiscard]] std::optional<size_t> VariablesToSend(platform::ByteFile& file, FileChecker check, FileLimit limit,
                                      TransferReport& report);

// Each header warning as the reader meets it.
WarningSink ReportingWarnings(TransferReport& report);

// A send's events as the report gets them: byte counts only every so many
// bytes and at the end, and nothing more once the link has stopped (the
// remaining steps only run through).
class SendEvents {
 public:
  SendEvents(const tilink::Link& link, TransferReport& report) : link_(link), report_(report) {}
  void Waiting() const;
  void Starting(std::string_view fullName, uint32_t size) const { report_.Started(fullName, size); }
  void Moving(std::string_view fullName, uint32_t done, uint32_t size) const;
  void Sent(std::string_view fullName, uint32_t size) const;
  void Refused(std::string_view fullName, uint8_t reason) const { report_.Refused(fullName, reason); }
  // Ended, stopped or not.
  void End() const;
  TransferReport& report() const { return report_; }

 private:
  const tilink::Link& link_;
  TransferReport& report_;
};

}  // namespace transfer
