// The exit statuses of the command line, the same for every command. A run
// that meets several faults ends with the highest status met.
#pragma once

#include <span>

namespace cli {

enum class ExitStatus : int {
  kDone = 0,
  kUsage = 1,         // the command line itself is wrong
  kNoCalculator = 2,  // nobody answered, or the cable could not be opened
  kRefused = 3,       // the calculator refused something
  kFileFault = 4,     // a file could not be read or written, or is damaged
  kDamagedData = 5,   // data arrived damaged (a checksum did not match)
  kInterrupted = 130,  // SIGINT
  kTerminated = 143,   // SIGTERM
};

struct ExitStatusRow {
  ExitStatus status;
  const char* meaning;
};

// Every status with what it means, in order, as --help lists them.
std::span<const ExitStatusRow> ExitStatusTable();

// The status to end with once `met` has also been met.
inline ExitStatus Worse(ExitStatus sofar, ExitStatus met) { return met > sofar ? met : sofar; }

inline int CodeOf(ExitStatus status) { return static_cast<int>(status); }

}  // namespace cli
