// What a command says on standard error: a progress line, the line of each
// finished file, warnings and errors. On a terminal the progress is one
// line written over in place, at most ten times a second; elsewhere only
// the finished files are told, one line each. Quiet, only errors are.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace cli {

// "sending main\prog1  12,288 / 60,000 bytes  20%  1.2 s left"; without a
// total, "receiving main\prog1  12,288 bytes".
std::string ProgressText(const std::string& what, size_t bytes, size_t total,
                         std::chrono::duration<double> elapsed);

// 60000 as "60,000".
std::string GroupedNumber(size_t n);

class StderrReport {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  struct Settings {
    std::string program;  // the prefix of errors and warnings
    bool terminal = false;
    bool quiet = false;
  };
  StderrReport(std::ostream& err, Settings settings, Clock clock = std::chrono::steady_clock::now);

  // What is going on while no transfer is (on a terminal only).
  void Status(const std::string& text);
  // A transfer of `what` begins: `total` bytes, 0 when not known.
  void Started(std::string what, size_t total);
  void Progress(size_t bytes);
  // The transfer's last line ("sent main\prog1 (60,000 bytes)").
  void Finished(const std::string& line);
  void Warning(const std::string& message);
  void Error(const std::string& message);
  // Takes away a progress line that stands, before standard output, which
  // may be the same terminal, is written to.
  void ClearLine();

 private:
  void Show(const std::string& text);

  std::ostream& err_;
  Settings settings_;
  Clock clock_;
  std::string what_;
  size_t total_ = 0;
  std::chrono::steady_clock::time_point start_{}, shown_{};
  size_t shownWidth_ = 0;  // characters of the progress line standing, 0 for none
};

}  // namespace cli
