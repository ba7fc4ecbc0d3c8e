// The files ByteFile::Create has made and not yet put in place, by full
// path, so that a fatal signal can remove them before the program ends
// (the terminal guard does): a signal never leaves a half-written hidden
// file beside the name it was meant to replace.
//
// A fixed table of paths, as a signal handler may neither allocate nor
// lock; a path too long for it, or a file beyond its slots, is not kept
// and is removed only by the normal ways (Close, Discard, unwinding).
#pragma once

#include <string>

namespace platform {

inline constexpr int kUnfinishedFileSlots = 32;

// Notes `path` (made absolute against the current directory); the slot
// to give back, or -1 when it could not be kept.
int NoteUnfinishedFile(const std::string& path);
// The file of `slot` was put in place or removed. -1 does nothing.
void ForgetUnfinishedFile(int slot);
// Removes every noted file this process made (a forked child removes
// nothing of its parent's). Async-signal-safe.
void RemoveUnfinishedFiles();

}  // namespace platform
