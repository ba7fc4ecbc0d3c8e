#include "shell/conversions.h"

#include <optional>
#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "platform/output_name.h"
#include "platform/utf8.h"
#include "kit/send_kind.h"
#include "selector/select_file.h"
#include "screens/text_sends.h"
#include "text/text_variable.h"
#include "text/text_image.h"
#include "ti92/charset.h"
#include "ti92/models.h"
#include "transfer/file_check.h"
#include "transfer/group_members.h"
#include "screens/receives.h"
#include "transfer/received_name.h"
#include "transfer/recorded_transfer.h"
#include "transfer/variable_file.h"

namespace shell {

namespace {

using Bytes = std::vector<uint8_t>;

using kit::SendKind;
constexpr uint8_t kTextType = 0x0B;
constexpr size_t kVariableNameMax = 8;  // the name field of a variable file
// A PC text gives at least one TI-92 byte for every four of its UTF-8.
static_assert(transfer::kPcTextFileLimit.most == 4 * text::kMaxTextLength);

// The conversion's last line: the status row's final line, which the main
// screen shows again until the next key.
void Report(std::string line) { kit::ShowFinal(std::move(line)); }

// A file checked against its own header and length as before a send; its
// bytes, or nothing when it cannot be read, is bigger than its kind can
// hold (seen before reading it) or is damaged (said on the line).
using FileChecker = transfer::FileCheck (*)(std::span<const uint8_t>, std::string_view);
std::optional<Bytes> ReadCheckedFile(const std::string& name, FileChecker check, transfer::FileLimit limit) {
  platform::ByteFile file;
  if (file.TryOpenForReading(name)) {
    Report(name + ": cannot be read; nothing written");
    return std::nullopt;
  }
  const std::string tooBig = transfer::SizeFault(name, file.Size(), limit);
  if (!tooBig.empty()) {
    kit::Tell(tooBig);
    Report(tooBig + "; nothing written");
    return std::nullopt;
  }
  Bytes bytes = transfer::ReadWholeFile(file);
  file.Close();
  const std::string fault = check ? check(bytes, name).fault : "";
  if (!fault.empty()) {
    Report(fault + "; nothing written");
    return std::nullopt;
  }
  return bytes;
}

void WriteWholeFile(const std::string& name, const Bytes& bytes) {
  platform::ByteFile file;
  file.Create(name);
  file.Write(bytes);
  file.Close();
}

// Whether the conversion may write these names: none is a directory, a FIFO
// or a device (said in a box), and the user lets it replace the files
// already there, which Convert did not write. Said on the line when not.
bool MayWrite(const std::vector<std::string>& names) {
  std::vector<std::string> existing;
  for (const std::string& name : names) {
    const platform::OutputName at = platform::LookAtOutputName(name);
    if (at.use == platform::OutputNameUse::kNotFile) {
      const std::string why = name + " is " + at.what + "; nothing written";
      kit::Tell(why);
      Report(why);
      return false;
    }
    if (at.use == platform::OutputNameUse::kFile) existing.push_back(name);
  }
  if (existing.empty()) return true;
  const std::string question = existing.size() == 1
                                   ? existing[0] + " exists. Replace it? (Y/N)"
                                   : existing[0] + " and " + std::to_string(existing.size() - 1) +
                                         (existing.size() == 2 ? " other file exist" : " other files exist") +
                                         ". Replace them? (Y/N)";
  if (kit::AskYes(question)) return true;
  Report(existing.size() == 1 ? existing[0] + " kept; nothing written" : "The files there kept; nothing written");
  return false;
}

// The file picked in the selector and its bytes; nothing after Esc or when
// the file cannot be used (said on the last line).
struct Picked {
  std::string name;
  Bytes bytes;
};
std::optional<Picked> PickFile(SendKind listing, FileChecker check, transfer::FileLimit limit) {
  std::string name = selector::SelectFile(listing);
  if (name.empty()) return std::nullopt;
  std::optional<Bytes> bytes = ReadCheckedFile(name, check, limit);
  if (!bytes) return std::nullopt;
  return Picked{name, std::move(*bytes)};
}

// Header warnings, kept to be named on the last line.
struct Warnings {
  std::vector<std::string> seen;
  transfer::WarningSink sink() {
    return [this](std::string_view w) { seen.emplace_back(w); };
  }
  std::string Remark() const {
    if (seen.empty()) return "";
    std::string remark = " (header warnings:";
    for (const std::string& w : seen) remark += " " + w;
    return remark + ")";
  }
};

struct NamedFile {
  std::string name;
  Bytes bytes;
};

// "Wrote 3 files: a.92P, b.92S, c.92T"; the status row shows as many
// names as it holds, then how many more.
std::string WroteLine(const std::vector<NamedFile>& files) {
  std::string line = "Wrote " + std::to_string(files.size()) + (files.size() == 1 ? " file" : " files");
  for (size_t k = 0; k < files.size(); ++k) line += (k == 0 ? ": " : ", ") + files[k].name;
  return line;
}

void WriteAll(const std::vector<NamedFile>& files, const std::string& from) {
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const NamedFile& f : files) names.push_back(f.name);
  if (!MayWrite(names)) return;
  for (const NamedFile& f : files) WriteWholeFile(f.name, f.bytes);
  Report(files.empty() ? from + " holds no variable; nothing written" : WroteLine(files));
}

// A name typed for a variable, as the calculator's bytes.
std::optional<std::string> Ti92Name(const std::string& typed) {
  const ti92::Ti92Text name = ti92::FromUtf8(typed);
  if (name.missing != 0) {
    Report(typed + ": has characters the TI-92 lacks; nothing written");
    return std::nullopt;
  }
  if (name.bytes.size() > kVariableNameMax) {
    Report(typed + ": too long for a variable (at most 8 characters); nothing written");
    return std::nullopt;
  }
  return name.bytes;
}

}  // namespace

void TextVariableToPcText() {
  std::optional<Picked> picked = PickFile(SendKind::kTextVariables, transfer::CheckVariableFile, transfer::kVariableFileLimit);
  if (!picked) return;
  Warnings warnings;
  const transfer::VariableFileContents var = transfer::ReadVariableFileImage(picked->bytes, warnings.sink());
  if (var.header.type != kTextType) {
    Report(picked->name + ": not a TEXT variable; nothing written");
    return;
  }
  // The block: 4 leading bytes, the variable, a 2-byte checksum.
  const std::span<const uint8_t> block(var.block);
  const std::span<const uint8_t> contents = block.size() >= 6 ? block.subspan(4, block.size() - 6) : block.first(0);
  const std::string text = text::PcTextOfTextVariable(contents);
  const std::string name = transfer::SafeFileBaseName(ti92::ToUtf8(var.header.name), 4) + ".txt";
  if (!MayWrite({name})) return;
  WriteWholeFile(name, Bytes(text.begin(), text.end()));
  Report("Wrote " + name + warnings.Remark());
}

void PcTextToTextVariable() {
  std::optional<Picked> picked = PickFile(SendKind::kText, nullptr, transfer::kPcTextFileLimit);
  if (!picked) return;
  const std::optional<std::string> asked = screens::AskVariableName(picked->name);
  if (!asked) return;
  const std::string& typed = *asked;
  const std::optional<std::string> name = Ti92Name(typed);
  if (!name) return;
  const text::PcTextImage image = text::BuildPcTextImage(picked->bytes);
  if (!image.fits) {
    Report(picked->name + ": too long for a TEXT variable (at most 65524 bytes); nothing written");
    return;
  }
  const std::string fileName = transfer::SafeFileBaseName(typed, 4) + ".92T";
  if (!MayWrite({fileName})) return;
  WriteWholeFile(fileName, transfer::VariableFileImage("main", *name, kTextType, text::DataBlockOf(image.image)));
  std::string line = "Wrote " + fileName;
  if (image.missing != 0) line += "; " + text::MissingCharactersLine(image.missing, ti92::Model::kTi92, "written");
  Report(line);
}

void GroupToVariableFiles() {
  std::optional<Picked> picked = PickFile(SendKind::kGroup, transfer::CheckGroupFile, transfer::kGroupFileLimit);
  if (!picked) return;
  Warnings warnings;
  const std::vector<transfer::GroupMember> members = transfer::ReadGroupMembers(picked->bytes, warnings.sink());
  // The model the file's name gives, as the command line's convert takes it.
  const ti92::Model model = ti92::ModelOfFileName(picked->name).value_or(ti92::Model::kTi92);
  std::vector<NamedFile> files;
  transfer::ReceiveFileNames written;
  for (const transfer::GroupMember& m : members) {
    // Named as a receive names the same variables sent from the calculator.
    const std::string fullName = m.folder.empty() ? m.name : m.folder + "\\" + m.name;
    const transfer::ReceivedName names = transfer::MakeVariableFileName(fullName, m.type, model);
    files.push_back({written.Claim(names), transfer::VariableFileImage(names.folder, names.name, m.type, m.block, model)});
  }
  WriteAll(files, picked->name + warnings.Remark());
}

void VariableFilesToGroup() {
  // The files marked in the selector, or the one under its bar.
  selector::SelectorPlace place;
  const std::vector<std::string> names = selector::SelectFiles(SendKind::kVariable, place);
  if (names.empty()) return;
  Warnings warnings;
  std::vector<transfer::GroupMember> members;
  for (const std::string& name : names) {
    std::optional<Bytes> bytes = ReadCheckedFile(name, transfer::CheckVariableFile, transfer::kVariableFileLimit);
    if (!bytes) return;
    transfer::VariableFileContents var = transfer::ReadVariableFileImage(*bytes, warnings.sink());
    members.push_back({var.header.folder, var.header.name, var.header.type, std::move(var.block)});
  }
  const std::optional<std::string> asked = screens::AskGroupName();
  if (!asked || asked->empty()) return;
  const std::string& groupName = *asked;
  const std::optional<Bytes> group = transfer::BuildGroupFile(members);
  if (!group) {
    Report("The variables chosen are too large for one group file (at most 65535 bytes); nothing written");
    return;
  }
  if (!MayWrite({groupName + ".92G"})) return;
  WriteWholeFile(groupName + ".92G", *group);
  Report("Wrote " + groupName + ".92G: " + std::to_string(members.size()) +
         (members.size() == 1 ? " variable" : " variables") + warnings.Remark());
}

void GroupedFileToVariableFiles() {
  std::optional<Picked> picked = PickFile(SendKind::kGrouped, transfer::CheckGroupedFile, transfer::kGroupedFileLimit);
  if (!picked) return;
  const transfer::RecordedTransfer recorded = transfer::ReadRecordedTransfer(picked->bytes);
  if (recorded.oversized) {
    Report("The TI-92 announced " + kit::GroupDigits(recorded.oversized->variableSize) + " bytes for " +
           ti92::ToUtf8(recorded.oversized->fullName) + "; a variable holds at most " +
           kit::GroupDigits(transfer::kVariableSizeMax));
    return;
  }
  std::vector<NamedFile> files;
  transfer::ReceiveFileNames written;
  for (const transfer::RecordedVariable& v : recorded.variables) {
    const transfer::ReceivedName names =
        transfer::MakeVariableFileName(v.var.fullName, v.var.type, recorded.model.value_or(ti92::Model::kTi92));
    files.push_back(
        {written.Claim(names), transfer::ReceivedVariableFileImage(names, v.var.type, v.var.variableSize, v.data)});
  }
  WriteAll(files, picked->name + (recorded.whole ? "" : " (it ends inside a record)"));
}

}  // namespace shell
