/*
 * Turns the words of a command line into an Invocation, or into an error text for the usage
 * message. ParseArguments reads up to the command's name, looks the command up and hands the rest
 * to ReadCommandWords. Both walk the words through one Reader, which holds the position and writes
 * the command line's own options into the shared Invocation. The operand count is checked last,
 * once options and operands have been told apart. IsCommandLine is a separate, shallower look at
 * the first word or two.
 */
#include "cli/arguments.h"

#include <cmath>
#include <cstdlib>

#include "tilink/cable.h"

namespace cli {

namespace {

// A lone "--" is too short to count, and a single-dash word such as "-5" is no option either, so
// after the command it becomes an operand.
bool IsOption(const std::string& word) { return word.size() > 2 && word.compare(0, 2, "--") == 0; }

// -1 ... -4, -6 ... -9 and -u, as the full-screen program takes them.
std::optional<uint8_t> PortSwitch(const std::string& word) {
  if (word.size() != 2 || word[0] != '-') return std::nullopt;
  const uint8_t port = tilink::PortOfSwitch(word[1]);
  if (port == 0) return std::nullopt;
  return port;
}

std::optional<uint8_t> PortNumber(const std::string& text) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // For an empty text strtol leaves end at the terminating '\0', so emptiness needs its own test.
  // The range is tested before the casts below, where 257 would otherwise become port 1.
  if (text.empty() || *end != '\0' || n < 1 || n > 255) return std::nullopt;
  if (tilink::CableOfPort(static_cast<uint8_t>(n)).kind == tilink::CableKind::kNone) return std::nullopt;
  return static_cast<uint8_t>(n);
}

std::optional<double> Seconds(const std::string& text) {
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan", which isfinite refuses. 0 passes, since it means no time
  // limit.
  if (text.empty() || *end != '\0' || !std::isfinite(s) || s < 0) return std::nullopt;
  return s;
}

// Reads the words before the command and the options of the command line
// that stand among the command's words. Gives the error, empty when fine.
class Reader {
 public:
  // Keeps a view of the words and a reference to the invocation, so both must outlive the reader.
  Reader(std::span<const std::string> words, Invocation& invocation) : words_(words), inv_(invocation) {}

  bool AtEnd() const { return next_ >= words_.size(); }
  // Neither Peek nor Take checks the position: call them only while AtEnd() is false.
  const std::string& Peek() const { return words_[next_]; }
  const std::string& Take() { return words_[next_++]; }

  // True when the next word was an option of the command line (taken).
  bool TakeGlobal(std::string& error) {
    const std::string& word = Peek();
    if (word == "--quiet") {
      inv_.quiet = true;
    } else if (word == "--port" || word == "--device" || word == "--timeout" || word == "--model") {
      // A missing value returns true with the error set and nothing taken, so callers must test
      // the error as well as the result. The value is whatever word comes next: in "--device
      // --quiet" the path is "--quiet".
      if (next_ + 1 >= words_.size()) {
        error = word + " needs a value";
        return true;
      }
      SetValued(word, words_[next_ + 1], error);
      // An option with a value takes two steps, this one and the shared one below; --quiet takes
      // only the shared one.
      ++next_;
    } else {
      return false;
    }
    ++next_;
    return true;
  }

 private:
  void SetValued(const std::string& option, const std::string& value, std::string& error) {
    if (option == "--device") {
      inv_.device = value;
    } else if (option == "--model") {
      inv_.model = ti92::ModelChoiceOfOption(value);
      if (!inv_.model) error = "--model takes 92, 92p, v200, 89, 89t or auto, not " + value;
    } else if (option == "--timeout") {
      inv_.timeout = Seconds(value);
      if (!inv_.timeout) error = "--timeout takes a number of seconds, not " + value;
    } else {
      // A switch such as -1 fills the same field, so "-1 --port 2" ends up here too. The
      // assignment still runs, but the error set here ends the parse.
      if (inv_.port) error = "one port only";
      inv_.port = PortNumber(value);
      if (!inv_.port) error = "--port takes a port of quill.cfg (1 to 10), not " + value;
    }
  }

  std::span<const std::string> words_;
  Invocation& inv_;
  size_t next_ = 0;
};

const OptionUsage* FindOption(const CommandUsage& command, const std::string& name) {
  for (const OptionUsage& option : command.options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// The words after the command: its operands and options.
std::string ReadCommandWords(Reader& reader, Invocation& inv) {
  const CommandUsage& command = *inv.command;
  const std::string prefix = std::string(command.name) + ": ";
  bool operandsOnly = false;
  while (!reader.AtEnd()) {
    std::string error;
    // The order of these tests decides what a word means. After "--" even "--help" is an operand,
    // and the command's own options are looked up before the command line's, so they win where a
    // name is in both.
    if (!operandsOnly && reader.Peek() == "--") {
      reader.Take();
      operandsOnly = true;
    } else if (operandsOnly || !IsOption(reader.Peek())) {
      inv.operands.push_back(reader.Take());
    } else if (reader.Peek() == "--help") {
      reader.Take();
      // Reading goes on, so a bad option after --help is still an error. The operand count is not
      // checked for this request, which lets "get --help" pass without a NAME.
      inv.request = Request::kCommandHelp;
    } else if (const OptionUsage* option = FindOption(command, reader.Peek())) {
      const std::string name = reader.Take();
      if (option->value == nullptr) {
        inv.values[name] = "";
      } else if (reader.AtEnd()) {
        return prefix + name + " needs " + option->value;
      } else {
        // The next word is taken as it is, even when it starts with "--". An option given twice
        // keeps the last value.
        inv.values[name] = reader.Take();
      }
    } else if (!reader.TakeGlobal(error)) {
      // TakeGlobal took nothing, so Peek still gives the refused word.
      return prefix + "no option " + reader.Peek();
    } else if (!error.empty()) {
      return error;
    }
  }
  return "";
}

std::string CheckOperandCount(const Invocation& inv) {
  const CommandUsage& command = *inv.command;
  const size_t n = inv.operands.size();
  if (n >= command.minOperands && n <= command.maxOperands) return "";
  // An empty operands text gives, for instance, "ready takes nothing".
  const std::string operands = *command.operands ? command.operands : "nothing";
  return std::string(command.name) + " takes " + operands;
}

}  // namespace

std::span<const OptionUsage> GlobalOptions() {
  // Static, because the span returned only points at the array.
  static const OptionUsage kOptions[] = {
      {"--port", "N", "port N of quill.cfg: 1-4 two-wire, 5 parallel, 6-9 Graph Link, 10 USB"},
      {"--device", "PATH", "the cable on this device (a serial device, or /dev/parportN)"},
      {"--model", "M", "the calculator is a 92, 92p, v200, 89 or 89t; auto asks it (default: quill.cfg's)"},
      {"--quiet", nullptr, "says only errors on standard error"},
      {"--timeout", "S", "waits S seconds for the calculator (default 30, receive for ever; 0: for ever)"},
  };
  return kOptions;
}

std::string Invocation::Value(const std::string& option) const {
  const auto found = values.find(option);
  // "" comes back both for an option not given and for a switch that was; Has tells the two apart.
  return found == values.end() ? "" : found->second;
}

const CommandUsage* FindCommand(const std::string& name, std::span<const CommandUsage> commands) {
  for (const CommandUsage& command : commands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

Parsed ParseArguments(std::span<const std::string> words, std::span<const CommandUsage> commands) {
  Invocation inv;
  Reader reader(words, inv);
  std::string error;
  while (!reader.AtEnd() && error.empty()) {
    const std::string& word = reader.Peek();
    // Before the command these end the reading at once, and the words after them are not looked
    // at.
    if (word == "--help" || word == "--version") {
      inv.request = word == "--help" ? Request::kHelp : Request::kVersion;
      return {inv, ""};
    }
    if (const std::optional<uint8_t> port = PortSwitch(word)) {
      if (inv.port) return {std::nullopt, "one port only"};
      inv.port = port;
      reader.Take();
    } else if (!reader.TakeGlobal(error)) {
      break;
    }
  }
  if (!error.empty()) return {std::nullopt, error};
  if (reader.AtEnd()) return {std::nullopt, "no command given"};
  // The result points into `commands`, so the caller must keep that array alive as long as it uses
  // the invocation.
  inv.command = FindCommand(reader.Peek(), commands);
  if (inv.command == nullptr) {
    const bool option = reader.Peek().size() > 1 && reader.Peek()[0] == '-';
    return {std::nullopt, (option ? "no option " : "no command ") + reader.Peek()};
  }
  reader.Take();
  error = ReadCommandWords(reader, inv);
  if (error.empty() && inv.request == Request::kRun) error = CheckOperandCount(inv);
  if (!error.empty()) return {std::nullopt, error, inv.command};
  return {inv, ""};
}

bool IsCommandLine(std::span<const std::string> words, std::span<const CommandUsage> commands) {
  if (words.empty()) return false;
  // "-1 list" is judged by "list" and gives true. A lone "-1" is judged by itself and gives false,
  // as does "-1 -2 list", where the word looked at is "-2".
  const bool afterPort = PortSwitch(words[0]).has_value() && words.size() > 1;
  const std::string& word = afterPort ? words[1] : words[0];
  if (word == "--help" || word == "--version" || FindCommand(word, commands) != nullptr) return true;
  for (const OptionUsage& option : GlobalOptions()) {
    if (word == option.name) return true;
  }
  return false;
}

}  // namespace cli
