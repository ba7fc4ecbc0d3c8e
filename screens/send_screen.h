// How the full screen shows a variable, group, grouped or '@' send: a
// damaged file named in a box, the header warnings as they are read and
// again in a box at the end, the status row while bytes go, and the final
// line.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ti92/models.h"
#include "transfer/transfer_report.h"

namespace screens {

class SendScreen : public transfer::TransferReport {
 public:
  // `fileName`: the file sent. `dialogColors`: the header warnings are
  // written over the file selector's screen in the dialog's colours.
  // `calculator`: the model the texts name; a send's final line says it
  // for every model but the TI-92, whose lines stay as they were.
  SendScreen(std::string fileName, bool dialogColors, ti92::Model calculator = ti92::Model::kTi92);

  void Counted(size_t variables) override;
  void Waiting(std::string_view portLabel) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;
  void Sent(std::string_view name, uint64_t bytes) override;
  void Refused(std::string_view name, uint8_t reason) override;
  // At the console's cursor as the reader meets it, and kept for the end.
  void Warning(std::string_view text) override;
  void Damaged(std::string_view file, std::string_view fault) override;
  void Ended(transfer::TransferEnd end) override;

 private:
  std::string FinalLine(bool stopped) const;

  std::string ToModel() const;  // " to the TI-89"; nothing for the TI-92

  std::string fileName_;
  bool dialogColors_;
  ti92::Model calculator_;
  std::vector<std::string> warnings_;
  size_t total_ = 0;
  size_t sent_ = 0;
  uint64_t bytes_ = 0;
  std::string lastSent_;
  std::string refusal_;  // the last refusal, as the status row said it
  std::chrono::steady_clock::time_point started_;  // by the status row's clock
};

}  // namespace screens
