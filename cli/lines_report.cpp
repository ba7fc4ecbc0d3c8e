/*
 * Turns the events of one transfer into lines on the run's report and keeps the worst exit status
 * met. For each item Started clears the damage mark, Arrived may set it, and Written reads it to
 * choose between a success line and an error. The three factories fix the wording, how names are
 * shown, and whether written files also go to standard output.
 */
#include "cli/lines_report.h"

#include "ti92/charset.h"
#include "tilink/packets.h"

namespace cli {

// The file is passed twice: once as file_, which makes Shown convert names to UTF-8, and once as
// the prefix of warnings.
LinesReport LinesReport::Sending(Run& run, const std::string& file) { return {run, "sending", false, file, file}; }

LinesReport LinesReport::Receiving(Run& run, bool namesFiles) { return {run, "receiving", namesFiles, "", ""}; }

LinesReport LinesReport::ReceivingInto(Run& run, std::string file) {
  return {run, "receiving", false, "", std::move(file)};
}

LinesReport::LinesReport(Run& run, std::string verb, bool namesFiles, std::string file, std::string about)
    : run_(run), verb_(std::move(verb)), namesFiles_(namesFiles), file_(std::move(file)), about_(std::move(about)) {}

std::string LinesReport::Shown(std::string_view name) const {
  return file_.empty() ? std::string(name) : ti92::ToUtf8(name);
}

void LinesReport::Begin(std::string_view name, uint64_t bytes) {
  name_ = name;
  bytes_ = bytes;
  run_.report.Started(verb_ + " " + Shown(name), bytes);
}

void LinesReport::Waiting(std::string_view portLabel) {
  run_.report.Status("waiting for the calculator on " + std::string(portLabel));
}

void LinesReport::Started(std::string_view name, uint64_t bytes) {
  // Only the mark of the item is cleared; status_ keeps the damage of earlier ones.
  damaged_ = false;
  ++started_;
  if (onStart) onStart(started_);
  Begin(name, bytes);
}

// A grouped file's playback tells no start: its first count of a new name
// begins the line.
void LinesReport::Progress(std::string_view, std::string_view name, uint64_t done, uint64_t total, uint64_t) {
  if (!name.empty() && name != name_) Begin(name, total);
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
  // A damaged file is still stored, so it counts as written and is named on standard output like
  // the others.
  if (damaged_) {
    run_.report.Error(written + ": arrived damaged (checksum); stored as it came");
  } else {
    run_.report.Finished(verb_ == "receiving" ? "received " + written + " (" + GroupedNumber(bytes_) + " bytes)"
                                              : verb_ + " " + written);
  }
  if (namesFiles_) run_.Produced(written);
}

void LinesReport::Warning(std::string_view text) {
  run_.report.Warning(about_.empty() ? std::string(text) : about_ + ": " + std::string(text));
}

void LinesReport::Refused(std::string_view name, uint8_t reason) {
  run_.report.Error(Shown(name) + ": refused by the calculator: " + tilink::RefusalReasonText(reason));
  status_ = Worse(status_, ExitStatus::kRefused);
}

void LinesReport::Damaged(std::string_view file, std::string_view fault) {
  const std::string said(fault);
  // The file's name is put in front only if the fault lacks it, so it is not said twice.
  run_.report.Error(said.find(file) == std::string::npos ? std::string(file) + ": " + said : said);
  status_ = Worse(status_, ExitStatus::kFileFault);
}

}  // namespace cli
