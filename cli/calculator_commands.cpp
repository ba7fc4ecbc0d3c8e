/*
 * Runs the commands ready, list, get, screen and backup against a calculator on the link. The
 * functions at the end pair each command's grammar with the function that carries it out. Such a
 * function resets the link, makes its transfer, writes a file where there is one and only then
 * names the result on standard output. A transfer that stops is thrown and ends the command, while
 * a missing or damaged variable in get is reported and shows in the exit status. The link's
 * calculator field decides type letters, file names, screen size and the form of the backup, so it
 * is read only after ResetLink.
 */
#include "cli/calculator_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "cli/link_setup.h"
#include "cli/output_file.h"
#include "cli/request_lines.h"
#include "platform/output_name.h"
#include "platform/utf8.h"
#include "text/variable_name.h"
#include "ti92/backup_file.h"
#include "ti92/charset.h"
#include "ti92/models.h"
#include "ti92/type_letter.h"
#include "transfer/calculator_requests.h"
#include "transfer/family_requests.h"
#include "transfer/group_members.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"
#include "transfer/screen_picture.h"
#include "transfer/variable_file.h"

namespace cli {

namespace {

using Bytes = std::vector<uint8_t>;

// The link reset, talking to the model chosen or found.
tilink::Link& ResetLink(Run& run) {
  // run.link is used unchecked. It is there for commands that talk to the calculator, which is why
  // the grammars at the end set usesLink.
  tilink::Link& link = run.link->link();
  link.Reset();
  run.link->ChooseModel();
  return link;
}

// The model that answered is named on standard output ("TI-89"): the one
// found, or the one chosen, as far as the answer's machine id tells.
ExitStatus Ready(Run& run) {
  tilink::Link& link = ResetLink(run);
  // Copied before FollowCalculatorId, which may change link.calculator to suit the answer. The
  // comparison below needs the earlier model to notice that another one answered.
  const ti92::Model chosen = link.calculator;
  RequestLines lines(run.report, "ready");
  const std::optional<uint8_t> answered = transfer::CalculatorAnswers(link, lines);
  if (!answered) throw run.link->WhyStopped("ready");
  transfer::FollowCalculatorId(link, *answered);
  // Read after the id was followed, so the name printed is that of the model that answered, as far
  // as its id tells, and not that of the model chosen.
  const char* name = ti92::FactsOf(link.calculator).name;
  if (link.calculator != chosen) {
    run.report.Warning(std::string("--model chose the ") + ti92::FactsOf(chosen).name + ", but a " + name + " answered");
  }
  run.Produced(name);
  run.report.Finished("A " + std::string(name) + " answers on " + run.link->PortLabel());
  return ExitStatus::kDone;
}

// The calculator's variables, for `command` (list, or get, which looks its
// names up there first): a stop is said under the command the user typed.
std::vector<transfer::CalculatorEntry> Variables(Run& run, tilink::Link& link, const char* command) {
  std::vector<transfer::CalculatorEntry> entries;
  RequestLines lines(run.report, "reading the variable list");
  if (!transfer::ReadVariableList(link, entries, lines)) throw run.link->WhyStopped(command);
  // Folder entries go, as both callers deal in variables only. Flash applications stay: list shows
  // them and get refuses them by name.
  std::erase_if(entries, [](const transfer::CalculatorEntry& e) { return e.isFolder(); });
  for (transfer::CalculatorEntry& e : entries) {
    // An entry without a folder gets the same "main" that FolderAndName gives to a bare name.
    // Without this, "get prog1" would not match such an entry.
    if (e.folder.empty()) e.folder = "main";
  }
  return entries;
}

// A JSON string of the name's UTF-8 form.
std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass the test for
    // control characters below. As unsigned it is copied through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string ListLine(const transfer::CalculatorEntry& e, ti92::Model model, bool json) {
  const std::string folder = ti92::ToUtf8(e.folder), name = ti92::ToUtf8(e.name);
  // A Flash application's letter is that of its files (".89K").
  const std::string letter(1, e.type == ti92::kFlashAppType ? 'K' : ti92::TypeLetter(model, e.type));
  // A program prog1 of 120 bytes in main gives "main", "prog1", "P" and "120" with tabs between
  // them. The names are converted here because the entries hold them in the calculator's character
  // set.
  if (!json) return folder + "\t" + name + "\t" + letter + "\t" + std::to_string(e.size);
  return "{\"folder\":" + JsonString(folder) + ",\"name\":" + JsonString(name) + ",\"type\":\"" + letter +
         "\",\"size\":" + std::to_string(e.size) + "}";
}

ExitStatus List(Run& run) {
  tilink::Link& link = ResetLink(run);
  // The whole list is read before the first line is printed, so a transfer that stops leaves no
  // partial list on standard output. A calculator without variables prints nothing and still gives
  // kDone.
  for (const transfer::CalculatorEntry& e : Variables(run, link, "list")) run.Produced(ListLine(e, link.calculator, run.invocation.Has("--json")));
  return ExitStatus::kDone;
}

// "folder\name", or "name" in main, as the calculator's bytes.
std::pair<std::string, std::string> FolderAndName(const std::string& typed) {
  // Converted first, so that the parts can be compared byte for byte with the entries of the
  // variable list. "work\prog1" gives "work" and "prog1"; "prog1" gives "main" and "prog1".
  const std::string bytes = ti92::FromUtf8(typed).bytes;
  const size_t slash = bytes.rfind('\\');
  if (slash == std::string::npos) return {"main", bytes};
  return {bytes.substr(0, slash), bytes.substr(slash + 1)};
}

// One variable into the file a receive would have stored it in.
ExitStatus GetOne(Run& run, tilink::Link& link, const transfer::CalculatorEntry& entry,
                  transfer::ReceiveFileNames& written) {
  const std::string fullName = entry.folder + "\\" + entry.name;
  const std::string shown = ti92::ToUtf8(fullName);
  RequestLines lines(run.report, "getting " + shown);
  transfer::FetchedVariable fetched;
  if (!transfer::GetVariable(link, entry.type, fullName, fetched, lines)) throw run.link->WhyStopped(shown);
  // The variable was in the list read earlier, but the answer to this request is what counts.
  // Returning here, before Claim, means that a variable not found takes up no file name.
  if (!fetched.found) {
    run.report.Error(shown + ": the calculator has no such variable");
    return ExitStatus::kRefused;
  }
  const transfer::ReceivedName names = transfer::MakeVariableFileName(fullName, entry.type, link.calculator);
  const transfer::VarAnnouncement announced = transfer::ParseVarData(fetched.varData);
  // `written` is shared by the whole get command, so that variables of one name from different
  // folders do not claim the same file: the second prog1 can become work.prog1.92P.
  const std::string fileName = written.Claim(names);
  WriteWholeFile(fileName, transfer::ReceivedVariableFileImage(names, entry.type, announced.variableSize,
                                                               fetched.dataAndChecksum));
  run.Produced(fileName);
  // Damaged data is kept: the file is already written and named by now, and only the message and
  // the status tell of the damage.
  if (!fetched.checksumOk) {
    run.report.Error(shown + ": arrived damaged (checksum); stored as it came in " + fileName);
    return ExitStatus::kDamagedData;
  }
  run.report.Finished("got " + shown + " (" + GroupedNumber(entry.size) + " bytes) into " + fileName);
  return ExitStatus::kDone;
}

ExitStatus Get(Run& run) {
  // A name no calculator can hold is the user's slip: nothing goes for any.
  for (const std::string& typed : run.invocation.operands) {
    if (const char* fault = text::FullNameFault(typed))
      throw CommandFault{ExitStatus::kUsage, "\"" + typed + "\" is no variable name (" + fault + ")"};
  }
  tilink::Link& link = ResetLink(run);
  // Read once for all names. Each name is then matched exactly, upper and lower case included, and
  // the entry found supplies the type that GetVariable needs.
  const std::vector<transfer::CalculatorEntry> entries = Variables(run, link, "get");
  transfer::ReceiveFileNames written;
  ExitStatus status = ExitStatus::kDone;
  for (const std::string& typed : run.invocation.operands) {
    const std::pair<std::string, std::string> wanted = FolderAndName(typed);
    const auto found = std::find_if(entries.begin(), entries.end(), [&wanted](const transfer::CalculatorEntry& e) {
      return e.folder == wanted.first && e.name == wanted.second;
    });
    if (found == entries.end()) {
      run.report.Error(typed + ": the calculator has no such variable");
      // One name's failure does not stop the others. Worse carries the graver status along, so a
      // later success cannot hide an earlier refusal.
      status = Worse(status, ExitStatus::kRefused);
      continue;
    }
    if (found->type == ti92::kFlashAppType) {
      run.report.Error(typed + ": a Flash application; get fetches variables only");
      status = Worse(status, ExitStatus::kUsage);
      continue;
    }
    status = Worse(status, GetOne(run, link, *found, written));
  }
  return status;
}

// The lowest SCREENnn.png not here yet; empty when all 99 are.
std::string NextScreenName() {
  // Gaps are filled: with SCREEN01.png and SCREEN03.png here, the result is SCREEN02.png.
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "SCREEN%02d.png", n);
    if (!NameTaken(name)) return name;
  }
  return "";
}

ExitStatus Screen(Run& run) {
  const std::vector<std::string>& operands = run.invocation.operands;
  // The name is settled before the link is reset, so with all 99 names taken the command ends
  // without asking the calculator for anything.
  const std::string name = operands.empty() ? NextScreenName() : operands[0];
  if (name.empty()) throw CommandFault{ExitStatus::kFileFault, "SCREEN01.png to SCREEN99.png are all taken: move some away"};
  tilink::Link& link = ResetLink(run);
  Bytes pixels;
  bool checksumOk = true;
  RequestLines lines(run.report, "receiving the screen");
  if (!transfer::CaptureScreen(link, pixels, checksumOk, lines)) throw run.link->WhyStopped("screen");
  // The picture and the preview are of the part of the screen memory the model shows.
  const ti92::ModelFacts& model = ti92::FactsOf(link.calculator);
  // The picture and its width and height must belong to the same model: VisibleScreen cuts the
  // memory received to what the model shows, and the encoder and the preview are given that
  // model's size.
  const Bytes visible = ti92::VisibleScreen(pixels, link.calculator);
  const Bytes png = transfer::EncodeScreenPng(visible, model.screenWidth, model.screenHeight);
  // Tested before the write, so a failed encoding leaves no empty file behind.
  if (png.empty()) throw CommandFault{ExitStatus::kFileFault, name + ": the PNG could not be made"};
  WriteWholeFile(name, png);
  run.Produced(name);
  // A damaged screen is stored and named like a good one, but the return here skips the preview.
  if (!checksumOk) {
    run.report.Error(name + ": arrived damaged (checksum); stored as it came");
    return ExitStatus::kDamagedData;
  }
  run.report.Finished("received the screen into " + name);
  if (!run.invocation.Has("--preview")) return ExitStatus::kDone;
  // The rows follow the file's name on standard output, so a script can take the first line as the
  // name.
  for (const std::u32string& row : transfer::BraillePreview(visible, model.screenWidth, model.screenHeight)) {
    std::string line;
    for (const char32_t c : row) platform::AppendUtf8(line, c);
    run.Produced(line);
  }
  return ExitStatus::kDone;
}

// A name that takes no file is found before the calculator is asked.
void CheckOutputName(const std::string& name) {
  const platform::OutputName there = platform::LookAtOutputName(name);
  // Only a name held by something other than a file is refused; an existing file passes this
  // check.
  if (there.use == platform::OutputNameUse::kNotFile) {
    throw CommandFault{ExitStatus::kFileFault, name + ": " + there.what + " is there, not a file"};
  }
}

// The name of a newer model's backup: FILE, with the model's group
// extension in place of a TI-92 backup's (all.92B: all.89G).
std::string GroupBackupName(const std::string& name, ti92::Model model) {
  const std::filesystem::path path(name);
  std::string extension = path.extension().string();
  // Lower case makes ".92B" and ".92b" count alike. tolower needs the unsigned value, as a
  // negative char is outside what it accepts.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only the last extension counts: for a TI-89 "my.all.92B" becomes "my.all.89G", while "all.zip"
  // or a name without an extension stays as typed.
  if (extension != ".92b") return name;
  return std::filesystem::path(path).replace_extension(ti92::GroupExtension(model)).string();
}

// The newer models keep no memory image: their backup is every variable
// in one group file of the model.
ExitStatus GroupBackup(Run& run, tilink::Link& link, const std::string& given) {
  const std::string name = GroupBackupName(given, link.calculator);
  // Checks the name that will be written, which may differ from the one typed. It depends on the
  // model, so the check has to wait until after ResetLink.
  CheckOutputName(name);
  std::vector<transfer::GroupMember> members;
  RequestLines lines(run.report, "receiving the variables of " + run.link->The());
  if (!transfer::ReceiveAllVariables(link, members, lines)) throw run.link->WhyStopped("backup");
  const std::optional<Bytes> group = transfer::BuildGroupFile(members, link.calculator);
  // The group is built in memory before the file is touched, so variables too big for it leave an
  // existing file of that name as it was.
  if (!group) {
    throw CommandFault{ExitStatus::kFileFault,
                       "the variables of " + run.link->The() + " are too big for one group file: nothing was written"};
  }
  WriteWholeFile(name, *group);
  run.Produced(name);
  run.report.Finished(transfer::GroupBackupLine(link.calculator, members.size(), name));
  return ExitStatus::kDone;
}

ExitStatus Backup(Run& run) {
  // The grammar asks for exactly one operand, so there is one to read here.
  const std::string& name = run.invocation.operands[0];
  tilink::Link& link = ResetLink(run);
  // The model decides the form of the backup, so this comes after ResetLink and before the name
  // check, which GroupBackup makes for its own name.
  if (!ti92::FactsOf(link.calculator).memoryImage) return GroupBackup(run, link, name);
  CheckOutputName(name);
  ti92::Backup backup;
  RequestLines lines(run.report, "receiving the backup");
  const transfer::BackupReceipt receipt = transfer::ReceiveBackup(link, backup, lines);
  // Tested before the receipt itself, so damage gets its own message and status instead of being
  // said as a stopped transfer. Unlike get and screen, a damaged backup is not stored.
  if (!receipt.damage.empty())
    throw CommandFault{ExitStatus::kDamagedData, "backup: arrived damaged (" + receipt.damage + "); nothing was written"};
  if (!receipt) throw run.link->WhyStopped("backup");
  WriteWholeFile(name, ti92::BuildBackupFile(backup));
  run.Produced(name);
  run.report.Finished("received the backup (" + GroupedNumber(backup.memory.size()) + " bytes, ROM " +
                      ti92::ToUtf8(backup.romVersion) + ") into " + name);
  return ExitStatus::kDone;
}

}  // namespace

Command ReadyCommand() {
  // After the options come the fewest and the most operands, then usesLink. The wait is not given
  // in any of these commands, so they keep the default of 30 seconds.
  return {{"ready", "", "checks that a calculator answers and names its model",
           "Names the model that answers on standard output (\"TI-89\"). Exit status 0 when a\n"
           "calculator answers, 2 when none does.\n",
           {}, 0, 0, true},
          Ready};
}

Command ListCommand() {
  return {{"list", "", "lists the calculator's variables",
           "One variable a line: folder, name, type letter and size in bytes, separated by tabs.\n",
           {{"--json", nullptr, "one JSON object a line: {\"folder\", \"name\", \"type\", \"size\"}"}}, 0, 0, true},
          List};
}

Command GetCommand() {
  return {{"get", "NAME...", "gets variables by name, with nobody at the calculator",
           "Each NAME is folder\\name, or name for a variable of main. Each is stored here in the file\n"
           "a receive would name (prog1.92P; work.prog1.92P when the name is taken), named on standard output.\n"
           "A NAME no variable can have is a usage error (exit status 1) before anything is asked.\n",
           {}, 1, SIZE_MAX, true},
          Get};
}

Command ScreenCommand() {
  return {{"screen", "[FILE]", "saves the calculator's screen as a PNG",
           "The screen, 240x128 (160x100 on a TI-89), into FILE or the next free SCREENnn.png here, named on standard output.\n",
           {{"--preview", nullptr, "then prints the screen in braille characters, 16 lines (13 on a TI-89)"}}, 0, 1, true},
          Screen};
}

Command BackupCommand() {
  return {{"backup", "FILE", "receives the calculator's whole memory into FILE (.92B)",
           "Needs nobody at the calculator; FILE is named on standard output. The TI-92 Plus, the\n"
           "Voyage 200 and the TI-89 keep no memory image: their backup is every variable in one\n"
           "group file (FILE, or for a FILE ending in .92B the same name ending in .9XG, .V2G, .89G).\n",
           {}, 1, 1, true},
          Backup};
}

}  // namespace cli
