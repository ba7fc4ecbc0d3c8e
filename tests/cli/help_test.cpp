// The usage lines of --help and COMMAND --help: wrapped to fit 80 columns,
// no word lost or split, a bracketed group kept whole on one line.
#include "cli/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The lines before the first empty one, and before a command's summary.
std::vector<std::string> UsageLines(const std::string& text, size_t most) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; lines.size() < most && std::getline(in, line) && !line.empty();) lines.push_back(line);
  return lines;
}

// The words of the lines joined by single spaces, the indents gone.
std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
  }
  return joined;
}

TEST(HelpTest, UsageLinesFitEightyColumnsAndKeepEveryWord) {
  const cli::OptionUsage none[] = {{"--x", nullptr, "x"}};
  const cli::CommandUsage send{"send", "FILE...", "sends files", "", {{"--name", "NAME", "n"}}, 1, 1, true};
  struct Case {
    cli::ProgramName program;
    std::string words;  // the usage lines' words, in order
  } cases[] = {
      {{"voskara", ""},
       "usage: voskara [--trace FILE] [PORT] [--device PATH] [--model M] [--quiet] [--timeout S] COMMAND "
       "[ARGS...] voskara COMMAND --help voskara [-1 ... -9 | -u | -n | -?] the full-screen program"},
      {{"voskara-sim", "[--calc DIR] [--fault F] [--model M]", "Own", none},
       "usage: voskara-sim [--calc DIR] [--fault F] [--model M] [--trace FILE] [PORT] [--device PATH] [--model M] "
       "[--quiet] [--timeout S] COMMAND [ARGS...] voskara-sim COMMAND --help voskara-sim [--calc DIR] [--fault F] "
       "[--model M] [-1 ... -9 | -u | -n | -?] the full-screen program"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = UsageLines(cli::HelpText(c.program, {&send, 1}), 99);
    EXPECT_EQ(Joined(lines), c.words);
    for (const std::string& line : lines) {
      EXPECT_LT(line.size(), 80u) << line;
      EXPECT_EQ(std::count(line.begin(), line.end(), '['), std::count(line.begin(), line.end(), ']')) << line;
    }
    // Further lines of one usage start under its first word.
    EXPECT_EQ(lines[1].find_first_not_of(' '), ("usage: " + c.program.name + " ").size()) << lines[1];
    const std::vector<std::string> command = UsageLines(cli::CommandHelpText(c.program, send), 2);
    EXPECT_EQ(Joined(command).substr(0, 7 + c.program.name.size()), "usage: " + c.program.name);
    for (const std::string& line : command) EXPECT_LT(line.size(), 80u) << line;
  }
}

}  // namespace
