#include "cli/lines_report.h"

#include "tilink/packets.h"

namespace cli {

LinesReport::LinesReport(Run& run, std::string verb, bool namesFiles)
    : run_(run), verb_(std::move(verb)), namesFiles_(namesFiles) {}

void LinesReport::Waiting(std::string_view portLabel) {
  run_.report.Status("waiting for the calculator on " + std::string(portLabel));
}

void LinesReport::Started(std::string_view name, uint64_t bytes) {
  name_ = name;
  bytes_ = bytes;
  damaged_ = false;
  ++started_;
  if (onStart) onStart(started_);
  run_.report.Started(verb_ + " " + name_, bytes);
}

void LinesReport::Progress(std::string_view, std::string_view, uint64_t done, uint64_t, uint64_t) {
  run_.report.Progress(done);
}

void LinesReport::Arrived(bool checksumsHold) {
  if (checksumsHold) return;
  damaged_ = true;
  status_ = Worse(status_, ExitStatus::kDamagedData);
}

void LinesReport::Written(std::string_view name) {
  ++written_;
  const std::string written(name);
  if (damaged_) {
    run_.report.Error(written + ": arrived damaged (checksum); stored as it came");
  } else {
    run_.report.Finished(verb_ == "receiving" ? "received " + written + " (" + GroupedNumber(bytes_) + " bytes)"
                                              : verb_ + " " + written);
  }
  if (namesFiles_) run_.Produced(written);
}

void LinesReport::Warning(std::string_view text) { run_.report.Warning(std::string(text)); }

void LinesReport::Refused(std::string_view name, uint8_t reason) {
  run_.report.Error(std::string(name) + ": refused by the calculator: " + tilink::RefusalReasonText(reason));
  status_ = Worse(status_, ExitStatus::kRefused);
}

void LinesReport::Damaged(std::string_view file, std::string_view fault) {
  const std::string said(fault);
  run_.report.Error(said.find(file) == std::string::npos ? std::string(file) + ": " + said : said);
  status_ = Worse(status_, ExitStatus::kFileFault);
}

}  // namespace cli
