/*
 * Turns the callbacks of a transfer into one standing line of StderrReport. The first Started sets
 * label and total; later ones change nothing, and Progress passes on just the running count.
 */
#include "cli/request_lines.h"

namespace cli {

RequestLines::RequestLines(StderrReport& report, std::string what) : report_(report), what_(std::move(what)) {}

void RequestLines::Waiting(std::string_view portLabel) {
  report_.Status("waiting for the calculator on " + std::string(portLabel));
}

void RequestLines::Started(std::string_view, uint64_t bytes) {
  if (started_) return;
  started_ = true;
  report_.Started(what_, bytes);
}

void RequestLines::Progress(std::string_view, std::string_view, uint64_t done, uint64_t, uint64_t) {
  report_.Progress(done);
}

void RequestLines::Ended(transfer::TransferEnd) { report_.ClearLine(); }

}  // namespace cli
