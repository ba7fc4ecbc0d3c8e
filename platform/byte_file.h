// Byte files with the runtime-error convention: every failed operation
// throws RuntimeError (errno, or 100-103), which ends the program in main.
//
// Creating never destroys what is there: Create writes a new file beside
// the name, and Close flushes it to the disk and renames it over the name
// only when it is whole. A created file that is destroyed or discarded
// without Close, or whose Close fails, is removed and the old file (or
// symbolic link) of that name is left exactly as it was. A fatal signal
// removes it too, through the terminal guard (unfinished_files.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_error.h"

namespace platform {

class ByteFile {
 public:
  ByteFile() = default;
  ~ByteFile();
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  // Opens an existing regular file for reading and writing; anything else
  // (a directory: EISDIR, a pipe or device: EINVAL) is refused at once, never
  // waited on. Opening an open file reopens it at its start.
  void OpenExisting(const std::string& name);
  // Opens an existing file for reading only (a file that is only read need
  // not be writable).
  void OpenForReading(const std::string& name);
  // The same without the runtime error: the failed call, or empty.
  SystemError TryOpenExisting(const std::string& name);
  SystemError TryOpenForReading(const std::string& name);
  // Creates the file's replacement: a new file in the same directory
  // (never following a link), with the permission bits and, where allowed,
  // the owner of the regular file it replaces (or of `model`, when given).
  // Close puts it in place; a symbolic link of that name is then replaced
  // itself, its target never written. A directory, pipe or device of that
  // name is refused (EISDIR, EINVAL).
  void Create(const std::string& name, const std::string& model = "");
  SystemError TryCreate(const std::string& name, const std::string& model = "");
  // Makes sure the file has room for `size` bytes, so that rewriting it in
  // place cannot run out of space halfway (28 ENOSPC, 27 EFBIG otherwise).
  void Reserve(uint64_t size);
  // Ends the file at the current position.
  void Truncate();
  // Everything written so far is on the disk (for a created file, not yet
  // under its name).
  void Sync();
  // Drops a created file that is not yet in place; the old file stays.
  // Closes any other file without writing what is buffered. Never throws.
  void Discard();

  uint8_t ReadByte();                      // 100 past the end
  void Read(uint8_t* bytes, size_t count);  // exactly count bytes, or 100
  // Up to count bytes; fewer only at the end of the file.
  size_t ReadSome(uint8_t* bytes, size_t count);
  void WriteByte(uint8_t byte);
  void Write(const uint8_t* bytes, size_t count);
  void Write(const std::vector<uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }

  bool AtEnd();
  void Reset();  // back to the start
  // Writes what is buffered and, for a created file, puts it in place
  // (see Create). Closing a closed file is fine.
  void Close();

  bool isOpen() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  uint64_t Size();      // the file's real size in bytes
  uint64_t Position();  // bytes read or written from the start

 private:
  int Open(const std::string& name, int flags);  // errno or a runtime-error code, 0 when open
  int StartReplacement(const std::string& name, const std::string& model);  // likewise, for Create
  void Adopt(int fd);
  void Fail(int code) const;
  void Fill();
  void Flush();
  void Require() const;
  void Commit();

  int fd_ = -1;
  std::string name_;
  std::vector<uint8_t> buffer_;
  size_t bufferPos_ = 0;   // next byte to read in buffer_
  size_t bufferEnd_ = 0;   // bytes of buffer_ that hold read data
  bool writing_ = false;   // buffer_ holds bytes still to write
  uint64_t fileOffset_ = 0;  // file offset of buffer_[0]
  std::string tempName_;     // a created file not yet in place under name_
  int unfinishedSlot_ = -1;  // where a fatal signal finds tempName_
};

}  // namespace platform
