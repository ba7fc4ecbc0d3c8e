/*
 * Supplies the exit status rows that the help text prints in this order, lowest status first. The
 * table is static, so the returned span never dangles; a new status is listed only once it has a
 * row here.
 */
#include "cli/exit_status.h"

namespace cli {

std::span<const ExitStatusRow> ExitStatusTable() {
  static constexpr ExitStatusRow kTable[] = {
      {ExitStatus::kDone, "all done"},
      {ExitStatus::kUsage, "usage error"},
      {ExitStatus::kNoCalculator, "no calculator answered, or the cable could not be opened"},
      {ExitStatus::kRefused, "the calculator refused something"},
      {ExitStatus::kFileFault, "a file could not be read or written, or is damaged"},
      {ExitStatus::kDamagedData, "data arrived damaged (checksum)"},
      {ExitStatus::kInterrupted, "cancelled by SIGINT (Ctrl+C)"},
      {ExitStatus::kTerminated, "cancelled by SIGTERM"},
  };
  return kTable;
}

}  // namespace cli
