/*
 * Shows the send of a single text: row 4 of the box tells of the calculator's test, row 5 of the
 * sending, and the status row counts the bytes. Started sets the clock that Sent reads, and Sent
 * or Refused prepares the text that Ended shows, so each must come before it.
 */
#include "screens/text_send_screen.h"

#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "console/console.h"
#include "ti92/charset.h"
#include "tilink/packets.h"
#include "screens/transfer_status.h"

namespace screens {

namespace {

void WriteLine(int row, std::string_view line) {
  platform::MoveCursor(1, row);
  platform::WriteText(line);
}

// Names in packets are the calculator's bytes; the status row is UTF-8.
std::string Shown(std::string_view name) { return ti92::ToUtf8(name); }

}  // namespace

std::string TextSendScreen::Called() const {
  return calculator_ == ti92::Model::kTi92 ? "TI 92" : ti92::FactsOf(calculator_).name;
}

void TextSendScreen::Waiting(std::string_view portLabel) {
  WriteLine(4, "   Testing " + Called() + " ...      ");
  kit::ShowWaiting(portLabel, ti92::FactsOf(calculator_).name);
}

// Blanks to the end of the testing line's dots.
void TextSendScreen::Started(std::string_view, uint64_t) {
  // Both lines come to 15 characters plus the name, so the dots are covered whatever the model: 20
  // columns for "TI 92".
  WriteLine(4, "   " + Called() + " ok         ");
  started_ = kit::StatusNow();
}

// The first count, before any byte of the data, says the calculator took
// the VAR packet.
void TextSendScreen::Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                              uint64_t) {
  if (done == 0) {
    WriteLine(5, "    Sending ...");
    return;
  }
  kit::ShowProgress(verb, Shown(name), static_cast<uint32_t>(done), static_cast<uint32_t>(total));
}

void TextSendScreen::Sent(std::string_view name, uint64_t bytes) {
  sent_ = "Sent " + Shown(name) + " (" + kit::GroupDigits(bytes) + " bytes)" + ToTheModel(calculator_) +
          kit::TookText(bytes, kit::StatusNow() - started_);
}

void TextSendScreen::Refused(std::string_view name, uint8_t reason) {
  // A refusal may come before any count has written this line; if it is already there, the same
  // text goes over it.
  WriteLine(5, "    Sending ...");
  refusal_ = std::string("The ") + ti92::FactsOf(calculator_).name + " refused " + Shown(name) + ": " +
             tilink::RefusalReasonText(reason);
}

void TextSendScreen::Ended(transfer::TransferEnd end) {
  switch (end) {
    case transfer::TransferEnd::kDone: kit::ShowFinal(sent_); break;
    case transfer::TransferEnd::kRefused: kit::ShowFinal(refusal_); break;
    // A text goes as one variable, so an end that is neither done nor refused leaves 0 of 1 sent.
    default: kit::ShowFinal("Stopped by a key after 0 of 1 variable"); break;
  }
  // The note on missing characters is added whichever way the send ended.
  if (!missing_.empty()) kit::AddToFinal(missing_);
}

}  // namespace screens
