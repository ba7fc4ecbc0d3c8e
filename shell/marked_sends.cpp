#include "shell/marked_sends.h"

namespace shell {

namespace {

// "Sent prog1 (4 bytes) ...", "Sent 3 variables (...)"; not "Sent 3 of 4
// variables; the TI-92 refused ...".
constexpr std::string_view kSent = "Sent ";
constexpr std::string_view kRefused = "refused ";

// "c.92P refused: out of memory" from "The TI-92 refused c: out of memory"
// or "Sent 1 of 2 variables; the TI-92 refused c: out of memory";
// "c.92P not sent: <line>" for any other line, "c.92P not sent" for none.
std::string WhyNot(const FileOutcome& o) {
  const size_t refused = o.finalLine.find(kRefused);
  const size_t colon = refused == std::string::npos ? std::string::npos : o.finalLine.find(": ", refused);
  if (colon != std::string::npos) return o.file + " refused: " + o.finalLine.substr(colon + 2);
  if (o.finalLine.empty()) return o.file + " not sent";
  return o.file + " not sent: " + o.finalLine;
}

}  // namespace

bool SaysSentWhole(std::string_view finalLine) {
  return finalLine.substr(0, kSent.size()) == kSent && finalLine.find(kRefused) == std::string_view::npos;
}

std::string MarkedSendLine(const std::vector<FileOutcome>& outcomes) {
  std::vector<std::string> sent, notSent;
  for (const FileOutcome& o : outcomes) {
    if (SaysSentWhole(o.finalLine)) {
      sent.push_back(o.file);
    } else {
      notSent.push_back(WhyNot(o));
    }
  }
  const std::string total = std::to_string(outcomes.size());
  std::string line;
  if (notSent.empty()) {
    line = "Sent " + total + " files";
    for (size_t k = 0; k < sent.size(); ++k) line += (k == 0 ? ": " : ", ") + sent[k];
    return line;
  }
  line = "Sent " + std::to_string(sent.size()) + " of " + total + " files";
  for (const std::string& why : notSent) line += "; " + why;
  return line;
}

std::string MarkedStoppedLine(const std::vector<FileOutcome>& outcomes, size_t total) {
  size_t sent = 0;
  for (size_t k = 0; k + 1 < outcomes.size(); ++k) sent += SaysSentWhole(outcomes[k].finalLine) ? 1 : 0;
  return "Stopped by a key after " + std::to_string(sent) + " of " + std::to_string(total) + " files";
}

}  // namespace shell
