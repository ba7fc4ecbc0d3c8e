#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/program_exit.h"

namespace platform {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

ByteFile::~ByteFile() {
  // A destructor must not throw; an explicit Close reports write errors.
  try {
    Close();
  } catch (...) {
  }
}

void ByteFile::Fail(int code) const { throw RuntimeError(code, name_.empty() ? "file" : name_); }

void ByteFile::Require() const {
  if (fd_ < 0) Fail(kErrorNotOpen);
}

int ByteFile::Open(const std::string& name, int flags) {
  Close();
  name_ = name;
  if (name.empty()) return kErrorNoName;
  int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  fd_ = fd;
  buffer_.resize(kBufferSize);
  bufferPos_ = bufferEnd_ = 0;
  writing_ = false;
  fileOffset_ = 0;
  return 0;
}

int ByteFile::TryOpenExisting(const std::string& name) { return Open(name, O_RDWR); }
int ByteFile::TryOpenForReading(const std::string& name) { return Open(name, O_RDONLY); }

void ByteFile::OpenExisting(const std::string& name) {
  if (int code = TryOpenExisting(name)) Fail(code);
}

void ByteFile::OpenForReading(const std::string& name) {
  if (int code = TryOpenForReading(name)) Fail(code);
}

void ByteFile::Create(const std::string& name) {
  if (int code = Open(name, O_RDWR | O_CREAT | O_TRUNC)) Fail(code);
}

void ByteFile::Flush() {
  if (!writing_) return;
  size_t done = 0;
  while (done < bufferEnd_) {
    ssize_t n = ::write(fd_, buffer_.data() + done, bufferEnd_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    if (n == 0) Fail(kErrorShortWrite);
    done += static_cast<size_t>(n);
  }
  fileOffset_ += bufferEnd_;
  bufferPos_ = bufferEnd_ = 0;
  writing_ = false;
}

void ByteFile::Fill() {
  Flush();
  fileOffset_ += bufferEnd_;
  bufferPos_ = bufferEnd_ = 0;
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    bufferEnd_ = static_cast<size_t>(n);
    return;
  }
}

uint8_t ByteFile::ReadByte() {
  Require();
  if (writing_ || bufferPos_ == bufferEnd_) Fill();
  if (bufferPos_ == bufferEnd_) Fail(kErrorShortRead);
  return buffer_[bufferPos_++];
}

size_t ByteFile::ReadSome(uint8_t* bytes, size_t count) {
  Require();
  size_t done = 0;
  while (done < count) {
    if (writing_ || bufferPos_ == bufferEnd_) Fill();
    if (bufferPos_ == bufferEnd_) break;
    size_t take = std::min(count - done, bufferEnd_ - bufferPos_);
    std::memcpy(bytes + done, buffer_.data() + bufferPos_, take);
    bufferPos_ += take;
    done += take;
  }
  return done;
}

void ByteFile::Read(uint8_t* bytes, size_t count) {
  if (ReadSome(bytes, count) != count) Fail(kErrorShortRead);
}

void ByteFile::Write(const uint8_t* bytes, size_t count) {
  Require();
  if (!writing_) {
    // Continue at the reading position.
    uint64_t at = fileOffset_ + bufferPos_;
    if (bufferEnd_ != 0 && ::lseek(fd_, static_cast<off_t>(at), SEEK_SET) < 0) Fail(errno);
    fileOffset_ = at;
    bufferPos_ = bufferEnd_ = 0;
    writing_ = true;
  }
  while (count > 0) {
    if (bufferEnd_ == buffer_.size()) {
      Flush();
      writing_ = true;
    }
    size_t take = std::min(count, buffer_.size() - bufferEnd_);
    std::memcpy(buffer_.data() + bufferEnd_, bytes, take);
    bufferEnd_ += take;
    bytes += take;
    count -= take;
  }
}

void ByteFile::WriteByte(uint8_t byte) { Write(&byte, 1); }

bool ByteFile::AtEnd() {
  Require();
  if (writing_) return true;
  if (bufferPos_ < bufferEnd_) return false;
  Fill();
  return bufferPos_ == bufferEnd_;
}

void ByteFile::Reset() {
  Require();
  Flush();
  if (::lseek(fd_, 0, SEEK_SET) < 0) Fail(errno);
  fileOffset_ = 0;
  bufferPos_ = bufferEnd_ = 0;
}

uint64_t ByteFile::Size() {
  Require();
  Flush();
  struct stat st;
  if (fstat(fd_, &st) != 0) Fail(errno);
  return static_cast<uint64_t>(st.st_size);
}

uint64_t ByteFile::Position() {
  return writing_ ? fileOffset_ + bufferEnd_ : fileOffset_ + bufferPos_;
}

void ByteFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  try {
    Flush();
  } catch (...) {
    ::close(fd);
    fd_ = -1;
    throw;
  }
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
}

}  // namespace platform
