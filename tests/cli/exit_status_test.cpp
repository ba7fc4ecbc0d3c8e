// The one table of exit statuses: what a run that meets several faults ends
// with, and that --help and the manual page list every status of it.
#include "cli/exit_status.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "support/files.h"

namespace {

using cli::ExitStatus;

TEST(ExitStatus, TheHighestStatusMetIsTheOneToEndWith) {
  struct Case {
    std::vector<ExitStatus> met;
    int code;
  };
  // The order in which statuses are met does not matter: 4 ahead of 3 and 0 gives 4, and 5 between
  // 3 and 4 gives 5. A signal's 130 or 143 outranks the faults.
  const Case cases[] = {
      {{}, 0},
      {{ExitStatus::kDone, ExitStatus::kDone}, 0},
      {{ExitStatus::kRefused, ExitStatus::kDone}, 3},
      {{ExitStatus::kFileFault, ExitStatus::kRefused, ExitStatus::kDone}, 4},
      {{ExitStatus::kRefused, ExitStatus::kDamagedData, ExitStatus::kFileFault}, 5},
      {{ExitStatus::kDamagedData, ExitStatus::kTerminated}, 143},
      {{ExitStatus::kInterrupted, ExitStatus::kRefused}, 130},
  };
  for (const Case& c : cases) {
    // Starting from kDone makes a run that met nothing end with 0.
    ExitStatus status = ExitStatus::kDone;
    for (ExitStatus met : c.met) status = cli::Worse(status, met);
    EXPECT_EQ(cli::CodeOf(status), c.code) << c.met.size() << " statuses met";
  }
}

TEST(ExitStatus, TheTableHoldsEachStatusOnceInOrder) {
  const int expected[] = {0, 1, 2, 3, 4, 5, 130, 143};
  // Checked first, so the loop cannot index past the end of a shorter table.
  ASSERT_EQ(cli::ExitStatusTable().size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(cli::CodeOf(cli::ExitStatusTable()[k].status), expected[k]);
}

TEST(ExitStatus, HelpListsEveryStatusWithItsMeaning) {
  std::ostringstream out, err;
  const std::vector<std::string> words = {"--help"};
  EXPECT_EQ(cli::RunCommandLine(words, {{"voskara", ""}, out, err, false, {}}), 0);
  const std::string help = out.str();
  // Reading starts at the heading, so numbers earlier in the help are not taken for statuses.
  // Without the heading, find gives npos and substr throws, which fails the test.
  std::istringstream table(help.substr(help.find("\nExit status:\n")));
  std::vector<std::pair<int, std::string>> rows;
  for (std::string line; std::getline(table, line);) {
    std::istringstream row(line);
    int code = -1;
    std::string meaning;
    // A line that does not begin with a number, such as the heading, fails at code and is skipped;
    // ws drops the gap before the meaning.
    if (row >> code && std::getline(row >> std::ws, meaning)) rows.emplace_back(code, meaning);
  }
  ASSERT_EQ(rows.size(), cli::ExitStatusTable().size());
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].first, cli::CodeOf(cli::ExitStatusTable()[k].status));
    EXPECT_EQ(rows[k].second, cli::ExitStatusTable()[k].meaning);
  }
}

// The manual page's section on the command line names each status as a
// tagged paragraph: ".B 3" and the meaning on the next line.
TEST(ExitStatus, TheManualPageListsEveryStatus) {
  const std::string page = testing_support::ReadFile(QUILLON_SOURCE_DIR "/doc/voskara.1");
  const size_t section = page.find(".SS Exit status of the commands");
  ASSERT_NE(section, std::string::npos);
  // Cut at the next .SH, so an entry elsewhere on the page does not count. With no .SH after it,
  // the text runs to the end of the page.
  const std::string table = page.substr(section, page.find(".SH", section) - section);
  for (const cli::ExitStatusRow& row : cli::ExitStatusTable()) {
    // The meaning has to match the table's wording exactly and stand unbroken on one line.
    const std::string entry = ".TP\n.B " + std::to_string(cli::CodeOf(row.status)) + "\n" + row.meaning + "\n";
    EXPECT_NE(table.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
