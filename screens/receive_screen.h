// How the full screen shows a receive: the yellow "RECEIVING" box with its
// list of names, the status row while bytes come, and the final line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transfer/transfer_report.h"

namespace screens {

// The box; afterwards the console window is the list area inside it, where
// each received name goes on a line of its own.
void DrawReceivingWindow();

class ReceiveScreen : public transfer::TransferReport {
 public:
  // How a name is listed: a file name is UTF-8 and shows as its
  // characters; the calculator's name shows its bytes as code page 437.
  enum class Names { kFiles, kCalculator };
  // Draws the box. `into` names the one file all the variables go to.
  explicit ReceiveScreen(Names names, std::string into = "");

  void Waiting(std::string_view portLabel) override;
  void Started(std::string_view name, uint64_t bytes) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;
  void Arrived(bool checksumsHold) override;
  void Written(std::string_view name) override { written_.emplace_back(name); }
  // Below the name, until a key.
  void Warning(std::string_view text) override;
  // The final line: what arrived, or that a key stopped it.
  void Ended(transfer::TransferEnd end) override;

 private:
  Names names_;
  std::string into_;
  std::vector<std::string> written_;
};

}  // namespace screens
