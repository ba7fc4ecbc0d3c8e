// How one entry of the selector's list looks: its line and its colour.
#pragma once

#include <string>

#include "selector/file_entry.h"

namespace selector {

// The entry's line from column 1: name, extension, directory mark,
// attribute letters, size, time and date. 63 characters, more when the size
// has more than 9 digits.
std::string EntryLine(const FileEntry& entry);

// Text colour of the line, on black: white under the bar, yellow when
// marked, else by the entry's kind.
int EntryColor(const FileEntry& entry, bool selected, bool marked = false);

}  // namespace selector
