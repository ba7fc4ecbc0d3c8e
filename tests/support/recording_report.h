// A transfer report that writes down what it is told, one line per event,
// for tests that run a transfer with no console at all. Byte counts are
// kept aside (how many, the last), as their pace is not the transfer's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/transfer_report.h"

namespace testing_support {

class RecordingReport : public transfer::TransferReport {
 public:
  void Waiting(std::string_view portLabel) override { Note("waiting " + std::string(portLabel)); }
  void Started(std::string_view name, uint64_t bytes) override {
    Note("started " + std::string(name) + " " + std::to_string(bytes));
  }
  void Progress(std::string_view verb, std::string_view name, uint64_t done, uint64_t total,
                uint64_t blocks) override {
    ++counts;
    lastCount = std::string(verb) + " " + std::string(name) + " " + std::to_string(done) + "/" +
                std::to_string(total) + (blocks > 0 ? " blocks " + std::to_string(blocks) : "");
  }
  void Arrived(bool checksumsHold) override { Note(checksumsHold ? "arrived" : "arrived damaged"); }
  void Counted(size_t variables) override { Note("counted " + std::to_string(variables)); }
  void Written(std::string_view name) override { Note("written " + std::string(name)); }
  void Sent(std::string_view name, uint64_t bytes) override {
    Note("sent " + std::string(name) + " " + std::to_string(bytes));
  }
  void Warning(std::string_view text) override { Note("warning " + std::string(text)); }
  void Refused(std::string_view name, uint8_t reason) override {
    Note("refused " + std::string(name) + " " + std::to_string(reason));
  }
  void Damaged(std::string_view file, std::string_view fault) override {
    Note("damaged " + std::string(file) + ": " + std::string(fault));
  }
  void Ended(transfer::TransferEnd end) override { Note("ended " + EndName(end)); }

  static std::string EndName(transfer::TransferEnd end) {
    switch (end) {
      case transfer::TransferEnd::kDone: return "done";
      case transfer::TransferEnd::kStopped: return "stopped";
      case transfer::TransferEnd::kRefused: return "refused";
      case transfer::TransferEnd::kFailed: return "failed";
    }
    return "?";
  }

  std::vector<std::string> events;
  long counts = 0;
  std::string lastCount;

 private:
  void Note(std::string line) { events.push_back(std::move(line)); }
};

}  // namespace testing_support
