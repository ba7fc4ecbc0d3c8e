#include "transfer/send_frame.h"

#include <vector>

#include "tilink/port_label.h"

namespace transfer {

namespace {
// The count is told once every so many bytes of a variable, not for each.
constexpr uint32_t kCountEvery = 256;
}  // namespace

std::optional<size_t> VariablesToSend(platform::ByteFile& file, FileChecker check, FileLimit limit,
                                      TransferReport& report) {
  const std::string tooBig = SizeFault(file.name(), file.Size(), limit);
  if (!tooBig.empty()) {
    report.Damaged(file.name(), tooBig);
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes = ReadWholeFile(file);
  const FileCheck result = check(bytes, file.name());
  if (!result.fault.empty()) {
    report.Damaged(file.name(), result.fault);
    return std::nullopt;
  }
  report.Counted(result.variables);
  return result.variables;
}

WarningSink ReportingWarnings(TransferReport& report) {
  return [&report](std::string_view warning) { report.Warning(warning); };
}

void SendEvents::Waiting() const { report_.Waiting(tilink::PortLabel(link_.port.number)); }

void SendEvents::Moving(std::string_view fullName, uint32_t done, uint32_t size) const {
  if (link_.stopped()) return;
  if (done != size && done % kCountEvery != 1) return;
  report_.Progress("Sending", fullName, done, size);
}

void SendEvents::Sent(std::string_view fullName, uint32_t size) const {
  if (!link_.stopped()) report_.Sent(fullName, size);
}

void SendEvents::End() const {
  report_.Ended(link_.stopped() ? TransferEnd::kStopped : TransferEnd::kDone);
}

}  // namespace transfer
