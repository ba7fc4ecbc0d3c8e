#include "cli/transfer_commands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/lines_report.h"
#include "cli/link_setup.h"
#include "cli/output_file.h"
#include "platform/byte_file.h"
#include "ti92/backup_file.h"
#include "ti92/type_letter.h"
#include "transfer/calculator_requests.h"
#include "transfer/file_check.h"
#include "transfer/receive_grouped.h"
#include "transfer/receive_individual.h"
#include "transfer/send_at_variable_file.h"
#include "transfer/send_group_file.h"
#include "transfer/send_grouped_file.h"
#include "transfer/send_variable_file.h"

namespace cli {

namespace {

std::optional<size_t> Count(const Run& run) {
  if (!run.invocation.Has("--count")) return std::nullopt;
  const std::string text = run.invocation.Value("--count");
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 1) throw CommandFault{ExitStatus::kUsage, "--count takes a number from 1, not " + text};
  return static_cast<size_t>(n);
}

ExitStatus Receive(Run& run) {
  const std::optional<size_t> count = Count(run);
  const bool grouped = run.invocation.Has("--grouped");
  const std::string groupedFile = run.invocation.Value("--grouped");
  tilink::Link& link = run.link->link();
  link.Reset();
  LinesReport report(run, "receiving", !grouped);
  // Once the count is in, the next variable the calculator offers stops
  // the receive: every one counted was acknowledged whole.
  bool counted = false;
  if (count) {
    report.onStart = [&](size_t started) {
      if (started <= *count) return;
      counted = true;
      link.cancel().Cancel(platform::CancelReason::kCaller);
    };
  }
  if (grouped) {
    transfer::ReceiveGroupedFile(link, groupedFile, report);
  } else {
    transfer::ReceiveIndividualFiles(link, report);
  }
  if (grouped && report.written() > 0) run.Produced(groupedFile);
  if (report.end() == transfer::TransferEnd::kStopped && !counted) {
    const CommandFault fault = run.link->WhyStopped("receive");
    run.report.Error(fault.message);
    return Worse(report.status(), fault.status);
  }
  return report.status();
}

using FileSend = void (*)(tilink::Link&, platform::ByteFile&, transfer::TransferReport&);

// The send a file's extension asks for; null for a backup or a text.
FileSend SendOfKind(const std::string& extension) {
  if (extension == ".92g") return transfer::SendGroupFile;
  if (extension == ".92_") return transfer::SendGroupedFile;
  if (extension == ".92@") return transfer::SendAtVariableFile;
  const std::string letters = ti92::TypeLetters();
  const bool variable = extension.size() == 4 && extension.compare(0, 3, ".92") == 0 &&
                        letters.find(static_cast<char>(std::toupper(extension[3]))) != std::string::npos;
  return variable && extension != ".92b" ? transfer::SendVariableFile : nullptr;
}

std::string LowerExtension(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// A backup put back: only with --restore, as it replaces the whole memory.
ExitStatus Restore(Run& run, tilink::Link& link, platform::ByteFile& file) {
  if (!run.invocation.Has("--restore")) {
    run.report.Error(file.name() + ": a backup replaces the calculator's memory; send it with --restore");
    return ExitStatus::kUsage;
  }
  const std::vector<uint8_t> image = transfer::ReadWholeFile(file);
  const ti92::BackupParse parsed = ti92::ParseBackupFile(image);
  if (!parsed.backup) {
    run.report.Error(file.name() + ": " + parsed.fault);
    return ExitStatus::kFileFault;
  }
  run.report.Started("restoring " + file.name(), parsed.backup->memory.size());
  const auto progress = [&run](size_t, size_t bytes) { run.report.Progress(bytes); };
  if (!transfer::SendBackup(link, *parsed.backup, progress)) throw run.link->WhyStopped(file.name());
  run.report.Finished("restored " + file.name());
  return ExitStatus::kDone;
}

ExitStatus SendOne(Run& run, tilink::Link& link, const std::string& name) {
  const std::string extension = LowerExtension(name);
  const FileSend send = SendOfKind(extension);
  if (!send && extension != ".92b") {
    run.report.Error(name + ": not a file the command line sends (texts: convert them to .92T first)");
    return ExitStatus::kUsage;
  }
  platform::ByteFile file;
  if (const platform::SystemError failed = file.TryOpenForReading(name)) {
    run.report.Error(name + ": " + std::strerror(failed.error));
    return ExitStatus::kFileFault;
  }
  link.Reset();
  if (!send) return Restore(run, link, file);
  LinesReport report(run, "sending", false);
  send(link, file, report);
  if (report.end() == transfer::TransferEnd::kStopped) throw run.link->WhyStopped(name);
  if (report.status() == ExitStatus::kDone) run.report.Finished("sent " + name);
  return report.status();
}

// Each file in turn; a refused or damaged one does not stop the others.
ExitStatus Send(Run& run) {
  tilink::Link& link = run.link->link();
  ExitStatus status = ExitStatus::kDone;
  for (const std::string& name : run.invocation.operands) status = Worse(status, SendOne(run, link, name));
  return status;
}

}  // namespace

Command SendCommand() {
  return {{"send", "FILE...", "sends files to the calculator",
           "Each FILE as its kind says: a variable file (.92P, .92S ...), a group (.92G), a grouped\n"
           "file (.92_), an '@' file (.92@), a backup (.92B, only with --restore). A refused or damaged\n"
           "file is said and the others still go; the status is the highest met.\n",
           {{"--restore", nullptr, "lets a backup replace the calculator's whole memory"}},
           1, SIZE_MAX, true},
          Send};
}

Command ReceiveCommand() {
  return {{"receive", "", "receives what the calculator's user sends",
           "Waits (for ever, unless --timeout says) until the calculator sends, then stores each\n"
           "variable here as the Recv menu does, named on standard output, until the calculator's\n"
           "end of transmission.\n",
           {{"--grouped", "FILE", "records the whole receive in the grouped file FILE (.92_) instead"},
            {"--count", "N", "stops after N variables"}},
           0, 0, true},
          Receive, std::chrono::milliseconds(0)};
}

}  // namespace cli
