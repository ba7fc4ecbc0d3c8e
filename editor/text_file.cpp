#include "editor/text_file.h"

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

bool IsPlainFile(const std::string& path) {
  std::error_code ignored;
  auto status = std::filesystem::symlink_status(path, ignored);
  return std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status);
}

}  // namespace

bool LoadTextFile(const std::string& path, TextBuffer& text, EditorMessage& failure) {
  platform::ByteFile file;
  failure = EditorMessage::kReadError;
  if (file.TryOpenForReading(path) != 0) return false;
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
  std::string backupPath = BackupName(path);
  // Only plain files take part. A file that already carries the backup name
  // is its own backup: deleting "the backup" would delete the file before
  // the new text is written. And a directory or a device is never deleted
  // or renamed as if it were a text file.
  if (backup && backupPath != path) {
    if (IsPlainFile(backupPath)) std::remove(backupPath.c_str());
    if (IsPlainFile(path)) std::rename(path.c_str(), backupPath.c_str());
  }
  platform::ByteFile file;
  failure = EditorMessage::kCreateError;
  try {
    file.Create(path);
    failure = EditorMessage::kWriteError;
    for (std::string_view run : {text.Before(), text.After()}) {
      file.Write(reinterpret_cast<const uint8_t*>(run.data()), run.size());
    }
    file.Close();
  } catch (const platform::RuntimeError&) {
    return false;
  }
  return true;
}

}  // namespace editor
