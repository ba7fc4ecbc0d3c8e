/*
 * Passes the waiting text and the counts of a request on to the status row, the counts through a
 * function the caller supplies.
 */
#include "screens/request_status.h"

#include "kit/status_row.h"

namespace screens {

RequestStatus::RequestStatus(std::string waiting, CountLine counts)
    : waiting_(std::move(waiting)), counts_(std::move(counts)) {}

void RequestStatus::Waiting(std::string_view) {
  if (!waiting_.empty()) kit::ShowStatus(waiting_);
}

void RequestStatus::Progress(std::string_view, std::string_view name, uint64_t done, uint64_t total, uint64_t blocks) {
  // Calling an empty std::function throws, so a request made without a count line is tested here
  // and shows no counts.
  if (counts_) counts_(name, done, total, blocks);
}

std::string WaitingFor(const char* calculatorName) {
  return std::string("Waiting for the ") + calculatorName + " – any key stops";
}

}  // namespace screens
