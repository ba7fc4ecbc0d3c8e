#include "screens/screen_capture.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "kit/screen_kit.h"
#include "kit/status_row.h"
#include "kit/status_texts.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "platform/dos.h"
#include "platform/output_name.h"
#include "ti92/models.h"
#include "transfer/calculator_requests.h"
#include "transfer/screen_picture.h"
#include "screens/request_status.h"
#include "screens/transfer_status.h"

namespace screens {

namespace {

constexpr int kLastNumber = 99;
// The preview's box: inside it, from 1-based column 10 and row 5, the
// preview's braille characters (the TI-92's 60 a row, 16 rows).
constexpr int kLeft = 10, kTop = 5;
constexpr uint8_t kPreviewAttr = 0x0F;

std::string ScreenName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "SCREEN%02d.png", number);
  return name;
}

// The lowest number no SCREENnn.png of the current directory has yet;
// empty when all are taken.
std::string NextScreenName() {
  std::set<std::string> taken;
  platform::DirectorySearch search;
  platform::SearchEntry entry;
  for (bool found = search.FindFirst("SCREEN??.PNG", platform::kAttrAnyEntry, entry); found; found = search.FindNext(entry))
    taken.insert(entry.name);
  for (int n = 1; n <= kLastNumber; ++n) {
    // Anything at the name takes it: a file, a directory, a FIFO, a link.
    std::string name = ScreenName(n);
    if (!taken.count(name) && platform::LookAtOutputName(name).use == platform::OutputNameUse::kFree) return name;
  }
  return "";
}

void ShowPreview(const std::vector<uint8_t>& visible, const ti92::ModelFacts& model) {
  const auto rows = transfer::BraillePreview(visible, model.screenWidth, model.screenHeight);
  if (rows.empty()) return;
  const int right = kLeft + static_cast<int>(rows[0].size()) - 1, bottom = kTop + static_cast<int>(rows.size()) - 1;
  kit::OpenBox({kLeft, kTop, right, bottom}, kit::palette::kNotice);
  platform::Screen& screen = platform::TheConsole().screen();
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col)
      screen.PutChar(kLeft - 1 + static_cast<int>(col), kTop - 1 + static_cast<int>(row), rows[row][col], kPreviewAttr);
  }
  kit::ParkCursor();
}

}  // namespace

void CaptureScreenToPng(tilink::Link& link) {
  const std::string name = NextScreenName();
  if (name.empty()) {
    kit::ShowFinal("SCREEN01.png to SCREEN99.png are all taken: move some away");
    return;
  }
  const ti92::ModelFacts& model = ti92::FactsOf(link.calculator);
  std::vector<uint8_t> pixels;
  bool checksumOk = true;
  RequestStatus status(WaitingFor(model.name));
  if (!transfer::CaptureScreen(link, pixels, checksumOk, status)) {
    ReportStopped("Screen capture stopped: nothing was written");
    return;
  }
  // The picture and the preview are of the part of the screen memory the model shows.
  const std::vector<uint8_t> visible = ti92::VisibleScreen(pixels, link.calculator);
  const std::vector<uint8_t> png = transfer::EncodeScreenPng(visible, model.screenWidth, model.screenHeight);
  platform::ByteFile file;
  file.Create(name);
  file.Write(png);
  file.Close();
  ShowPreview(visible, model);
  // Kept as it came, as a receive keeps a variable; the mark tells.
  const std::string mark(checksumOk ? "" : kit::kChecksumMark);
  kit::ShowFinal("Saved " + name + mark + FromTheModel(link.calculator) + " (" + std::to_string(model.screenWidth) + "x" +
                 std::to_string(model.screenHeight) + ") – press a key");
  // The preview stands until a key, which then acts as after any final line.
  platform::WaitForKey();
}

}  // namespace screens
