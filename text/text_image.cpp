#include "text/text_image.h"

#include <algorithm>
#include <string_view>

#include "platform/utf8.h"
#include "ti92/charset.h"
#include "ti92/little_endian.h"
#include "tilink/packets.h"

namespace text {

namespace {

// The sizes inside the TEXT variable itself are stored high byte first.
void PutBig16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 8 & 0xFF);
  at[1] = static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

std::vector<uint8_t> BuildHeaderImage(std::string_view name, uint32_t textLength) {
  const size_t n = name.size();
  std::vector<uint8_t> image(n + 12, 0);
  image[0] = tilink::kMachineTi92;
  image[1] = tilink::kCmdVar;
  ti92::PutLittleEndian(&image[2], static_cast<uint32_t>(n + 6), 2);
  ti92::PutLittleEndian(&image[4], textLength + 7, 2);  // 32-bit variable size; offsets 6-7 stay zero
  image[8] = kTextType;
  image[9] = static_cast<uint8_t>(n);
  for (size_t k = 0; k < n; ++k) image[10 + k] = static_cast<uint8_t>(name[k]);
  ti92::PutLittleEndian(&image[10 + n], tilink::Checksum(&image[4], n + 6), 2);
  return image;
}

std::vector<uint8_t> StartDataImage(uint32_t textLength) {
  std::vector<uint8_t> image(textLength + kDataImageOverhead, 0);
  image[0] = tilink::kMachineTi92;  // the ACK of the calculator's CTS
  image[1] = tilink::kCmdAck;
  image[4] = tilink::kMachineTi92;
  image[5] = tilink::kCmdData;
  ti92::PutLittleEndian(&image[6], textLength + 11, 2);
  PutBig16(&image[12], textLength + 5);  // the rest of the variable
  PutBig16(&image[14], textLength + 1);  // cursor just behind the text
  image[16] = kLineStart;
  return image;
}

void FinishDataImage(std::vector<uint8_t>& image) {
  const size_t t = image.size() - kDataImageOverhead;
  image[17 + t] = 0x00;
  image[18 + t] = kTextTag;
  ti92::PutLittleEndian(&image[19 + t], tilink::Checksum(&image[8], t + 11), 2);
}

TextRules PcTextRules() { return {IdentityCharTable(), true}; }

TextRules Hp48TextRules() { return {Hp48CharTable(), false}; }

std::vector<uint8_t> ConvertText(std::span<const uint8_t> bytes, const TextRules& rules,
                                 const std::function<void(uint32_t)>& beforeByte) {
  constexpr uint8_t kCr = 0x0D, kLf = 0x0A;
  std::vector<uint8_t> text;
  text.reserve(bytes.size());
  const size_t n = bytes.size();
  for (size_t i = 1; i <= n; ++i) {
    if (beforeByte) beforeByte(static_cast<uint32_t>(i));
    const uint8_t c = rules.table[bytes[i - 1]];
    if (c == kCr && i < n) {
      ++i;  // the line feed of CR LF, or whatever follows the CR
      text.insert(text.end(), {kCr, kLineStart});
    } else if (c == kLf && rules.lineFeedEndsLine) {
      text.insert(text.end(), {kCr, kLineStart});
    } else {
      text.push_back(c);
    }
  }
  return text;
}

std::vector<uint8_t> BuildDataImage(std::span<const uint8_t> text) {
  std::vector<uint8_t> image = StartDataImage(static_cast<uint32_t>(text.size()));
  std::copy(text.begin(), text.end(), image.begin() + kTextOffset);
  FinishDataImage(image);
  return image;
}

PcText PcTextBytes(std::span<const uint8_t> file) {
  std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  if (!platform::IsValidUtf8(bytes)) return {std::vector<uint8_t>(file.begin(), file.end()), 0};
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  ti92::Ti92Text text = ti92::FromUtf8(bytes);
  return {std::vector<uint8_t>(text.bytes.begin(), text.bytes.end()), text.missing};
}

VariableText TextOfFile(std::vector<uint8_t> file, const TextRules& rules,
                        const std::function<void(uint32_t, uint32_t)>& beforeByte) {
  const PcText source = rules.lineFeedEndsLine ? PcTextBytes(file) : PcText{std::move(file), 0};
  const auto n = static_cast<uint32_t>(source.bytes.size());
  std::function<void(uint32_t)> before;
  if (beforeByte) before = [&beforeByte, n](uint32_t i) { beforeByte(i, n); };
  std::vector<uint8_t> text = ConvertText(source.bytes, rules, before);
  const bool fits = text.size() <= kMaxTextLength;
  return {std::move(text), source.missing, fits};
}

size_t MostFileBytes(const TextRules& rules) {
  return rules.lineFeedEndsLine ? 4 * size_t{kMaxTextLength} : kMaxTextLength;
}

int ProgressPercent(uint32_t i, uint32_t t) {
  // Whole numbers, not floating point: 29 / 100 * 100 in binary floating
  // point truncates to 28.
  return static_cast<int>(uint64_t{i} * 100 / t);
}

}  // namespace text
