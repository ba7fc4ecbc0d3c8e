#include "transfer/variable_file.h"

#include <algorithm>
#include <cstring>

namespace transfer {

namespace {

constexpr char kComment[] = "Variable saves by BRENTOX               ";  // 40 bytes
constexpr uint8_t kMarkerLow = 0xA5, kMarkerHigh = 0x5A;

// Header offsets.
constexpr size_t kSignatureSize = 8;
constexpr size_t kFolderAt = 10;
constexpr size_t kCommentAt = 18;
constexpr size_t kCountAt = 58;
constexpr size_t kDataOffsetAt = 60;
constexpr size_t kNameAt = 64;
constexpr size_t kTypeAt = 72;
constexpr size_t kFileSizeAt = 76;
constexpr size_t kMarkerAt = 80;

void Skip(ByteSource& source, size_t count) {
  for (size_t i = 0; i < count; ++i) source.ReadByte();
}

void ExpectByte(ByteSource& source, uint8_t expected, const char* warning, const WarningSink& warn) {
  if (source.ReadByte() != expected) warn(warning);
}

// The 32-bit file size. Its high bytes are set in every file of 64 KiB or
// more, so they are a fault only when the size is not the file's own.
void ReadFileSize(ByteSource& source, VariableFileHeader& header, const WarningSink& warn) {
  uint8_t bytes[4];
  for (uint8_t& byte : bytes) byte = source.ReadByte();
  header.fileSize = static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
                    static_cast<uint32_t>(bytes[3]) << 24;
  if (header.fileSize == source.Size()) return;
  if (bytes[2] != 0) warn("ERREUR 7");
  if (bytes[3] != 0) warn("ERREUR 8");
}

std::vector<uint8_t> WholeFile(const VariableFileHeaderBytes& header, std::span<const uint8_t> block) {
  std::vector<uint8_t> image(header.begin(), header.end());
  image.insert(image.end(), block.begin(), block.end());
  return image;
}

}  // namespace

std::string ReadNameField(ByteSource& source) {
  std::string text;
  bool ended = false;
  for (size_t i = 0; i < kNameField; ++i) {
    uint8_t byte = source.ReadByte();
    if (byte == 0) ended = true;
    if (!ended) text.push_back(static_cast<char>(byte));
  }
  return text;
}

VariableFileHeader ReadVariableFileHeader(ByteSource& source, const WarningSink& warn) {
  VariableFileHeader header;
  std::array<uint8_t, kSignatureSize> signature;
  for (uint8_t& byte : signature) byte = source.ReadByte();
  header.model = ti92::ModelOfSignature(signature);
  Skip(source, kFolderAt - kSignatureSize);
  header.folder = ReadNameField(source);
  Skip(source, kCountAt - kCommentAt);
  if (ReadWord(source) != 1) warn("ERREUR 1");
  header.dataOffset = ReadWord(source);
  ExpectByte(source, 0, "ERREUR 2", warn);
  ExpectByte(source, 0, "ERREUR 3", warn);
  header.name = ReadNameField(source);
  header.type = source.ReadByte();
  ExpectByte(source, 0, "ERREUR 4", warn);
  ExpectByte(source, 0, "ERREUR 5", warn);
  ExpectByte(source, 0, "ERREUR 6", warn);
  ReadFileSize(source, header, warn);
  ExpectByte(source, kMarkerLow, "ERREUR 9", warn);
  ExpectByte(source, kMarkerHigh, "ERREUR A", warn);
  header.variableSize = static_cast<uint16_t>(header.fileSize - header.dataOffset - 6);
  return header;
}

VariableFileHeaderBytes BuildVariableFileHeader(std::string_view folder, std::string_view name,
                                                uint8_t type, uint32_t variableSize, ti92::Model model) {
  VariableFileHeaderBytes bytes{};
  std::memcpy(&bytes[0], ti92::FactsOf(model).signature, kSignatureSize);
  bytes[8] = 0x01;
  std::memcpy(&bytes[kCommentAt], kComment, 40);
  bytes[kCountAt] = 0x01;
  bytes[kDataOffsetAt] = static_cast<uint8_t>(kVariableHeaderSize);
  bytes[kMarkerAt] = kMarkerLow;
  bytes[kMarkerAt + 1] = kMarkerHigh;
  std::copy_n(folder.begin(), std::min(folder.size(), kNameField), &bytes[kFolderAt]);
  std::copy_n(name.begin(), std::min(name.size(), kNameField), &bytes[kNameAt]);
  bytes[kTypeAt] = type;
  uint32_t fileSize = variableSize + kFileSizeOverhead;
  for (size_t i = 0; i < 4; ++i) bytes[kFileSizeAt + i] = static_cast<uint8_t>(fileSize >> (8 * i));
  return bytes;
}

std::vector<uint8_t> VariableFileImage(std::string_view folder, std::string_view name, uint8_t type,
                                       std::span<const uint8_t> dataBlock, ti92::Model model) {
  // 4 leading bytes and a 2-byte checksum around the variable's contents.
  const auto variableSize = static_cast<uint32_t>(dataBlock.size() >= 6 ? dataBlock.size() - 6 : 0);
  return WholeFile(BuildVariableFileHeader(folder, name, type, variableSize, model), dataBlock);
}

std::vector<uint8_t> ReceivedVariableFileImage(const ReceivedName& names, uint8_t type,
                                               uint32_t variableSize, std::span<const uint8_t> data) {
  return WholeFile(BuildVariableFileHeader(names.folder, names.name, type, variableSize, names.model), data);
}

VariableFileContents ReadVariableFileImage(std::span<const uint8_t> file, const WarningSink& warn) {
  MemorySource source(file);
  VariableFileContents contents;
  contents.header = ReadVariableFileHeader(source, warn);
  contents.block.assign(file.begin() + static_cast<std::ptrdiff_t>(source.position()), file.end());
  return contents;
}

}  // namespace transfer
