/*
 * Decides whether a file is a text, finds the variable name it goes under, and sends it.
 * SendTextFile picks the rules by extension, refuses by size, converts, checks the name against
 * link.calculator and only then sends, so the link's model must be settled before the call. A text
 * too long goes to the transfer report with kDone returned, so the caller has to look at that
 * report too; a bad name goes to the run's error line.
 */
#include "cli/text_send.h"

#include <algorithm>
#include <filesystem>

#include "text/text_image.h"
#include "text/variable_name.h"
#include "ti92/charset.h"
#include "transfer/file_check.h"
#include "transfer/send_text.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

std::string LowerExtension(const std::string& name) {
  std::string extension = fs::path(name).extension().string();
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 may be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

bool IsTextFile(const std::string& name) {
  const std::string extension = LowerExtension(name);
  return extension == ".txt" || extension == ".48";
}

TextName TextVariableName(const Run& run, const std::string& input, ti92::Model model) {
  const bool given = run.invocation.Has("--name");
  // stem drops just the last extension: dir/notes.v2.txt gives notes.v2.
  const std::string name = given ? run.invocation.Value("--name") : fs::path(input).stem().string();
  const char* fault = text::VariableNameFault(name, model);
  if (!fault) return {ti92::FromUtf8(name).bytes, ""};
  const std::string hint = given ? "" : "; give one with --name";
  return {"", "\"" + name + "\" is no " + ti92::FactsOf(model).name + " variable name (" + fault + ")" + hint};
}

ExitStatus SendTextFile(Run& run, tilink::Link& link, platform::ByteFile& file, transfer::TransferReport& report) {
  const text::TextRules rules = LowerExtension(file.name()) == ".48" ? text::Hp48TextRules() : text::PcTextRules();
  const std::string tooLong = file.name() + ": too long for a TEXT variable (at most 65524 bytes)";
  // The size first: a file far too big is refused without reading it.
  if (file.Size() > text::MostFileBytes(rules)) {
    report.Damaged(file.name(), tooLong);
    return ExitStatus::kDone;
  }
  text::VariableText converted = text::TextOfFile(transfer::ReadWholeFile(file), rules);
  // A file within the byte limit may still come out too long, so the converted text has a check of
  // its own.
  if (!converted.fits) {
    report.Damaged(file.name(), tooLong);
    return ExitStatus::kDone;
  }
  const TextName name = TextVariableName(run, file.name(), link.calculator);
  if (!name.fault.empty()) {
    run.report.Error(name.fault);
    return ExitStatus::kUsage;
  }
  transfer::SendTextVariable(link, {name.bytes, std::move(converted.text), converted.missing}, report);
  return ExitStatus::kDone;
}

}  // namespace cli
