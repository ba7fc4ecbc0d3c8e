#include "selector/calculator_list.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "platform/digits.h"
#include "console/keys.h"
#include "platform/utf8.h"
#include "screens/transfer_status.h"
#include "selector/selection.h"
#include "ti92/charset.h"
#include "ti92/models.h"
#include "ti92/type_letter.h"
#include "tilink/link.h"
#include "transfer/calculator_requests.h"
#include "transfer/receive_common.h"
#include "transfer/received_name.h"
#include "transfer/recorded_transfer.h"
#include "screens/request_status.h"
#include "screens/transfer_status.h"
#include "transfer/variable_file.h"

using namespace platform;
using transfer::CalculatorEntry;

namespace selector {

namespace {

constexpr uint8_t kEnter = 0x0D, kEsc = 0x1B, kSpace = ' ';
constexpr int kWidth = 79;
constexpr int kFolderColor = kit::kLightMagenta, kVariableColor = kit::kLightRed, kMarkedColor = kit::kYellow,
              kSelectedColor = kit::kWhite;

std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// In UTF-8: the calculator's names are in its own character set.
std::string EntryText(const CalculatorEntry& entry, bool marked, ti92::Model model) {
  std::string name = ti92::ToUtf8(entry.name);
  if (entry.isFolder()) return name + "\\";
  name.append(8 - std::min<size_t>(8, platform::Utf8Count(name)), ' ');
  char rest[32];
  std::snprintf(rest, sizeof rest, "  %c  %9s bytes", ti92::TypeLetter(model, entry.type), kit::GroupDigits(entry.size).c_str());
  return std::string(marked ? "* " : "  ") + name + rest;
}

// Writes one fetched variable as a receive would have stored it, in a file
// of the model it came from.
std::string Store(const CalculatorEntry& entry, const transfer::FetchedVariable& fetched,
                  transfer::ReceiveFileNames& written, ti92::Model model) {
  const transfer::ReceivedName names =
      transfer::MakeVariableFileName(entry.folder + "\\" + entry.name, entry.type, model);
  std::string fileName = written.Claim(names);
  const auto announced = transfer::ParseVarData(fetched.varData);
  const auto header = transfer::BuildVariableFileHeader(names.folder, names.name, entry.type, announced.variableSize, model);
  ByteFile file;
  file.Create(fileName);
  file.Write(header.data(), header.size());
  file.Write(fetched.dataAndChecksum);
  file.Close();
  // Kept as it came all the same, as a receive keeps it; the mark tells.
  return fetched.checksumOk ? fileName : fileName + std::string(kit::kChecksumMark);
}

class CalculatorList {
 public:
  CalculatorList(tilink::Link& link, std::vector<CalculatorEntry> entries)
      : link_(link), entries_(std::move(entries)), marked_(entries_.size(), false) {
    selection_ = Selection{1, 0, static_cast<int>(entries_.size())};
  }

  void Run() {
    DrawAll();
    bool afterZero = false;
    for (;;) {
      WaitForKey();
      const uint8_t code = ReadKeyCode();
      const bool extended = afterZero;
      afterZero = code == 0 && !extended;
      if (code == kEsc && !extended) return;
      if (code == kSpace && !extended) {
        ToggleMark();
      } else if (code == kEnter && !extended) {
        Fetch();
      } else {
        MoveSelection(selection_, code);
        DrawAll();
      }
    }
  }

 private:
  void DrawAll() {
    SetWindow(1, 1, 80, 25);
    kit::WriteAt(kit::palette::kPlain, 1, 1, Fit("[SPACE] mark  [ENTER] get  [ESC] return", 50));
    kit::WriteAt(kit::palette::kBright, 51, 1, Fit(std::string("Variables on the ") + ti92::FactsOf(link_.calculator).name, 29));
    for (int k = 1; k <= kListRows; ++k) {
      const int index = selection_.top + k;
      const bool shown = index >= 1 && index <= selection_.count;
      kit::WriteAt(kit::palette::kPlain, 1, k + 1, std::string(kWidth, ' '));
      if (shown) kit::WriteNameAt({Color(index), kit::kBlack}, 1, k + 1, EntryText(entries_[index - 1], marked_[index - 1], link_.calculator));
    }
    Rest();
  }

  // The cursor out of sight, as the file selector leaves it.
  static void Rest() {
    kit::SetColors(kit::palette::kHidden);
    MoveCursor(1, 1);
  }

  int Color(int index) const {
    if (index == selection_.selected) return kSelectedColor;
    if (entries_[index - 1].isFolder()) return kFolderColor;
    return marked_[index - 1] ? kMarkedColor : kVariableColor;
  }

  void ToggleMark() {
    if (selection_.count == 0 || entries_[selection_.selected - 1].isFolder()) return;
    marked_[selection_.selected - 1] = !marked_[selection_.selected - 1];
    MoveSelection(selection_, scan::kDown);
    DrawAll();
  }

  // The marked variables, or the one under the bar when none is marked.
  std::vector<size_t> Chosen() const {
    std::vector<size_t> chosen;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (marked_[i]) chosen.push_back(i);
    if (chosen.empty() && selection_.count > 0 && !entries_[selection_.selected - 1].isFolder())
      chosen.push_back(selection_.selected - 1);
    return chosen;
  }

  void Fetch() {
    std::vector<std::string> names;
    std::string refusal;
    const auto started = kit::StatusNow();  // the calculator answers at once
    uint64_t bytes = 0;
    for (size_t i : Chosen()) {
      const CalculatorEntry& entry = entries_[i];
      transfer::FetchedVariable fetched;
      link_.Reset();
      screens::RequestStatus status("Getting " + entry.folder + "\\" + entry.name + " – any key stops");
      if (!transfer::GetVariable(link_, entry.type, entry.folder + "\\" + entry.name, fetched, status)) {
        link_.ClearStop();
        TheConsole().DiscardWaitingKeys();
        return Report("Stopped after " + std::to_string(names.size()) + (names.size() == 1 ? " variable" : " variables"),
                      names);
      }
      const uint32_t announced = transfer::ParseVarData(fetched.varData).variableSize;
      if (fetched.found && announced > transfer::kVariableSizeMax) {
        // A size its file header cannot hold: not written.
        refusal = ti92::TheModel(link_.calculator) + " announced " +
                  platform::GroupDigits(announced) + " bytes for " + ti92::ToUtf8(entry.name) +
                  "; a variable holds at most 65,535";
      } else if (fetched.found) {
        names.push_back(Store(entry, fetched, written_, link_.calculator));
        bytes += entry.size;
      }
      marked_[i] = false;
    }
    if (names.empty() && !refusal.empty()) {
      refusal[0] = 'T';
      return Report(refusal, names);
    }
    Report("Received " + std::to_string(names.size()) + (names.size() == 1 ? " variable" : " variables") +
               screens::FromTheModel(link_.calculator) + kit::TookText(bytes, kit::StatusNow() - started),
           names, refusal.empty() ? "" : "; " + refusal);
  }

  void Report(std::string text, const std::vector<std::string>& names, const std::string& remark = "") {
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? ": " : ", ") + names[i];
    text += remark;
    DrawAll();
    kit::ShowStatus(text);
  }

  tilink::Link& link_;
  std::vector<CalculatorEntry> entries_;
  std::vector<bool> marked_;
  Selection selection_;
  transfer::ReceiveFileNames written_;
};

}  // namespace

void BrowseCalculatorVariables(tilink::Link& link) {
  std::vector<CalculatorEntry> entries;
  screens::RequestStatus status(std::string("Reading the ") + ti92::FactsOf(link.calculator).name +
                                "'s variable list – any key stops");
  if (!transfer::ReadVariableList(link, entries, status)) return screens::ReportStopped("Reading the variable list stopped");
  if (entries.empty()) return kit::ShowFinal(std::string("The ") + ti92::FactsOf(link.calculator).name + " holds no variables");
  SetWindow(1, 1, 80, 25);
  kit::SetColors(kit::palette::kPlain);
  ClearWindow();
  CalculatorList(link, std::move(entries)).Run();
}

}  // namespace selector
