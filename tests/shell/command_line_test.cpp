#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tilink/link.h"
#include "platform/program_exit.h"
#include "support/arguments.h"

namespace {

struct Outcome {
  bool exited = false;
  int code = -1;
  std::string output;
};

Outcome Parse(tilink::Link& link, const std::vector<std::string>& parameters) {
  testing_support::UseArguments(parameters);
  std::ostringstream out;
  Outcome outcome;
  try {
    shell::ParseCommandLine(link, out);
  } catch (const platform::ProgramExit& exit) {
    outcome.exited = true;
    outcome.code = exit.code;
  }
  outcome.output = out.str();
  testing_support::UseArguments({});
  return outcome;
}

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() { link.port.number = 3; }
  Outcome Parse(const std::vector<std::string>& parameters) { return ::Parse(link, parameters); }
  tilink::Link link;
};

TEST_F(CommandLineTest, PortSwitches) {
  struct Case {
    std::vector<std::string> parameters;
    int port;
  };
  const Case cases[] = {{{"-1"}, 1}, {{"-2"}, 2}, {{"-3"}, 3}, {{"-4"}, 4}, {{"-6"}, 6},
                        {{"-7"}, 7}, {{"-8"}, 8}, {{"-9"}, 9}, {{"-u"}, 10}, {{"-1", "x"}, 1}, {{"-4", "-n"}, 4}};
  for (const Case& c : cases) {
    link.port.graphLink = true;
    Outcome outcome = Parse(c.parameters);
    EXPECT_FALSE(outcome.exited) << c.parameters[0];
    EXPECT_EQ(outcome.output, "") << c.parameters[0];
    EXPECT_EQ(link.port.number, c.port) << c.parameters[0];
    EXPECT_TRUE(link.port.graphLink) << "a switch leaves the flag to the cable reset";
  }
}

TEST_F(CommandLineTest, AnythingElseEndsAtOnceSilently) {
  for (const char* parameter : {"-N", "-5", "/1", "1", "-0", "-10", "-", "", "x", "--1", "-1 ", "-?x", "-n2", "-U", "-u1", "u"}) {
    Outcome outcome = Parse({parameter});
    EXPECT_TRUE(outcome.exited) << '"' << parameter << '"';
    EXPECT_EQ(outcome.code, 0) << parameter;
    EXPECT_EQ(outcome.output, "") << parameter;
    EXPECT_EQ(link.port.number, 3) << parameter;
  }
}

TEST_F(CommandLineTest, UsageScreen) {
  Outcome outcome = Parse({"-?"});
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.output,
            "BRENTOX\n"
            "QUILLON 2.0\n"
            "usage  : VOSKARA [option]\n"
            "    -n : What's news in this version\n"
            "    -? : This help screen\n"
            "    -1 : COM1\n"
            "    -2 : COM2\n"
            "    -3 : COM3\n"
            "    -4 : COM4\n"
            "    -6 : COM1 Graph Link\n"
            "    -7 : COM2 Graph Link\n"
            "    -8 : COM3 Graph Link\n"
            "    -9 : COM4 Graph Link\n"
            "    -u : TI-GRAPH LINK USB\n");
}

TEST_F(CommandLineTest, HistoryScreenLayout) {
  Outcome outcome = Parse({"-n"});
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.code, 0);
  const std::vector<std::string>& lines = shell::HistoryScreen();
  ASSERT_EQ(lines.size(), 16u);
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  EXPECT_EQ(outcome.output, joined);
  EXPECT_EQ(lines[0], "QUILLON 2.0");
  // Newest first: a version line, then its changes.
  const size_t versionLines[] = {2, 8, 11};
  const char* versions[] = {"2.0", "1.5", "1.4"};
  for (int i = 0; i < 3; ++i) {
    const std::string& line = lines[versionLines[i]];
    EXPECT_EQ(line.substr(0, 2).find_first_not_of(' '), 1u) << line;
    EXPECT_NE(line.find(versions[i]), std::string::npos) << line;
  }
  for (size_t i : {3, 4, 5, 6, 7, 9, 10, 12, 14, 15}) EXPECT_EQ(lines[i].substr(0, 5), "  -> ") << i;
  EXPECT_EQ(lines[13].substr(0, 8).find_first_not_of(' '), 7u);  // the thanks
}

}  // namespace
