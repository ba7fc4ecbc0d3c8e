#include "text/text_variable.h"

#include <algorithm>
#include <string_view>

#include "text/text_image.h"
#include "ti92/charset.h"
#include "ti92/models.h"

namespace text {

namespace {

constexpr size_t kAckAndDataHeader = 8;
constexpr size_t kSizesField = 4;  // two big-endian sizes before the text
constexpr uint8_t kLineEnd = 0x0D;
constexpr uint8_t kTextEnd = 0x00;

}  // namespace

PcTextImage BuildPcTextImage(std::span<const uint8_t> file) {
  const VariableText text = TextOfFile(std::vector<uint8_t>(file.begin(), file.end()), PcTextRules());
  if (!text.fits) return {{}, text.missing, false};
  return {BuildDataImage(text.text), text.missing, true};
}

std::string MissingCharactersLine(size_t missing, ti92::Model model, std::string_view done) {
  return std::to_string(missing) + (missing == 1 ? " character has" : " characters have") + " no " +
         ti92::FactsOf(model).name + " form; " + std::string(done) + " as ?";
}

std::span<const uint8_t> DataBlockOf(std::span<const uint8_t> image) {
  return image.subspan(std::min(image.size(), kAckAndDataHeader));
}

std::string PcTextOfTextVariable(std::span<const uint8_t> contents) {
  std::span<const uint8_t> rest = contents.subspan(std::min(contents.size(), kSizesField));
  rest = rest.first(std::find(rest.begin(), rest.end(), kTextEnd) - rest.begin());
  std::string out;
  bool lineStart = true;
  for (uint8_t byte : rest) {
    if (lineStart) {
      lineStart = false;
      continue;
    }
    if (byte == kLineEnd) {
      out.push_back('\n');
      lineStart = true;
      continue;
    }
    out += ti92::ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
  return out;
}

}  // namespace text
