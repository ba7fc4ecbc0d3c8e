#include "sim/variable_file.h"
#include "sim/regular_file.h"
#include "ti92/type_letter.h"
#include "platform/byte_file.h"
#include "platform/program_exit.h"

#include <algorithm>

namespace sim {

namespace {

constexpr size_t kHeaderSize = 82;
constexpr size_t kFolderAt = 10;     // 8 bytes, zero-filled
constexpr size_t kCommentAt = 18;    // 40 bytes
constexpr size_t kCountAt = 58;      // 2 bytes
constexpr size_t kDataOffsetAt = 60; // 4 bytes
constexpr size_t kNameAt = 64;       // 8 bytes, zero-filled
constexpr size_t kTypeAt = 72;
constexpr size_t kFileSizeAt = 76;   // 4 bytes
constexpr size_t kMarkerAt = 80;     // 0xA5 0x5A
constexpr size_t kFieldSize = 8;
constexpr char kComment[] = "Virtual TI-92 memory";
// Far more than any variable: the size field is 32 bits, but no file the
// calculator keeps comes near this.
constexpr size_t kLargestFile = 16 << 20;

void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint32_t Get16(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8;
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, value);
  Put16(bytes, at + 2, value >> 16);
}

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
  return Get16(bytes, at) | Get16(bytes, at + 2) << 16;
}

void PutText(std::vector<uint8_t>& bytes, size_t at, const std::string& text, size_t field) {
  std::copy_n(text.begin(), std::min(text.size(), field), bytes.begin() + at);
}

std::string GetName(const std::vector<uint8_t>& bytes, size_t at) {
  auto first = bytes.begin() + at;
  return std::string(first, std::find(first, first + kFieldSize, 0));
}

std::string SafeFilePart(const std::string& text) {
  std::string safe = text;
  for (char& c : safe) {
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  if (safe.empty() || safe.find_first_not_of('.') == std::string::npos) safe = "_" + safe;
  return safe;
}

}  // namespace

std::vector<uint8_t> EncodeVariableFile(const Variable& var, ti92::Model model) {
  std::vector<uint8_t> bytes(kHeaderSize, 0);
  PutText(bytes, 0, ti92::FactsOf(model).signature, 8);
  bytes[8] = 0x01;
  PutText(bytes, kFolderAt, var.folder, kFieldSize);
  std::fill_n(bytes.begin() + kCommentAt, 40, ' ');
  PutText(bytes, kCommentAt, kComment, 40);
  Put16(bytes, kCountAt, 1);
  Put16(bytes, kDataOffsetAt, kHeaderSize);
  PutText(bytes, kNameAt, var.name, kFieldSize);
  bytes[kTypeAt] = var.type;
  Put32(bytes, kFileSizeAt, static_cast<uint32_t>(var.contents.size() + kHeaderSize + 6));
  bytes[kMarkerAt] = 0xA5;
  bytes[kMarkerAt + 1] = 0x5A;
  bytes.insert(bytes.end(), 4, 0);
  bytes.insert(bytes.end(), var.contents.begin(), var.contents.end());
  uint16_t sum = 0;
  for (uint8_t b : var.contents) sum = static_cast<uint16_t>(sum + b);
  bytes.push_back(static_cast<uint8_t>(sum));
  bytes.push_back(static_cast<uint8_t>(sum >> 8));
  return bytes;
}

bool DecodeVariableFile(const std::vector<uint8_t>& bytes, Variable& var) {
  if (bytes.size() < kHeaderSize + 6) return false;
  if (!ti92::ModelOfSignature(bytes)) return false;
  if (Get16(bytes, kCountAt) != 1) return false;  // a group file
  const size_t dataAt = Get16(bytes, kDataOffsetAt);
  const size_t fileSize = Get32(bytes, kFileSizeAt);
  if (dataAt < kHeaderSize || fileSize < dataAt + 6) return false;
  // The contents run from after the 4 leading bytes to before the checksum,
  // no further than the file really goes.
  const size_t begin = std::min(bytes.size(), dataAt + 4);
  const size_t end = std::max(begin, std::min(bytes.size(), fileSize) - 2);
  var.folder = GetName(bytes, kFolderAt);
  if (var.folder.empty()) var.folder = "main";
  var.name = GetName(bytes, kNameAt);
  var.type = bytes[kTypeAt];
  var.contents.assign(bytes.begin() + begin, bytes.begin() + end);
  return true;
}

std::string VariableFileName(const Variable& var, ti92::Model model) {
  std::string base = SafeFilePart(var.name);
  if (var.folder != "main" && !var.folder.empty()) base = SafeFilePart(var.folder) + "." + base;
  return base + ti92::VariableExtension(model, ti92::TypeLetter(model, var.type));
}

bool ReadVariableFile(const std::string& path, Variable& var) {
  const std::optional<std::vector<uint8_t>> bytes = ReadRegularFile(path, kLargestFile);
  return bytes && DecodeVariableFile(*bytes, var);
}

bool WriteVariableFile(const std::string& dir, const Variable& var, ti92::Model model) {
  platform::ByteFile out;
  if (out.TryCreate(dir + "/" + VariableFileName(var, model))) return false;
  try {
    out.Write(EncodeVariableFile(var, model));
    out.Close();
  } catch (const platform::RuntimeError&) {
    return false;  // the old file of that name stays
  }
  return true;
}

}  // namespace sim
