// Reading and writing the editor's text files. Names are full paths, never
// cut: a cut path would name another file, which saving and the backup
// rename would then touch.
#pragma once

#include <string>

#include "editor/editor_dialogs.h"
#include "editor/text_buffer.h"

namespace editor {

// `name` as an absolute, tidied path (relative names are taken from the
// current directory). Empty stays empty.
std::string FullPath(const std::string& name);

// The name of a file's backup copy: the same directory and name with the
// extension replaced by ".BAK" (added when there is none; the dot of a
// hidden file's name is not an extension).
std::string BackupName(const std::string& path);

// Reads the whole file into `text`. kReadError when it cannot be opened or
// read, kOutOfMemory when it is longer than TextBuffer::kMaxBytes; `text`
// is unchanged then. Returns whether it loaded.
bool LoadTextFile(const std::string& path, TextBuffer& text, EditorMessage& failure);

// Writes the text to the file, first renaming an existing file to its
// backup name when `backup` is set (a backup already there is deleted;
// failures of those two steps are ignored). kCreateError or kWriteError on
// failure. Returns whether it saved.
bool SaveTextFile(const std::string& path, const TextBuffer& text, bool backup,
                  EditorMessage& failure);

}  // namespace editor
