// What every variable, group, grouped and '@' send does around its
// packets: the file is checked before anything goes out, the header
// warnings are shown again once the send is over, and the status row gets
// its final line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_file.h"
#include "transfer/byte_source.h"
#include "transfer/file_check.h"
#include "transfer/send_report.h"

namespace transfer {

using FileChecker = FileCheck (*)(std::span<const uint8_t>, std::string_view);

// How many variables the file offers; a damaged file, or one bigger than
// its kind can hold (found before it is read), is named in a box until a
// key instead, and gives nothing. The file stands at its start.
std::optional<size_t> VariablesToSend(platform::ByteFile& file, FileChecker check, FileLimit limit);

// Writes each warning at the console's cursor as the reader meets it, and
// keeps it for the box after the send.
WarningSink KeepingWarnings(std::vector<std::string>& kept);

// The kept warnings in a box with the file's name until a key, then the
// report's final line on the status row.
void EndSend(const tilink::Link& link, const SendReport& report, std::string_view fileName,
             const std::vector<std::string>& warnings);

}  // namespace transfer
