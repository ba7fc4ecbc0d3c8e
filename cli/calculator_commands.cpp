#include "cli/calculator_commands.h"

#include <algorithm>
#include <cstdio>

#include "cli/link_setup.h"
#include "cli/output_file.h"
#include "platform/utf8.h"
#include "ti92/backup_file.h"
#include "ti92/charset.h"
#include "ti92/type_letter.h"
#include "tilink/packets.h"
#include "transfer/calculator_requests.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"
#include "transfer/screen_picture.h"
#include "transfer/variable_file.h"

namespace cli {

namespace {

using Bytes = std::vector<uint8_t>;

tilink::Link& ResetLink(Run& run) {
  tilink::Link& link = run.link->link();
  link.Reset();
  return link;
}

ExitStatus Ready(Run& run) {
  tilink::Link& link = ResetLink(run);
  tilink::SendPacketHeader(link, link.ids().toCalculator, tilink::kCmdRdy, 0);
  const tilink::PacketHeader answer = tilink::ReadPacketHeader(link);
  if (link.stopped()) throw run.link->WhyStopped("ready");
  if (answer.command != tilink::kCmdAck) throw run.link->WhyStopped("ready");
  run.report.Finished("A calculator answers on " + run.link->PortLabel());
  return ExitStatus::kDone;
}

std::vector<transfer::CalculatorEntry> Variables(Run& run, tilink::Link& link) {
  std::vector<transfer::CalculatorEntry> entries;
  if (!transfer::ReadVariableList(link, entries)) throw run.link->WhyStopped("list");
  std::erase_if(entries, [](const transfer::CalculatorEntry& e) { return e.isFolder(); });
  for (transfer::CalculatorEntry& e : entries) {
    if (e.folder.empty()) e.folder = "main";
  }
  return entries;
}

// A JSON string of the name's UTF-8 form.
std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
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

std::string ListLine(const transfer::CalculatorEntry& e, bool json) {
  const std::string folder = ti92::ToUtf8(e.folder), name = ti92::ToUtf8(e.name);
  const std::string letter(1, ti92::TypeLetter(e.type));
  if (!json) return folder + "\t" + name + "\t" + letter + "\t" + std::to_string(e.size);
  return "{\"folder\":" + JsonString(folder) + ",\"name\":" + JsonString(name) + ",\"type\":\"" + letter +
         "\",\"size\":" + std::to_string(e.size) + "}";
}

ExitStatus List(Run& run) {
  tilink::Link& link = ResetLink(run);
  for (const transfer::CalculatorEntry& e : Variables(run, link)) run.Produced(ListLine(e, run.invocation.Has("--json")));
  return ExitStatus::kDone;
}

// "folder\name", or "name" in main, as the calculator's bytes.
std::pair<std::string, std::string> FolderAndName(const std::string& typed) {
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
  run.report.Started("getting " + shown, entry.size);
  transfer::FetchedVariable fetched;
  if (!transfer::GetVariable(link, entry.type, fullName, fetched)) throw run.link->WhyStopped(shown);
  if (!fetched.found) {
    run.report.Error(shown + ": the calculator has no such variable");
    return ExitStatus::kRefused;
  }
  const transfer::ReceivedName names = transfer::MakeVariableFileName(fullName, entry.type);
  const transfer::VarAnnouncement announced = transfer::ParseVarData(fetched.varData);
  const std::string fileName = written.Claim(names);
  WriteWholeFile(fileName, transfer::ReceivedVariableFileImage(names, entry.type, announced.variableSize,
                                                               fetched.dataAndChecksum));
  run.Produced(fileName);
  if (!fetched.checksumOk) {
    run.report.Error(shown + ": arrived damaged (checksum); stored as it came in " + fileName);
    return ExitStatus::kDamagedData;
  }
  run.report.Finished("got " + shown + " (" + GroupedNumber(entry.size) + " bytes) into " + fileName);
  return ExitStatus::kDone;
}

ExitStatus Get(Run& run) {
  tilink::Link& link = ResetLink(run);
  const std::vector<transfer::CalculatorEntry> entries = Variables(run, link);
  transfer::ReceiveFileNames written;
  ExitStatus status = ExitStatus::kDone;
  for (const std::string& typed : run.invocation.operands) {
    const std::pair<std::string, std::string> wanted = FolderAndName(typed);
    const auto found = std::find_if(entries.begin(), entries.end(), [&wanted](const transfer::CalculatorEntry& e) {
      return e.folder == wanted.first && e.name == wanted.second;
    });
    if (found == entries.end()) {
      run.report.Error(typed + ": the calculator has no such variable");
      status = Worse(status, ExitStatus::kRefused);
      continue;
    }
    status = Worse(status, GetOne(run, link, *found, written));
  }
  return status;
}

// The lowest SCREENnn.png not here yet; empty when all 99 are.
std::string NextScreenName() {
  for (int n = 1; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "SCREEN%02d.png", n);
    if (!NameTaken(name)) return name;
  }
  return "";
}

ExitStatus Screen(Run& run) {
  const std::vector<std::string>& operands = run.invocation.operands;
  const std::string name = operands.empty() ? NextScreenName() : operands[0];
  if (name.empty()) throw CommandFault{ExitStatus::kFileFault, "SCREEN01.png to SCREEN99.png are all taken: move some away"};
  tilink::Link& link = ResetLink(run);
  Bytes pixels;
  bool checksumOk = true;
  if (!transfer::CaptureScreen(link, pixels, checksumOk)) throw run.link->WhyStopped("screen");
  const Bytes png = transfer::EncodeScreenPng(pixels);
  if (png.empty()) throw CommandFault{ExitStatus::kFileFault, name + ": the PNG could not be made"};
  WriteWholeFile(name, png);
  run.Produced(name);
  if (!checksumOk) {
    run.report.Error(name + ": arrived damaged (checksum); stored as it came");
    return ExitStatus::kDamagedData;
  }
  if (!run.invocation.Has("--preview")) return ExitStatus::kDone;
  for (const std::u32string& row : transfer::BraillePreview(pixels)) {
    std::string line;
    for (const char32_t c : row) platform::AppendUtf8(line, c);
    run.Produced(line);
  }
  return ExitStatus::kDone;
}

ExitStatus Backup(Run& run) {
  const std::string& name = run.invocation.operands[0];
  tilink::Link& link = ResetLink(run);
  run.report.Started("receiving the backup", 0);
  ti92::Backup backup;
  const auto progress = [&run](size_t, size_t bytes) { run.report.Progress(bytes); };
  if (!transfer::ReceiveBackup(link, backup, progress)) throw run.link->WhyStopped("backup");
  WriteWholeFile(name, ti92::BuildBackupFile(backup));
  run.Produced(name);
  run.report.Finished("received the backup (" + GroupedNumber(backup.memory.size()) + " bytes, ROM " +
                      backup.romVersion + ") into " + name);
  return ExitStatus::kDone;
}

}  // namespace

Command ReadyCommand() {
  return {{"ready", "", "checks that a calculator answers", "Exit status 0 when a calculator answers, 2 when none does.\n",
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
           "a receive would name (prog1.92P; work.prog1.92P when the name is taken), named on standard output.\n",
           {}, 1, SIZE_MAX, true},
          Get};
}

Command ScreenCommand() {
  return {{"screen", "[FILE]", "saves the calculator's screen as a PNG",
           "The screen, 240x128, into FILE or the next free SCREENnn.png here, named on standard output.\n",
           {{"--preview", nullptr, "then prints the screen in braille characters, 16 lines"}}, 0, 1, true},
          Screen};
}

Command BackupCommand() {
  return {{"backup", "FILE", "receives the calculator's whole memory into FILE (.92B)",
           "Needs nobody at the calculator; FILE is named on standard output.\n", {}, 1, 1, true},
          Backup};
}

}  // namespace cli
