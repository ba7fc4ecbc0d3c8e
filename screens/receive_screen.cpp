/*
 * Shows a receive while it runs and sums it up at the end. The constructor draws the box, Started
 * writes a name and leaves its line open, and Arrived adds the checksum mark if one is due and
 * ends the line. Arrived also sets the flag that Written reads, so Written must follow the Arrived
 * of the same variable. Ended builds the final line from the names that Written gathered.
 */
#include "screens/receive_screen.h"

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "console/console.h"
#include "screens/transfer_status.h"
#include "ti92/models.h"

namespace screens {

void DrawReceivingWindow() {
  kit::OpenBox(kit::boxes::kReceiving, kit::palette::kNotice);
  kit::SetColors(kit::palette::kPlain);
  platform::WriteText("                         RECEIVING");
  platform::NewLine();
  platform::MoveCursor(1, 15);
  platform::WriteText("                     Press a key to Quit ");
  // The window is narrowed last, since the texts above are placed by the whole box. Columns 12 to
  // 67 and rows 9 to 18 leave 56 columns and 10 rows for the names.
  platform::SetWindow(12, 9, 67, 18);
}

ReceiveScreen::ReceiveScreen(const tilink::Link& link, Names names, std::string into)
    : link_(link), names_(names), into_(std::move(into)) {
  DrawReceivingWindow();
}

void ReceiveScreen::Waiting(std::string_view portLabel) {
  kit::ShowWaiting(portLabel, ti92::FactsOf(link_.calculator).name);
}

void ReceiveScreen::Started(std::string_view name, uint64_t bytes) {
  // Only the first variable sets the clock while the bytes of each one are added, so Head's time
  // and byte count cover the same stretch.
  if (!started_) started_ = kit::StatusNow();
  bytes_ += bytes;
  if (names_ == Names::kFiles) {
    platform::WriteUtf8(name);
  } else {
    platform::WriteText(name);
  }
}

void ReceiveScreen::Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                             uint64_t) {
  kit::ShowProgress(verb, name, static_cast<uint32_t>(done), static_cast<uint32_t>(total));
}

void ReceiveScreen::Arrived(bool checksumsHold) {
  // The bytes are kept as they came all the same; the mark only tells.
  damaged_ = !checksumsHold;
  if (damaged_) platform::WriteText(kit::kChecksumMark);
  platform::NewLine();
}

void ReceiveScreen::Written(std::string_view name) {
  // The box's list closes at the calculator's EOT; the final line keeps the mark.
  written_.push_back(std::string(name) + std::string(damaged_ ? kit::kChecksumMark : ""));
}

void ReceiveScreen::Warning(std::string_view text) {
  platform::NewLine();  // below the variable's name
  platform::WriteText(text);
  platform::NewLine();
  platform::WaitForKey();
}

void ReceiveScreen::Damaged(std::string_view, std::string_view fault) {
  // The first fault is kept and later ones are dropped, so the final line gains one reason at
  // most.
  if (refused_.empty()) refused_ = std::string(fault);
}

std::string ReceiveScreen::Head(bool stopped) const {
  const size_t count = written_.size();
  std::string head = (stopped ? "Stopped by a key after " : "Received ") + std::to_string(count) +
                     (count == 1 ? " variable" : " variables");
  head += FromTheModel(link_.calculator);
  if (!into_.empty()) head += " into " + into_;
  // Before the list, which is cut to fit the row: the time stays.
  if (!stopped && started_) head += kit::TookText(bytes_, kit::StatusNow() - *started_);
  return head;
}

void ReceiveScreen::Ended(transfer::TransferEnd end) {
  const bool stopped = end == transfer::TransferEnd::kStopped;
  if (stopped && written_.empty()) return kit::ShowFinal("Stopped by a key before any variable arrived");
  std::string line = Head(stopped);
  // With x and y written this adds ": x, y"; with nothing written the line ends with the head.
  for (size_t i = 0; i < written_.size(); ++i) line += (i == 0 ? ": " : ", ") + written_[i];
  kit::ShowFinal(line);
  if (!refused_.empty()) kit::AddToFinal(refused_);
}

}  // namespace screens
