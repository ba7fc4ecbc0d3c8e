// How the full screen shows a receive: the yellow "RECEIVING" box with its
// list of names, the status row while bytes come, and the final line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tilink/link.h"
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
  // Draws the box. `into` names the one file all the variables go to. The
  // texts name the link's calculator as the receive follows it: the model
  // chosen or last found while waiting, the sender's afterwards.
  ReceiveScreen(const tilink::Link& link, Names names, std::string into = "");

  void Waiting(std::string_view portLabel) override;
  void Started(std::string_view name, uint64_t bytes) override;
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override;
  void Arrived(bool checksumsHold) override;
  // Listed in the final line, marked when its checksums did not hold.
  void Written(std::string_view name) override;
  // Below the name, until a key.
  void Warning(std::string_view text) override;
  void Damaged(std::string_view file, std::string_view fault) override;
  // The final line: what arrived, or that a key stopped it.
  void Ended(transfer::TransferEnd end) override;

 private:
  // "Received 3 variables into g.92_ in 2.1 s, 28 KB/s", "... from the
  // TI-89 ..." for the newer models: the line before its list of names; a
  // stopped receive says nothing of its speed.
  std::string Head(bool stopped) const;

  const tilink::Link& link_;
  Names names_;
  std::string into_;
  std::vector<std::string> written_;
  bool damaged_ = false;  // the variable under way came with a wrong checksum
  std::string refused_;   // why a variable was not written, for the final line
  uint64_t bytes_ = 0;    // as the variables announced themselves
  // By the status row's clock, when the first variable came: the user's
  // time to start the send on the calculator is not the transfer's.
  std::optional<std::chrono::steady_clock::time_point> started_;
};

}  // namespace screens
