// The one final line of a send of several marked files, made from the line
// each file's send ended with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// How one file of several went, read off the final line its send showed
// ("" when it showed none: a damaged file's box, a name box left, a text
// refused).
struct FileOutcome {
  std::string file;
  std::string finalLine;
};

// "Sent 4 files: a, b, c, d" when every file went whole; else "Sent 3 of 4
// files; c.92P refused: out of memory", each file that did not go named
// after "; ".
std::string MarkedSendLine(const std::vector<FileOutcome>& outcomes);

// "Stopped by a key after 1 of 4 files": the outcomes so far, the last
// the file the key stopped.
std::string MarkedStoppedLine(const std::vector<FileOutcome>& outcomes, size_t total);

// Whether a send's final line says the whole file went.
bool SaysSentWhole(std::string_view finalLine);

}  // namespace shell
