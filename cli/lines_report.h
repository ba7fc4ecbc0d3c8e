// A transfer's report as a command line says it: progress and each finished
// file on standard error (StderrReport), the files written on standard
// output, and the worst that happened as the exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "transfer/transfer_report.h"

namespace cli {

class LinesReport : public transfer::TransferReport {
 public:
  // The lines of one file's send: the names the send reports are the
  // calculator's bytes, shown as UTF-8, and its warnings name `file`.
  static LinesReport Sending(Run& run, const std::string& file);
  // The lines of a receive, whose names are those of the files it writes
  // (UTF-8); `namesFiles`: they are printed on standard output.
  static LinesReport Receiving(Run& run, bool namesFiles);
  // A receive into the grouped file `file`: its warnings name it.
  static LinesReport ReceivingInto(Run& run, std::string file);

  // Called as each item starts; may stop the transfer (receive --count).
  std::function<void(size_t started)> onStart;

  void Waiting(std::string_view portLabel) override;
  void Started(std::string_view name, uint64_t bytes) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;
  void Arrived(bool checksumsHold) override;
  void Written(std::string_view name) override;
  void Warning(std::string_view text) override;
  void Refused(std::string_view name, uint8_t reason) override;
  void Damaged(std::string_view file, std::string_view fault) override;
  void Ended(transfer::TransferEnd end) override { end_ = end; }

  ExitStatus status() const { return status_; }
  transfer::TransferEnd end() const { return end_; }
  size_t written() const { return written_; }

 private:
  LinesReport(Run& run, std::string verb, bool namesFiles, std::string file, std::string about);
  // A reported name as standard error shows it.
  std::string Shown(std::string_view name) const;
  // The progress line of `name` (as reported) begins.
  void Begin(std::string_view name, uint64_t bytes);

  Run& run_;
  std::string verb_;
  bool namesFiles_;
  std::string file_;   // a send's file; empty for a receive
  std::string about_;  // the file its warnings name, if any
  std::string name_;  // as reported
  uint64_t bytes_ = 0;
  bool damaged_ = false;
  size_t started_ = 0, written_ = 0;
  ExitStatus status_ = ExitStatus::kDone;
  transfer::TransferEnd end_ = transfer::TransferEnd::kDone;
};

}  // namespace cli
