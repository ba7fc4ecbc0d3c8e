#include "transfer/send_report.h"

#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "ti92/charset.h"
#include "tilink/link.h"
#include "tilink/port_label.h"

namespace transfer {

namespace {
// The clock is looked at once every so many bytes of a count, not for each.
constexpr uint32_t kCountEvery = 256;

// Names in packets and headers are TI-92 bytes; the status row is UTF-8.
std::string Shown(std::string_view name) { return ti92::ToUtf8(name); }

std::string Variables(size_t count) { return count == 1 ? "variable" : "variables"; }
}  // namespace

SendReport::SendReport(const tilink::Link& link, size_t variables)
    : link_(link), total_(variables), started_(kit::StatusNow()) {}

void SendReport::Waiting() const { kit::ShowWaiting(tilink::PortLabel(link_.port.number)); }

void SendReport::Moving(std::string_view fullName, uint32_t done, uint32_t size) const {
  if (link_.stopped()) return;
  if (done != size && done % kCountEvery != 1) return;
  kit::ShowProgress("Sending", Shown(fullName), done, size);
}

void SendReport::Sent(std::string_view fullName, uint32_t size) {
  // With the flag raised the remaining steps only run through.
  if (link_.stopped()) return;
  ++sent_;
  bytes_ += size;
  lastSent_ = Shown(fullName) + " (" + kit::GroupDigits(size) + " bytes)";
}

void SendReport::Refused(std::string_view fullName, uint8_t reason) {
  refusal_ = "The TI-92 refused " + Shown(fullName) + ": " + tilink::RefusalReasonText(reason);
  kit::ShowStatus(refusal_);
}

std::string SendReport::FinalLine() const {
  if (link_.stopped()) {
    return "Stopped by a key after " + std::to_string(sent_) + " of " + std::to_string(total_) +
           " " + Variables(total_);
  }
  if (total_ == 0) return "Nothing sent: the file holds no variables";
  if (total_ == 1 && !refusal_.empty()) return refusal_;
  const std::string took = kit::TookText(bytes_, kit::StatusNow() - started_);
  if (total_ == 1) return "Sent " + lastSent_ + took;
  if (refusal_.empty()) {
    return "Sent " + std::to_string(sent_) + " variables (" + kit::GroupDigits(bytes_) + " bytes)" + took;
  }
  std::string refusal = refusal_;
  refusal[0] = 't';  // "The TI-92 refused" inside the line
  return "Sent " + std::to_string(sent_) + " of " + std::to_string(total_) + " variables; " + refusal;
}

}  // namespace transfer
