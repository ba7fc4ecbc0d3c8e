/*
 * Converts files between variable files, groups, recorded transfers and PC texts without a
 * calculator. Convert picks the conversion from the input name's extension, or from --group alone
 * when that is given. Each conversion reads and checks its input whole, builds its outputs in
 * memory and hands them to WriteOutputs together, so a fault found while reading leaves nothing
 * written. Faults are thrown as CommandFault with their exit status; a recording cut short is the
 * exception, reported after its variables are stored.
 */
#include "cli/convert_command.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "cli/output_file.h"
#include "cli/text_send.h"
#include "platform/byte_file.h"
#include "text/text_variable.h"
#include "ti92/charset.h"
#include "ti92/models.h"
#include "ti92/type_letter.h"
#include "transfer/file_check.h"
#include "transfer/group_members.h"
#include "transfer/received_name.h"
#include "transfer/recorded_transfer.h"
#include "transfer/variable_file.h"

namespace cli {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
// The type byte of a TEXT variable: put into the files made from texts, and required of a file
// before it is turned into one.
constexpr uint8_t kTextType = 0x0B;

// kGroup and kGrouped differ: the first is a group file with a list of members, the second a
// recorded transfer. kVariable is a variable file of a type other than TEXT.
enum class Kind { kText, kTextVariable, kGroup, kGrouped, kVariable, kOther };

// The files of every model of the family (".89T", ".9XG"); the grouped
// file is the TI-92's only.
Kind KindOf(const std::string& name) {
  std::string extension = fs::path(name).extension().string();
  // Upper case makes the comparisons below ignore case: "prog.92p" is judged as ".92P". The lambda
  // takes unsigned char because toupper is undefined for negative values, which a plain char above
  // 127 may be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (extension == ".TXT") return Kind::kText;
  const std::optional<ti92::Model> model = ti92::ModelOfFileName(name);
  // The length test guarantees that extension[3] exists: ".92P" has its type letter there, while
  // ".92" has only three characters and is kOther.
  if (!model || extension.size() != 4) return Kind::kOther;
  const char letter = extension[3];
  if (letter == 'T') return Kind::kTextVariable;
  if (letter == 'G') return Kind::kGroup;
  if (letter == '_') return *model == ti92::Model::kTi92 ? Kind::kGrouped : Kind::kOther;
  // T, G and _ were settled above, so they never reach this lookup; any other letter must be one
  // the model has a type for.
  return ti92::TypeLetters(*model).find(letter) != std::string::npos ? Kind::kVariable : Kind::kOther;
}

// The model whose files a name's extension makes (".89G": the TI-89's).
ti92::Model ModelOfName(const std::string& name) {
  return ti92::ModelOfFileName(name).value_or(ti92::Model::kTi92);
}

using FileChecker = transfer::FileCheck (*)(std::span<const uint8_t>, std::string_view);

// The whole file, checked as before a send when `check` is given; one
// bigger than its kind can hold is refused before it is read.
Bytes ReadInput(const std::string& name, FileChecker check, transfer::FileLimit limit) {
  platform::ByteFile file;
  if (const platform::SystemError failed = file.TryOpenForReading(name)) {
    throw CommandFault{ExitStatus::kFileFault, name + ": " + std::strerror(failed.error)};
  }
  // Nothing is read until the size has passed, so an oversized file costs no memory. The limit
  // depends on the kind and is chosen by the caller.
  const std::string tooBig = transfer::SizeFault(name, file.Size(), limit);
  if (!tooBig.empty()) throw CommandFault{ExitStatus::kFileFault, tooBig};
  Bytes bytes = transfer::ReadWholeFile(file);
  file.Close();
  // A null `check` is for plain texts, which have only a size limit; otherwise an empty fault
  // means the file passed.
  const std::string fault = check ? check(bytes, name).fault : "";
  if (!fault.empty()) throw CommandFault{ExitStatus::kFileFault, fault};
  return bytes;
}

// The sink copies the file name but holds `run` by reference, so it must not be used after the run
// has ended.
transfer::WarningSink WarnAbout(Run& run, const std::string& file) {
  return [&run, file](std::string_view warning) { run.report.Warning(file + ": " + std::string(warning)); };
}

// One file still to be written, kept in memory until all the outputs of the conversion are ready.
struct Output {
  std::string name;
  Bytes bytes;
};

// Writes every output, or none when one of them would replace a file
// and --force was not given.
void WriteOutputs(Run& run, const std::vector<Output>& outputs) {
  if (!run.invocation.Has("--force")) {
    // Every name is tested before the first write: with three outputs and only the last one taken,
    // the first two are not written either.
    for (const Output& output : outputs) {
      if (NameTaken(output.name)) throw CommandFault{ExitStatus::kFileFault, output.name + " exists; --force replaces it"};
    }
  }
  for (const Output& output : outputs) {
    WriteWholeFile(output.name, output.bytes);
    // Announced only after its write has returned, so standard output never names a file whose
    // write threw.
    run.Produced(output.name);
  }
}

// OUTPUT is the second operand: "convert a.92T b.txt" gives b.txt, "convert a.92T" gives the
// fallback. Only the two TEXT conversions call this, as they make a single file.
std::string OutputOr(Run& run, const std::string& fallback) {
  const std::vector<std::string>& operands = run.invocation.operands;
  return operands.size() > 1 ? operands[1] : fallback;
}

void TextToTextVariable(Run& run, const std::string& input) {
  // The name is settled before the input is opened, so a bad name ends as a usage error even when
  // the file cannot be read.
  const TextName named = TextVariableName(run, input, ti92::Model::kTi92);
  if (!named.fault.empty()) throw CommandFault{ExitStatus::kUsage, named.fault};
  const std::string& name = named.bytes;
  const text::PcTextImage image = text::BuildPcTextImage(ReadInput(input, nullptr, transfer::kPcTextFileLimit));
  if (!image.fits) throw CommandFault{ExitStatus::kFileFault, input + ": too long for a TEXT variable (at most 65524 bytes)"};
  // The name is in the calculator's own character set. It becomes UTF-8 for the file on the PC,
  // but goes unchanged into the variable file below.
  const std::string output = OutputOr(run, transfer::SafeFileBaseName(ti92::ToUtf8(name), 4) + ".92T");
  WriteOutputs(run, {{output, transfer::VariableFileImage("main", name, kTextType, text::DataBlockOf(image.image))}});
  // Characters the calculator lacks do not fail the conversion: the file is already written, and
  // the status stays kDone.
  if (image.missing != 0) run.report.Warning(input + ": " + text::MissingCharactersLine(image.missing, ti92::Model::kTi92, "written"));
}

void TextVariableToText(Run& run, const std::string& input) {
  const Bytes bytes = ReadInput(input, transfer::CheckVariableFile, transfer::kVariableFileLimit);
  const transfer::VariableFileContents var = transfer::ReadVariableFileImage(bytes, WarnAbout(run, input));
  if (var.header.type != kTextType) throw CommandFault{ExitStatus::kFileFault, input + ": not a TEXT variable"};
  // The block: 4 leading bytes, the variable, a 2-byte checksum.
  const std::span<const uint8_t> block(var.block);
  // A block of 20 bytes gives the 14 from offset 4 to 17. The size is tested first because the
  // subtraction is unsigned: with fewer than 6 bytes it would wrap to a huge length, so such a
  // block counts as empty contents.
  const std::span<const uint8_t> contents = block.size() >= 6 ? block.subspan(4, block.size() - 6) : block.first(0);
  const std::string text = text::PcTextOfTextVariable(contents);
  const std::string output = OutputOr(run, transfer::SafeFileBaseName(ti92::ToUtf8(var.header.name), 4) + ".txt");
  WriteOutputs(run, {{output, Bytes(text.begin(), text.end())}});
}

void GroupToVariableFiles(Run& run, const std::string& input) {
  const Bytes bytes = ReadInput(input, transfer::CheckGroupFile, transfer::kGroupFileLimit);
  std::vector<Output> outputs;
  // One object serves the whole loop, so all the names of the group are claimed from the same
  // record.
  transfer::ReceiveFileNames written;
  for (const transfer::GroupMember& m : transfer::ReadGroupMembers(bytes, WarnAbout(run, input))) {
    // Named as a receive names the same variables sent from the calculator.
    const std::string fullName = m.folder.empty() ? m.name : m.folder + "\\" + m.name;
    // A member "prog" in folder "main" is passed as main\prog, one without a folder as its bare
    // name. The model comes from the group file's extension, since the members are not asked for
    // one.
    const transfer::ReceivedName names = transfer::MakeVariableFileName(fullName, m.type, ModelOfName(input));
    outputs.push_back(
        {written.Claim(names), transfer::VariableFileImage(names.folder, names.name, m.type, m.block, names.model)});
  }
  WriteOutputs(run, outputs);
}

// A grouped file cut short still gives the variables recorded whole.
ExitStatus GroupedFileToVariableFiles(Run& run, const std::string& input) {
  const transfer::RecordedTransfer recorded = transfer::ReadRecordedTransfer(ReadInput(input, transfer::CheckGroupedFile, transfer::kGroupedFileLimit));
  std::vector<Output> outputs;
  transfer::ReceiveFileNames written;
  for (const transfer::RecordedVariable& v : recorded.variables) {
    // A recording that does not tell its model is taken as the TI-92's.
    const transfer::ReceivedName names =
        transfer::MakeVariableFileName(v.var.fullName, v.var.type, recorded.model.value_or(ti92::Model::kTi92));
    outputs.push_back({written.Claim(names), transfer::ReceivedVariableFileImage(names, v.var.type, v.var.variableSize, v.data)});
  }
  WriteOutputs(run, outputs);
  // The outputs are written before this test, so a recording cut short still leaves its complete
  // variables on disk, and then ends with kFileFault.
  if (recorded.whole) return ExitStatus::kDone;
  run.report.Error(input + ": ends inside a record");
  return ExitStatus::kFileFault;
}

void VariableFilesToGroup(Run& run) {
  std::vector<transfer::GroupMember> members;
  for (const std::string& input : run.invocation.operands) {
    // The kind is tested before the file is opened, so a wrong operand is a usage error, not a
    // file fault. TEXT variables are accepted here like any other type.
    if (KindOf(input) != Kind::kVariable && KindOf(input) != Kind::kTextVariable) {
      throw CommandFault{ExitStatus::kUsage,
                         "convert: " + input + " is no variable file (.92, .9X, .V2 or .89 and a type letter)"};
    }
    transfer::VariableFileContents var =
        transfer::ReadVariableFileImage(ReadInput(input, transfer::CheckVariableFile, transfer::kVariableFileLimit), WarnAbout(run, input));
    // `var` is finished with here, so its block is moved, not copied.
    members.push_back({var.header.folder, var.header.name, var.header.type, std::move(var.block)});
  }
  // The model follows the name given to --group, not the inputs: "all.89G" makes a TI-89 group,
  // and a name without a known extension makes a TI-92 one.
  const std::optional<Bytes> group = transfer::BuildGroupFile(members, ModelOfName(run.invocation.Value("--group")));
  if (!group) throw CommandFault{ExitStatus::kFileFault, "the variables are too large for one group file (at most 65535 bytes)"};
  WriteOutputs(run, {{run.invocation.Value("--group"), *group}});
}

ExitStatus Convert(Run& run) {
  // Tested before any kind is looked at, because with --group every operand is an input and none
  // is an OUTPUT.
  if (run.invocation.Has("--group")) {
    VariableFilesToGroup(run);
    return ExitStatus::kDone;
  }
  // Needs at least one operand; that must be settled before Convert is called.
  const std::string& input = run.invocation.operands[0];
  const Kind kind = KindOf(input);
  // These kinds can give several files, so one OUTPUT name could not serve them: "convert a.92G b"
  // has two operands where one is allowed, and is refused before anything is read.
  const bool manyOutputs = kind == Kind::kGroup || kind == Kind::kGrouped;
  if (run.invocation.operands.size() > (manyOutputs ? 1u : 2u)) {
    throw CommandFault{ExitStatus::kUsage, "convert: " + input + " gives files named as a receive names them: no OUTPUT"};
  }
  switch (kind) {
    case Kind::kText: TextToTextVariable(run, input); break;
    case Kind::kTextVariable: TextVariableToText(run, input); break;
    case Kind::kGroup: GroupToVariableFiles(run, input); break;
    case Kind::kGrouped: return GroupedFileToVariableFiles(run, input);
    case Kind::kVariable:
      throw CommandFault{ExitStatus::kUsage, "convert: variable files go into a group: convert FILE... --group NAME.92G"};
    case Kind::kOther:
      throw CommandFault{ExitStatus::kUsage, "convert: " + input + " is none of .92T, .TXT, .92G, .92_ (.89T, .89G ...)"};
  }
  return ExitStatus::kDone;
}

}  // namespace

// CommandHelpText prints the details as they stand, so their line breaks and indents are the
// user's layout. The null value of --force marks an option that takes no argument.
Command ConvertCommand() {
  return {{"convert", "INPUT [OUTPUT]", "converts files as the Convert menu does",
           "INPUT's kind chooses the conversion; the files are written here unless OUTPUT names one:\n"
           "  NAME.92T     the TEXT variable as a text, NAME.txt\n"
           "  FILE.TXT     the text as the TEXT variable a send makes of it, NAME.92T\n"
           "  FILE.92G     one variable file per variable of the group\n"
           "  FILE.92_     the variable files a receive of the recording would have stored\n"
           "  FILE.92x...  with --group GROUP.92G, every variable file given into one group\n"
           "The TEXT variables, groups and variable files of the other models (.9XT, .V2G, .89P ...)\n"
           "convert alike, each into files of its model; a group is of the model GROUP names.\n"
           "A file already there is not replaced (exit status 4) unless --force is given.\n"
           "Each file written is named on standard output.\n",
           {{"--name", "NAME", "the TEXT variable's name (default: the text file's name)"},
            {"--group", "GROUP.92G", "puts every INPUT variable file into one group file"},
            {"--force", nullptr, "replaces a file already there"}},
           1},
          Convert};
}

}  // namespace cli
