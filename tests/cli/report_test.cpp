// What a command says on standard error: the progress line's text, the line
// written over in place on a terminal at most ten times a second, the
// finished files alone elsewhere, and errors alone when quiet.
#include "cli/report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Checks the wording of a progress line by calling cli::ProgressText alone, then when and how
// cli::StderrReport writes such lines. The report tests write into a string stream and use a clock
// that stands still until the test moves it, so the exact bytes, carriage returns and blanks
// included, are compared without waiting.
TEST(ProgressText, BytesPercentAndTimeLeft) {
  struct Case {
    size_t bytes, total;
    std::chrono::duration<double> elapsed;
    std::string text;
  };
  // The percentage is cut, not rounded: 1,000 of 60,000 is 1.67% and shows as 1%. Time left uses
  // the average speed so far: 12,288 bytes in 0.3 s is 40,960 a second, so the other 47,712 take
  // 1.2 s. A total of 0 leaves the bare count.
  const Case cases[] = {
      {12288, 60000, 0.3s, "sending main\\prog1  12,288 / 60,000 bytes  20%  1.2 s left"},
      {0, 60000, 0s, "sending main\\prog1  0 / 60,000 bytes  0%"},
      {60000, 60000, 5s, "sending main\\prog1  60,000 / 60,000 bytes  100%"},
      {1000, 60000, 1s, "sending main\\prog1  1,000 / 60,000 bytes  1%  59 s left"},
      {5, 1234567, 0s, "sending main\\prog1  5 / 1,234,567 bytes  0%"},
      {999, 0, 2s, "sending main\\prog1  999 bytes"},
      {1000000, 0, 2s, "sending main\\prog1  1,000,000 bytes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::ProgressText("sending main\\prog1", c.bytes, c.total, c.elapsed), c.text) << c.bytes << "/" << c.total;
  }
}

class ReportTest : public ::testing::Test {
 protected:
  // The clock is read through the fixture, so moving now after the report is made moves the
  // report's time too.
  cli::StderrReport Report(bool terminal, bool quiet) {
    return cli::StderrReport(err, {"voskara", terminal, quiet}, [this] { return now; });
  }
  std::ostringstream err;
  Clock::time_point now{};
};

TEST_F(ReportTest, OnATerminalOneLineIsWrittenOverAtMostTenTimesASecond) {
  cli::StderrReport report = Report(true, false);
  report.Started("sending a", 100);
  now += 50ms;
  report.Progress(10);  // too soon after the first
  now += 60ms;
  // Drawn, being 110 ms after the first line: 50 bytes took 0.11 s, so the 50 left need 0.1 s
  // more.
  report.Progress(50);
  now += 10ms;
  report.Progress(60);  // too soon again
  report.Finished("sent a (100 bytes)");
  const std::string first = "sending a  0 / 100 bytes  0%";
  const std::string second = "sending a  50 / 100 bytes  50%  0.1 s left";
  EXPECT_EQ(err.str(), "\r" + first + "\r" + second + "\r" + std::string(second.size(), ' ') + "\r" +
                           "sent a (100 bytes)\n");
}

TEST_F(ReportTest, AShorterLineBlanksWhatTheLongerOneLeft) {
  cli::StderrReport report = Report(true, false);
  report.Started("receiving main\\x", 0);
  now += 1s;
  report.Progress(1000);
  const std::string longer = "receiving main\\x  1,000 bytes";
  // A new file's line is drawn at once, though no time has passed. It has 20 characters against 29
  // before it, so 9 blanks follow.
  report.Started("receiving b", 0);
  EXPECT_EQ(err.str(), "\rreceiving main\\x  0 bytes\r" + longer + "\rreceiving b  0 bytes" +
                           std::string(longer.size() - 20, ' '));
}

TEST_F(ReportTest, AnErrorTakesTheProgressLineAway) {
  cli::StderrReport report = Report(true, false);
  report.Started("sending a", 0);
  report.Error("a: refused");
  EXPECT_EQ(err.str(), "\rsending a  0 bytes\r" + std::string(18, ' ') + "\rvoskara: a: refused\n");
}

TEST_F(ReportTest, ALongLineIsCutToTheTerminalsWidth) {
  cli::StderrReport report = Report(true, false);
  report.Started("sending " + std::string(100, 'x'), 0);
  // 8 and 71 make 79 characters; the byte count at the end is cut off too.
  EXPECT_EQ(err.str(), "\rsending " + std::string(71, 'x'));
}

TEST_F(ReportTest, ElsewhereOnlyFinishedFilesWarningsAndErrors) {
  cli::StderrReport report = Report(false, false);
  report.Started("sending a", 100);
  now += 1s;
  report.Progress(50);
  report.Warning("a.92P: ERREUR 3");
  report.Finished("sent a (100 bytes)");
  report.Error("b.92P: No such file or directory");
  EXPECT_EQ(err.str(), "voskara: a.92P: ERREUR 3\nsent a (100 bytes)\nvoskara: b.92P: No such file or directory\n");
}

TEST_F(ReportTest, QuietSaysOnlyErrors) {
  for (bool terminal : {false, true}) {
    // Both rounds share the stream, so the first round's error must go before the second is
    // compared.
    err.str("");
    cli::StderrReport report = Report(terminal, true);
    report.Started("sending a", 100);
    now += 1s;
    report.Progress(50);
    report.Warning("a.92P: ERREUR 3");
    report.Finished("sent a (100 bytes)");
    report.Error("b.92P: refused");
    EXPECT_EQ(err.str(), "voskara: b.92P: refused\n") << (terminal ? "on a terminal" : "elsewhere");
  }
}

}  // namespace
