// The command line's grammar: which words go to the command line at all,
// and what each list of words asks for or why it is refused.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

using Words = std::vector<std::string>;

// Quotes show an empty list as '' in a failure message instead of nothing.
std::string Joined(const Words& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return "'" + text + "'";
}

// Parses against the program's real command table, so the cases below rest on convert's usage
// there: one input, an optional output, --name with a value and --force without.
cli::Parsed Parse(const Words& words) { return cli::ParseArguments(words, cli::CommandUsages()); }

TEST(CommandLineGrammar, TheFullScreenKeepsEveryWordThatIsNoCommand) {
  struct Case {
    Words words;
    bool commandLine;
  };
  // A command counts only when the words before it are themselves known: -5 and x hide the convert
  // behind them, while -6 or --quiet lets it through. Case matters, as Convert shows. Some options
  // are enough without a command, so -6 --quiet goes to the command line, whose parser then has to
  // answer for the missing command.
  const Case cases[] = {
      {{}, false},
      {{"-1"}, false},
      {{"-u"}, false},
      {{"-1", "x"}, false},   // the second word is ignored, as ever
      {{"-4", "-n"}, false},
      {{"-?"}, false},
      {{"-n"}, false},
      {{"-5", "convert"}, false},  // no switch: ends at once, as ever
      {{"x", "convert"}, false},
      {{"Convert"}, false},
      {{"--trace"}, false},
      {{"convert"}, true},
      {{"--help"}, true},
      {{"--version"}, true},
      {{"-6", "convert", "a.92T"}, true},
      {{"-u", "--help"}, true},
      {{"--quiet", "convert"}, true},
      {{"--port", "6", "convert"}, true},
      {{"--device", "/dev/ttyUSB3"}, true},
      {{"--timeout", "5"}, true},
      {{"-6", "--quiet"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::IsCommandLine(c.words), c.commandLine) << Joined(c.words);
}

TEST(CommandLineGrammar, WhatTheWordsAskFor) {
  struct Case {
    Words words;
    cli::Request request;
    std::optional<uint8_t> port;
    std::string device;
    bool quiet;
    // Unset and zero differ: --timeout 0 must give 0.0, while no --timeout leaves this empty.
    std::optional<double> timeout;
    Words operands;
    std::map<std::string, std::string> values;
  };
  using R = cli::Request;
  // Each row lists the whole invocation, so an option that leaks into the wrong field fails too.
  // -u is port 10. A digit switch is a port only before the command: in convert -6 it is an
  // operand. After -- even --force is an operand. --quiet counts on either side of the command,
  // but lands in quiet and not in values.
  const Case cases[] = {
      {{"--help"}, R::kHelp, {}, "", false, {}, {}, {}},
      {{"--version", "whatever"}, R::kVersion, {}, "", false, {}, {}, {}},
      {{"-6", "--help"}, R::kHelp, 6, "", false, {}, {}, {}},
      {{"convert", "a.92T"}, R::kRun, {}, "", false, {}, {"a.92T"}, {}},
      {{"-9", "convert", "a.txt", "b.92T"}, R::kRun, 9, "", false, {}, {"a.txt", "b.92T"}, {}},
      {{"-u", "convert", "a.txt"}, R::kRun, 10, "", false, {}, {"a.txt"}, {}},
      {{"--port", "5", "--device", "/dev/parport1", "--quiet", "--timeout", "2.5", "convert", "a"},
       R::kRun, 5, "/dev/parport1", true, 2.5, {"a"}, {}},
      {{"--timeout", "0", "-1", "convert", "a"}, R::kRun, 1, "", false, 0.0, {"a"}, {}},
      {{"convert", "--name", "x", "a.txt", "--force"}, R::kRun, {}, "", false, {}, {"a.txt"},
       {{"--name", "x"}, {"--force", ""}}},
      {{"convert", "a.txt", "--quiet"}, R::kRun, {}, "", true, {}, {"a.txt"}, {}},
      {{"convert", "--", "--force", "-"}, R::kRun, {}, "", false, {}, {"--force", "-"}, {}},
      {{"convert", "-6"}, R::kRun, {}, "", false, {}, {"-6"}, {}},
      {{"convert", "--help"}, R::kCommandHelp, {}, "", false, {}, {}, {}},
      {{"convert", "a", "b", "c", "--help"}, R::kCommandHelp, {}, "", false, {}, {"a", "b", "c"}, {}},
  };
  for (const Case& c : cases) {
    const cli::Parsed parsed = Parse(c.words);
    // ASSERT, not EXPECT: the invocation is dereferenced next, and the message gives the parser's
    // error.
    ASSERT_TRUE(parsed.invocation) << Joined(c.words) << ": " << parsed.error;
    const cli::Invocation& inv = *parsed.invocation;
    // --help wins over the operand count: three are kept though convert takes two at most.
    EXPECT_EQ(inv.request, c.request) << Joined(c.words);
    EXPECT_EQ(inv.port, c.port) << Joined(c.words);
    EXPECT_EQ(inv.device, c.device) << Joined(c.words);
    EXPECT_EQ(inv.quiet, c.quiet) << Joined(c.words);
    EXPECT_EQ(inv.timeout, c.timeout) << Joined(c.words);
    EXPECT_EQ(inv.operands, c.operands) << Joined(c.words);
    EXPECT_EQ(inv.values, c.values) << Joined(c.words);
  }
}

// --model before or among the command's words; absent, the configuration's
// choice stands (none here).
TEST(CommandLineGrammar, TheCalculatorChosen) {
  struct Case {
    Words words;
    // Three outcomes: nullopt when no --model was given, a default ModelChoice for auto, and one
    // holding the model named.
    std::optional<ti92::ModelChoice> model;
  };
  using M = ti92::Model;
  const Case cases[] = {
      {{"ready"}, std::nullopt},
      {{"--model", "89", "ready"}, ti92::ModelChoice{M::kTi89}},
      {{"-u", "--model", "92p", "list"}, ti92::ModelChoice{M::kTi92Plus}},
      {{"list", "--model", "v200"}, ti92::ModelChoice{M::kVoyage200}},
      {{"--model", "89t", "ready"}, ti92::ModelChoice{M::kTi89Titanium}},
      {{"--model", "92", "ready"}, ti92::ModelChoice{M::kTi92}},
      {{"--model", "auto", "ready"}, ti92::ModelChoice{}},
  };
  for (const Case& c : cases) {
    const cli::Parsed parsed = Parse(c.words);
    ASSERT_TRUE(parsed.invocation) << Joined(c.words) << ": " << parsed.error;
    EXPECT_EQ(parsed.invocation->model, c.model) << Joined(c.words);
  }
  // A --model ahead of a command must not send the words to the full-screen program.
  EXPECT_TRUE(cli::IsCommandLine(Words{"--model", "89", "ready"}));
}

TEST(CommandLineGrammar, UsageErrorsSayWhatIsWrong) {
  struct Case {
    Words words;
    std::string error;
  };
  // 0 and 11 stand just outside the range of ports, and 6x shows that a digit with a tail is no
  // number. -1 and inf are refused as timeouts; -1 is taken as the option's value, not as a port
  // switch. Errors about convert's own options begin with "convert:", while the common --timeout
  // is refused in the same words on either side of the command.
  const Case cases[] = {
      {{"--quiet"}, "no command given"},
      {{"-6"}, "no command given"},
      {{"--quiet", "sendd"}, "no command sendd"},
      {{"-6", "-7", "convert", "a"}, "one port only"},
      {{"-6", "--port", "7", "convert", "a"}, "one port only"},
      {{"--port", "0", "convert", "a"}, "--port takes a port of quill.cfg (1 to 10), not 0"},
      {{"--port", "11", "convert", "a"}, "--port takes a port of quill.cfg (1 to 10), not 11"},
      {{"--port", "6x", "convert", "a"}, "--port takes a port of quill.cfg (1 to 10), not 6x"},
      {{"--port"}, "--port needs a value"},
      {{"--timeout", "-1", "convert", "a"}, "--timeout takes a number of seconds, not -1"},
      {{"--timeout", "soon", "convert", "a"}, "--timeout takes a number of seconds, not soon"},
      {{"--timeout", "inf", "convert", "a"}, "--timeout takes a number of seconds, not inf"},
      {{"--device"}, "--device needs a value"},
      {{"--colour", "convert"}, "no option --colour"},
      {{"-5", "convert", "a"}, "no option -5"},
      {{"convert"}, "convert takes INPUT [OUTPUT]"},
      {{"convert", "a", "--nmae", "x"}, "convert: no option --nmae"},
      {{"convert", "a", "--name"}, "convert: --name needs NAME"},
      {{"convert", "a", "--timeout"}, "--timeout needs a value"},
      {{"--model", "92+", "convert", "a"}, "--model takes 92, 92p, v200, 89, 89t or auto, not 92+"},
      {{"--model", "89T", "convert", "a"}, "--model takes 92, 92p, v200, 89, 89t or auto, not 89T"},
      {{"--model"}, "--model needs a value"},
  };
  for (const Case& c : cases) {
    const cli::Parsed parsed = Parse(c.words);
    // EXPECT keeps the loop going, so the error text is compared even when the words were
    // accepted.
    EXPECT_FALSE(parsed.invocation) << Joined(c.words);
    EXPECT_EQ(parsed.error, c.error) << Joined(c.words);
  }
}

}  // namespace
