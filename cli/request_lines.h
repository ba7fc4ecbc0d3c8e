// A request the command line makes of the calculator (backup, screen, list,
// get, ready, restore) as standard error tells it: the wait on a terminal,
// then one progress line under the command's own words. What the request
// fetched, and so its last line, is the command's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/report.h"
#include "transfer/transfer_report.h"

namespace cli {

class RequestLines : public transfer::TransferReport {
 public:
  // `what` starts the progress line: "receiving the backup".
  RequestLines(StderrReport& report, std::string what);

  void Waiting(std::string_view portLabel) override;
  // The request's own start begins the line; the parts of a request made of
  // others (each variable of a group backup) go on counting in it.
  void Started(std::string_view name, uint64_t bytes) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;
  // The progress line goes: what the request fetched is written next.
  void Ended(transfer::TransferEnd end) override;

 private:
  StderrReport& report_;
  std::string what_;
  bool started_ = false;
};

}  // namespace cli
