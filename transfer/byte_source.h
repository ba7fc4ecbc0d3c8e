// Where the file readers take their bytes from: an open byte file, or bytes
// in memory (the tests and the fuzz targets).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "platform/byte_file.h"

namespace transfer {

// Bytes in memory that end before what they announce. Not a file error:
// nothing was read from a file, and the bytes were checked before.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte; reading past the end is the short-read runtime error of
  // a file, a ParseError of bytes in memory.
  virtual uint8_t ReadByte() = 0;
  // The length of the whole file or image, from its start.
  virtual uint64_t Size() = 0;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(platform::ByteFile& file) : file_(file) {}
  uint8_t ReadByte() override { return file_.ReadByte(); }
  uint64_t Size() override { return file_.Size(); }

 private:
  platform::ByteFile& file_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t ReadByte() override;
  uint64_t Size() override { return bytes_.size(); }
  size_t position() const { return position_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// A 16-bit number stored low byte first.
inline uint16_t ReadWord(ByteSource& source) {
  uint16_t low = source.ReadByte();
  return static_cast<uint16_t>(low | source.ReadByte() << 8);
}

// Receives each header warning ("ERREUR 1" ...) as the reader meets it.
using WarningSink = std::function<void(std::string_view)>;


}  // namespace transfer
