// How the full screen shows a text send (screens/text_sends.h): the lines
// of its box as the calculator is tested and the text goes, the status
// row, and the final line with the missing characters added.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "ti92/models.h"
#include "transfer/transfer_report.h"

namespace screens {

class TextSendScreen : public transfer::TransferReport {
 public:
  // `calculator`: the model the texts name; the box and the final line of
  // a send say it for every model but the TI-92, whose lines stay as they
  // were.
  explicit TextSendScreen(ti92::Model calculator) : calculator_(calculator) {}

  void Waiting(std::string_view portLabel) override;
  void Started(std::string_view name, uint64_t bytes) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;
  void Sent(std::string_view name, uint64_t bytes) override;
  void Refused(std::string_view name, uint8_t reason) override;
  void Warning(std::string_view text) override { missing_ = text; }
  void Ended(transfer::TransferEnd end) override;

 private:
  // How the box names the calculator: the TI-92 as it always has.
  std::string Called() const;

  ti92::Model calculator_;
  std::string sent_;     // "Sent abc (10 bytes)" and what follows
  std::string refusal_;  // "The TI-92 refused abc: out of memory"
  std::string missing_;  // "3 characters have no TI-92 form; sent as ?"
  std::chrono::steady_clock::time_point started_;  // by the status row's clock
};

}  // namespace screens
