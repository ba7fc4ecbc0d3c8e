#include "editor/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/byte_file.h"
#include "platform/dos.h"
#include "platform/program_exit.h"

namespace editor {

std::string FullPath(const std::string& name) {
  if (name.empty()) return name;
  std::filesystem::path path(name);
  if (path.is_relative()) path = std::filesystem::path(platform::GetCurrentDirectory()) / path;
  std::string full = path.lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

std::string BackupName(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return path + ".BAK";
  return path.substr(0, dot) + ".BAK";
}

namespace {

namespace fs = std::filesystem;
constexpr int kLinkDepthMax = 40;  // as the kernel's own limit

// The file a name stands for: symbolic links are followed to their final
// target, which need not exist yet, so that saving writes there and the
// links stay links. Empty for a loop.
std::string SavedFile(const std::string& path) {
  fs::path file(path);
  for (int depth = 0; depth < kLinkDepthMax; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return file.string();
    fs::path to = fs::read_symlink(file, error);
    if (error) return "";
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  return "";
}

bool IsRegular(const std::string& path, struct stat& st) {
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A backup may replace only nothing, a file or a link, never a directory,
// pipe or device that happens to carry the name.
bool MayTakeBackupName(const std::string& backupPath) {
  std::error_code ignored;
  auto status = fs::symlink_status(backupPath, ignored);
  return !fs::exists(status) || fs::is_regular_file(status) || fs::is_symlink(status);
}

void WriteText(platform::ByteFile& file, const TextBuffer& text) {
  for (std::string_view run : {text.Before(), text.After()}) {
    file.Write(reinterpret_cast<const uint8_t*>(run.data()), run.size());
  }
}

// A copy of `from` under `to`, with the permission bits and owner of `from`.
bool CopyFile(const std::string& from, const std::string& to) {
  platform::ByteFile in, out;
  if (in.TryOpenForReading(from) || out.TryCreate(to, from)) return false;
  try {
    std::vector<uint8_t> piece(64 * 1024);
    while (size_t n = in.ReadSome(piece.data(), piece.size())) out.Write(piece.data(), n);
    out.Close();
  } catch (const platform::RuntimeError&) {
    return false;
  }
  return true;
}

// The new text goes into a new file that replaces the old one only when it
// is whole; only then does the old text become the backup.
bool SaveByReplacing(const std::string& file, const TextBuffer& text, const std::string& backupPath,
                     EditorMessage& failure) {
  platform::ByteFile out;
  failure = EditorMessage::kCreateError;
  if (out.TryCreate(file)) return false;
  failure = EditorMessage::kWriteError;
  bool backedUp = false;
  try {
    WriteText(out, text);
    out.Sync();
    backedUp = !backupPath.empty() && std::rename(file.c_str(), backupPath.c_str()) == 0;
    out.Close();
  } catch (const platform::RuntimeError&) {
    if (backedUp) std::rename(backupPath.c_str(), file.c_str());
    return false;
  }
  return true;
}

// A file that other names share, or in a directory that takes no new
// files, is rewritten where it is, so the other names see the new text; the
// backup is a copy, and the room for the text is taken before a byte of the
// old one changes.
bool SaveInPlace(const std::string& file, const TextBuffer& text, const std::string& backupPath,
                 EditorMessage& failure) {
  if (!backupPath.empty()) CopyFile(file, backupPath);  // a failed backup does not stop the save
  platform::ByteFile out;
  failure = EditorMessage::kCreateError;
  if (out.TryOpenExisting(file)) return false;
  failure = EditorMessage::kWriteError;
  try {
    out.Reserve(text.Before().size() + text.After().size());
    WriteText(out, text);
    out.Truncate();
    out.Close();
  } catch (const platform::RuntimeError&) {
    return false;
  }
  return true;
}

}  // namespace

bool LoadTextFile(const std::string& path, TextBuffer& text, EditorMessage& failure) {
  platform::ByteFile file;
  failure = EditorMessage::kReadError;
  if (file.TryOpenForReading(path)) return false;
  // One byte more than fits tells a file that is too long without reading
  // all of it.
  std::vector<uint8_t> bytes(TextBuffer::kMaxBytes + 1);
  size_t got = 0;
  try {
    while (got < bytes.size()) {
      size_t n = file.ReadSome(bytes.data() + got, bytes.size() - got);
      if (n == 0) break;
      got += n;
    }
  } catch (const platform::RuntimeError&) {
    return false;
  }
  failure = EditorMessage::kOutOfMemory;
  return text.Assign(std::string_view(reinterpret_cast<const char*>(bytes.data()), got));
}

bool SaveTextFile(const std::string& path, const TextBuffer& text, bool backup,
                  EditorMessage& failure) {
  failure = EditorMessage::kCreateError;
  std::string file = SavedFile(path);
  if (file.empty()) return false;
  struct stat st;
  bool exists = IsRegular(file, st);
  std::string backupPath = BackupName(file);
  // A file that already carries the backup name is its own backup.
  if (!backup || !exists || backupPath == file || !MayTakeBackupName(backupPath)) backupPath.clear();
  bool shared = exists && st.st_nlink > 1;
  std::string directory = fs::path(file).parent_path().string();
  bool closedDirectory = exists && ::access(directory.empty() ? "." : directory.c_str(), W_OK) != 0;
  if (shared || closedDirectory) return SaveInPlace(file, text, backupPath, failure);
  return SaveByReplacing(file, text, backupPath, failure);
}

}  // namespace editor
