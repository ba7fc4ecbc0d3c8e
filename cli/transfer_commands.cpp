/*
 * Runs the send and receive commands over the link that Run carries. Send goes through the files
 * and keeps the worst status; SendOne sorts a file by its extension, opens it, resets the link and
 * passes it to Restore, SendFlash, SendTextFile or the function SendOfKind picks. Receive hands
 * the link to one of two receive functions and lets a LinesReport gather the outcome. In a send, a
 * fault of one file comes back as a status, while a stopped link is thrown as a CommandFault and
 * ends the loop over the files.
 */
#include "cli/transfer_commands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/lines_report.h"
#include "cli/link_setup.h"
#include "cli/output_file.h"
#include "cli/text_send.h"
#include "cli/request_lines.h"
#include "platform/byte_file.h"
#include "ti92/backup_file.h"
#include "ti92/charset.h"
#include "ti92/flash_file.h"
#include "ti92/models.h"
#include "ti92/type_letter.h"
#include "transfer/calculator_requests.h"
#include "transfer/family_requests.h"
#include "transfer/file_check.h"
#include "transfer/receive_grouped.h"
#include "transfer/receive_individual.h"
#include "transfer/send_at_variable_file.h"
#include "transfer/send_group_file.h"
#include "transfer/send_grouped_file.h"
#include "transfer/send_variable_file.h"

namespace cli {

namespace {

// The value of --count, or nullopt without the option. strtol stops at the first character it
// cannot use, so anything left after the digits is refused: 12x fails on the x, and 0 and -3 fail
// on the range.
std::optional<size_t> Count(const Run& run) {
  if (!run.invocation.Has("--count")) return std::nullopt;
  const std::string text = run.invocation.Value("--count");
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 1) throw CommandFault{ExitStatus::kUsage, "--count takes a number from 1, not " + text};
  return static_cast<size_t>(n);
}

// Receives until the transfer ends or the count is reached, then takes the status from the report.
// A stop that the count caused is no fault and leaves that status as it is.
ExitStatus Receive(Run& run) {
  const std::optional<size_t> count = Count(run);
  const bool grouped = run.invocation.Has("--grouped");
  const std::string groupedFile = run.invocation.Value("--grouped");
  tilink::Link& link = run.link->link();
  link.Reset();
  LinesReport report = grouped ? LinesReport::ReceivingInto(run, groupedFile) : LinesReport::Receiving(run, true);
  // Once the count is in, the next variable the calculator offers stops
  // the receive: every one counted was acknowledged whole.
  bool counted = false;
  if (count) {
    report.onStart = [&](size_t started) {
      // With --count 2 the starts 1 and 2 return here and start 3 cancels. The lambda holds count,
      // counted and link by reference, so they must outlive the transfer call below.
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
  // Any other stop is reported here rather than thrown, so that the status gathered before it can
  // be weighed against the fault's own.
  if (report.end() == transfer::TransferEnd::kStopped && !counted) {
    const CommandFault fault = run.link->WhyStopped("receive");
    run.report.Error(fault.message);
    return Worse(report.status(), fault.status);
  }
  return report.status();
}

using FileSend = void (*)(tilink::Link&, platform::ByteFile&, transfer::TransferReport&);

// What a file's extension makes of it: ".92P", ".89P" and the like are
// variables of their model; a newer model's "K" a Flash application and
// "U" an operating system; the TI-92's "B" a backup.
enum class FileKind { kNone, kVariable, kGroup, kGrouped, kAtVariable, kBackup, kFlashApp, kOperatingSystem };

// Goes by the model first, then by the last character of the extension in upper case. extension()
// keeps the dot, so a size of 4 means three characters after it: .92g gives G and so a group. The
// fixed letters are tested before the model's type letters and win over them; a B on a newer model
// or a K on the TI-92 falls through to the type letters.
FileKind KindOfFile(const std::string& name) {
  const std::string extension = std::filesystem::path(name).extension().string();
  const std::optional<ti92::Model> model = ti92::ModelOfFileName(name);
  if (!model || extension.size() != 4) return FileKind::kNone;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[3])));
  const bool ti92 = *model == ti92::Model::kTi92;
  if (letter == 'G') return FileKind::kGroup;
  if (ti92 && letter == '_') return FileKind::kGrouped;
  if (ti92 && letter == '@') return FileKind::kAtVariable;
  if (ti92 && letter == 'B') return FileKind::kBackup;
  if (!ti92 && letter == 'K') return FileKind::kFlashApp;
  if (!ti92 && letter == 'U') return FileKind::kOperatingSystem;
  const bool variable = ti92::TypeLetters(*model).find(letter) != std::string::npos;
  return variable ? FileKind::kVariable : FileKind::kNone;
}

// Gives nullptr for kNone, kBackup, kFlashApp and kOperatingSystem. SendOne has to deal with those
// before it calls the result, as it does; a new kind needs either a case here or a branch there.
FileSend SendOfKind(FileKind kind) {
  switch (kind) {
    case FileKind::kVariable: return transfer::SendVariableFile;
    case FileKind::kGroup: return transfer::SendGroupFile;
    case FileKind::kGrouped: return transfer::SendGroupedFile;
    case FileKind::kAtVariable: return transfer::SendAtVariableFile;
    default: return nullptr;
  }
}

// " to the TI-89" after what went to a newer model; the TI-92's lines stay.
std::string ToWhom(const Run& run) {
  if (run.link->link().calculator == ti92::Model::kTi92) return "";
  return " to " + run.link->The();
}

// A backup put back: only with --restore, as it replaces the whole memory,
// and only on a model whose backup is a memory image.
ExitStatus Restore(Run& run, tilink::Link& link, platform::ByteFile& file) {
  if (!run.invocation.Has("--restore")) {
    run.report.Error(file.name() + ": a backup replaces the calculator's memory; send it with --restore");
    return ExitStatus::kUsage;
  }
  // The file is read and parsed before ChooseModel, which may probe the calculator, so a damaged
  // backup is refused without that exchange.
  const std::vector<uint8_t> image = transfer::ReadWholeFile(file);
  const ti92::BackupParse parsed = ti92::ParseBackupFile(image);
  if (!parsed.backup) {
    run.report.Error(file.name() + ": " + parsed.fault);
    return ExitStatus::kFileFault;
  }
  run.link->ChooseModel();
  // Has to follow ChooseModel: until then link.calculator need not be the model that answers.
  if (!ti92::FactsOf(link.calculator).memoryImage) {
    run.report.Error(file.name() + ": " + run.link->The() + " has no memory image; its backup is a group file (" +
                     ti92::GroupExtension(link.calculator) + "), sent as any group");
    return ExitStatus::kRefused;
  }
  RequestLines lines(run.report, "restoring " + file.name());
  // Thrown, not returned, so the files after this one are not tried.
  if (!transfer::SendBackup(link, *parsed.backup, lines)) throw run.link->WhyStopped(file.name());
  run.report.Finished("restored " + file.name());
  return ExitStatus::kDone;
}

// A Flash application, to a model that holds them.
ExitStatus SendFlash(Run& run, tilink::Link& link, platform::ByteFile& file) {
  // A file over the limit is not read. Its size fault is put where a parse fault would be, so both
  // leave through the one test below.
  const std::string tooBig = transfer::SizeFault(file.name(), file.Size(), transfer::kFlashFileLimit);
  const ti92::FlashParse parsed =
      tooBig.empty() ? ti92::ParseFlashFile(transfer::ReadWholeFile(file)) : ti92::FlashParse{std::nullopt, tooBig};
  if (!parsed.file) {
    run.report.Error(file.name() + ": not a Flash application: " + parsed.fault);
    return ExitStatus::kFileFault;
  }
  // The extension's letter said application, but the data type inside the file decides, so an
  // operating system under an application's name is refused too.
  if (parsed.file->dataType == ti92::kOsType) {
    run.report.Error(file.name() + ": an operating system; Quillon does not send operating systems");
    return ExitStatus::kUsage;
  }
  // Both tests below read link.calculator, so the model is settled first; the checks above need
  // just the file.
  run.link->ChooseModel();
  if (!ti92::FactsOf(link.calculator).flashApps) {
    run.report.Error(file.name() + ": " + run.link->The() + " takes no Flash applications");
    return ExitStatus::kRefused;
  }
  if (const std::string fault = ti92::DeviceTypeFault(*parsed.file, link.calculator); !fault.empty()) {
    run.report.Error(file.name() + ": " + fault);
    return ExitStatus::kRefused;
  }
  const size_t total = parsed.file->data.size();
  RequestLines lines(run.report, "sending " + ti92::ToUtf8(parsed.file->name));
  if (!transfer::SendFlashApp(link, *parsed.file, lines)) {
    throw run.link->WhyStopped(file.name());
  }
  run.report.Finished("sent " + file.name() + " (" + GroupedNumber(total) + " bytes)" + ToWhom(run));
  return ExitStatus::kDone;
}

// Sends one file and returns its status. Refusals that need just the name come first, before the
// file or the link is touched. Restore and SendFlash call ChooseModel themselves, after their own
// checks of the file; the remaining kinds and texts rely on the call made here.
ExitStatus SendOne(Run& run, tilink::Link& link, const std::string& name) {
  const FileKind kind = KindOfFile(name);
  const bool text = IsTextFile(name);
  if (kind == FileKind::kNone && !text) {
    run.report.Error(name + ": not a file the command line sends");
    return ExitStatus::kUsage;
  }
  if (kind == FileKind::kOperatingSystem) {
    run.report.Error(name + ": an operating system; Quillon does not send operating systems");
    return ExitStatus::kUsage;
  }
  platform::ByteFile file;
  if (const platform::SystemError failed = file.TryOpenForReading(name)) {
    run.report.Error(name + ": " + std::strerror(failed.error));
    return ExitStatus::kFileFault;
  }
  // Comes after the open, so a file that cannot be opened leaves the link alone.
  link.Reset();
  if (kind == FileKind::kBackup) return Restore(run, link, file);
  if (kind == FileKind::kFlashApp) return SendFlash(run, link, file);
  run.link->ChooseModel();
  LinesReport report = LinesReport::Sending(run, name);
  if (!text) {
    SendOfKind(kind)(link, file, report);
  } else if (const ExitStatus named = SendTextFile(run, link, file, report); named != ExitStatus::kDone) {
    return named;
  }
  // kDone from SendTextFile does not yet mean that the text arrived, so the report is asked here
  // for texts and variable files alike.
  if (report.end() == transfer::TransferEnd::kStopped) throw run.link->WhyStopped(name);
  if (report.status() == ExitStatus::kDone) run.report.Finished("sent " + name + ToWhom(run));
  return report.status();
}

// Each file in turn; a refused or damaged one does not stop the others.
ExitStatus Send(Run& run) {
  tilink::Link& link = run.link->link();
  const std::vector<std::string>& files = run.invocation.operands;
  // Checked over the whole list before the first send, so the command fails with nothing sent.
  // Files that are not texts do not count: --name with a.txt and b.92p passes.
  if (run.invocation.Has("--name") && std::count_if(files.begin(), files.end(), IsTextFile) > 1) {
    throw CommandFault{ExitStatus::kUsage, "--name names the variable of one text; send the texts one by one"};
  }
  ExitStatus status = ExitStatus::kDone;
  for (const std::string& name : run.invocation.operands) status = Worse(status, SendOne(run, link, name));
  return status;
}

}  // namespace

Command SendCommand() {
  // The kinds this help text lists are the ones KindOfFile and IsTextFile tell apart; a change
  // there has to be followed here.
  return {{"send", "FILE...", "sends files to the calculator",
           "Each FILE as its kind says: a variable file of any model (.92P, .9XS, .89P ...), a group\n"
           "(.92G, .89G ...), a grouped file (.92_), an '@' file (.92@), a TI-92 backup (.92B, only\n"
           "with --restore), a Flash application (.9XK, .V2K, .89K); an operating system (.89U ...)\n"
           "is refused. A text (.TXT, or .48 for an HP-48 text) goes as a TEXT variable named by\n"
           "--name or by the file's name. A refused or damaged file is said and the others still go;\n"
           "the status is the highest met.\n",
           {{"--restore", nullptr, "lets a backup replace the calculator's whole memory"},
            {"--name", "NAME", "the TEXT variable's name for a text (default: the file's name)"}},
           1, SIZE_MAX, true},
          Send};
}

Command ReceiveCommand() {
  // The zero milliseconds at the end are LinkSetup's value for a wait without limit, which the
  // help text promises.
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
