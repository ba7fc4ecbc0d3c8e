/*
 * Builds the help, version and hint texts as strings; printing them is left to the caller. Usage
 * lines are split into words and wrapped by UsageLines, while commands, options and exit statuses
 * become two-column rows through Row. The contents come from the command usages, the option tables
 * and the exit status table, so an entry added there shows up here without a change.
 */
#include "cli/help.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/exit_status.h"

namespace cli {

namespace {

// Where the right-hand text of a row starts, counted from the line's beginning and including the
// indent of two.
constexpr size_t kLeftColumn = 24;

constexpr size_t kStatusColumn = 9;
constexpr size_t kUsageWidth = 79;  // a usage line fits an 80-column terminal

// The words of a usage line; a bracketed group, spaces and all, is one.
std::vector<std::string> UsageWords(std::string_view rest) {
  std::vector<std::string> words;
  std::string word;
  // Inside brackets a space belongs to the word: "[--calc DIR] COMMAND" gives two words, not
  // three.
  int depth = 0;
  for (const char c : rest) {
    if (c == ' ' && depth == 0) {
      // Leading and repeated spaces make no empty words. HelpText relies on this: with no options
      // of the program's own, its text begins with a space.
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    word += c;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// `lead` ("usage: voskara") and the words of `rest`, wrapped under 80
// columns, each further line starting under the first word; `tail` stays
// with the last word.
std::string UsageLines(const std::string& lead, std::string_view rest, std::string_view tail = "") {
  std::vector<std::string> words = UsageWords(rest);
  // Joined before wrapping, so the tail counts towards the width and cannot be parted from the
  // last word. With no words at all the tail is dropped.
  if (!words.empty()) words.back() += tail;
  std::string text = lead;
  size_t column = lead.size();
  for (const std::string& word : words) {
    // At column 70 a word of 8 characters ends at 79 and fits; one of 9 goes to the next line. The
    // first test keeps a word too wide for any line from leaving an empty line before it.
    if (column > lead.size() && column + 1 + word.size() > kUsageWidth) {
      text += "\n" + std::string(lead.size(), ' ');
      column = lead.size();
    }
    text += " " + word;
    column += 1 + word.size();
  }
  return text + "\n";
}

std::string Row(const std::string& left, const std::string& right, size_t column = kLeftColumn) {
  std::string row = "  " + left;
  // A left part that reaches the column still gets two spaces: with 21 characters and the indent
  // it is 23 wide and gets one space up to 24, with 22 it is 24 wide and its text starts at 26.
  row += row.size() < column ? std::string(column - row.size(), ' ') : "  ";
  return row + right + "\n";
}

std::string OptionLeft(const OptionUsage& option) {
  return option.value ? std::string(option.name) + " " + option.value : option.name;
}


std::string ExitStatusRows() {
  std::string rows;
  for (const ExitStatusRow& row : ExitStatusTable()) {
    char code[8];
    // Padded to three places so that 0 and 130 line up at their last digit.
    std::snprintf(code, sizeof code, "%3d", CodeOf(row.status));
    rows += Row(code, row.meaning, kStatusColumn);
  }
  return rows;
}

}  // namespace

std::string HelpText(const ProgramName& program, std::span<const CommandUsage> commands) {
  const std::string& own = program.ownOptions;
  std::string text = UsageLines(
      "usage: " + program.name,
      own + " [--trace FILE] [PORT] [--device PATH] [--model M] [--quiet] [--timeout S] COMMAND [ARGS...]");
  text += UsageLines("       " + program.name, "COMMAND --help");
  text += UsageLines("       " + program.name, own + " [-1 ... -9 | -u | -n | -?]", "   the full-screen program") + "\n";
  text += "Moves files between this PC and a calculator of the TI-92's family (TI-92, TI-92 Plus,\n"
          "Voyage 200, TI-89, TI-89 Titanium) without the full screen.\n"
          "What a command produces goes to standard output, one item a line;\n"
          "progress and messages go to standard error.\n\nCommands:\n";
  for (const CommandUsage& command : commands) {
    text += Row(std::string(command.name) + " " + command.operands, command.summary);
  }
  text += "\nPort (without one, the port of quill.cfg here; COM1 when there is none):\n";
  text += Row("-1 ... -4", "two-wire cable on COM1 ... COM4");
  text += Row("-6 ... -9", "Graph Link cable on COM1 ... COM4");
  text += Row("-u", "TI-GRAPH LINK USB cable");
  text += "\nOptions:\n";
  for (const OptionUsage& option : GlobalOptions()) text += Row(OptionLeft(option), option.description);
  text += Row("--trace FILE", "adds every packet on the cable to FILE, one line each");
  text += Row("--help", "prints this help; COMMAND --help prints the command's");
  text += Row("--version", "prints the version");
  if (!program.own.empty()) text += "\n" + program.ownTitle + ":\n";
  for (const OptionUsage& option : program.own) text += Row(OptionLeft(option), option.description);
  return text + "\nExit status:\n" + ExitStatusRows();
}

std::string CommandHelpText(const ProgramName& program, const CommandUsage& command) {
  std::string words = program.ownOptions + " [PORT] [OPTIONS] " + command.name;
  if (*command.operands) words += std::string(" ") + command.operands;
  // The brackets also keep an option and its value on one line, since UsageWords takes "[--name
  // NAME]" as one word.
  for (const OptionUsage& option : command.options) words += " [" + OptionLeft(option) + "]";
  std::string text = UsageLines("usage: " + program.name, words);
  text += std::string(command.summary) + ".\n\n" + command.details;
  if (!command.options.empty()) text += "\nOptions:\n";
  for (const OptionUsage& option : command.options) text += Row(OptionLeft(option), option.description);
  return text;
}

std::string VersionText(const ProgramName& program) { return program.name + " (Quillon) 2.0\n"; }

// A null command means that none is known to point to, so the hint falls back to the general help.
std::string UsageHint(const ProgramName& program, const CommandUsage* command) {
  if (command) return "Try '" + program.name + " " + command->name + " --help'.";
  return "Try '" + program.name + " --help'.";
}

}  // namespace cli
