#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/program_exit.h"
#include "platform/unfinished_files.h"

namespace platform {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
constexpr size_t kTempStemMax = 64;  // keeps the temporary name within NAME_MAX

std::string DirectoryOf(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Creates an unused hidden file beside `name` (O_EXCL: never through a
// link); its descriptor, or -errno.
int CreateBeside(const std::string& name, std::string& tempName) {
  size_t slash = name.rfind('/');
  std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string stem = name.substr(prefix.size(), kTempStemMax);
  std::string pattern = prefix + "." + stem + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -errno;
  tempName = pattern;
  return fd;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The new file takes over the permission bits and, where the user may, the
// owner and group of the regular file `model`; anything else (a new name, a
// link) gives an ordinary new file's mode.
void TakeOverAttributes(int fd, const std::string& model) {
  struct stat st;
  if (::lstat(model.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    ::fchmod(fd, NewFileMode());
    return;
  }
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
  ::fchmod(fd, st.st_mode & 07777);  // after fchown, which may clear set-id bits
}

// Why `name` cannot be replaced, or 0: a directory, pipe or device stays
// what it is, and a file the user may not write stays protected as it was
// when created files were emptied in place.
int RefusalToReplace(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return EINVAL;
  if (S_ISREG(st.st_mode) && ::access(name.c_str(), W_OK) != 0 && errno == EACCES) return EACCES;
  return 0;
}

// Why an opened name is no byte file, or 0.
int RefusalToOpen(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

void SyncDirectory(const std::string& name) {
  int dir = ::open(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);  // the rename's durability; its failure loses nothing
  ::close(dir);
}
}  // namespace

ByteFile::~ByteFile() {
  if (!tempName_.empty()) {
    Discard();  // never finished: the old file stays
    return;
  }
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
  // Non-blocking, so a pipe or a device cannot hang the open; only regular
  // files are byte files.
  int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  int refusal = RefusalToOpen(fd);
  if (refusal == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) refusal = errno;
  if (refusal != 0) {
    ::close(fd);
    return refusal;
  }
  Adopt(fd);
  return 0;
}

void ByteFile::Adopt(int fd) {
  fd_ = fd;
  buffer_.resize(kBufferSize);
  bufferPos_ = bufferEnd_ = 0;
  writing_ = false;
  fileOffset_ = 0;
}

namespace {
// A code of Open or Create as the failed call; a missing name is what
// open("") says.
SystemError AsFailure(int code, const char* call, const std::string& name) {
  if (code == 0) return {};
  return SystemError{code == kErrorNoName ? ENOENT : code, call, name};
}
}  // namespace

SystemError ByteFile::TryOpenExisting(const std::string& name) { return AsFailure(Open(name, O_RDWR), "open", name); }
SystemError ByteFile::TryOpenForReading(const std::string& name) {
  return AsFailure(Open(name, O_RDONLY), "open", name);
}
SystemError ByteFile::TryCreate(const std::string& name, const std::string& model) {
  return AsFailure(StartReplacement(name, model), "create", name);
}

void ByteFile::OpenExisting(const std::string& name) {
  if (int code = Open(name, O_RDWR)) Fail(code);
}

void ByteFile::OpenForReading(const std::string& name) {
  if (int code = Open(name, O_RDONLY)) Fail(code);
}

int ByteFile::StartReplacement(const std::string& name, const std::string& model) {
  Close();
  name_ = name;
  if (name.empty()) return kErrorNoName;
  if (int refusal = RefusalToReplace(name)) return refusal;
  std::string tempName;
  int fd = CreateBeside(name, tempName);
  if (fd < 0) return -fd;
  TakeOverAttributes(fd, model.empty() ? name : model);
  tempName_ = tempName;
  unfinishedSlot_ = NoteUnfinishedFile(tempName);
  Adopt(fd);
  return 0;
}

void ByteFile::Create(const std::string& name, const std::string& model) {
  if (int code = StartReplacement(name, model)) Fail(code);
}

void ByteFile::Reserve(uint64_t size) {
  Require();
  int code = ::posix_fallocate(fd_, 0, static_cast<off_t>(size));
  // A file system that cannot reserve space is written without it (EINVAL
  // also stands for a size of 0, which needs no room).
  if (code != 0 && code != EOPNOTSUPP && code != EINVAL) Fail(code);
}

void ByteFile::Truncate() {
  Require();
  Flush();
  if (::ftruncate(fd_, static_cast<off_t>(Position())) != 0) Fail(errno);
}

void ByteFile::Sync() {
  Require();
  Flush();
  if (::fsync(fd_) != 0) Fail(errno);
}

void ByteFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  writing_ = false;
  bufferPos_ = bufferEnd_ = 0;
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  ForgetUnfinishedFile(unfinishedSlot_);
  unfinishedSlot_ = -1;
}

// Whole on the disk first, then under its name: a crash or a full disk
// leaves either the old file or the new one, never a part.
void ByteFile::Commit() {
  try {
    Sync();
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    if (::rename(tempName_.c_str(), name_.c_str()) != 0) Fail(errno);
  } catch (...) {
    Discard();
    throw;
  }
  tempName_.clear();
  ForgetUnfinishedFile(unfinishedSlot_);
  unfinishedSlot_ = -1;
  SyncDirectory(name_);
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
  if (!tempName_.empty()) {
    Commit();
    return;
  }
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
