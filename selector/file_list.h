// The selector's list of the current directory: its subdirectories, then the
// files of the Send kind, pattern by pattern, nothing sorted across groups.
#pragma once

#include <string>
#include <vector>

#include "selector/file_entry.h"

namespace selector {

// The patterns searched for a Send kind (1-6), in order; none for others.
std::vector<std::string> PatternsOfSendKind(int sendKind);
uint8_t EntryKindOfSendKind(int sendKind);

std::vector<FileEntry> BuildFileList(int sendKind);

}  // namespace selector
