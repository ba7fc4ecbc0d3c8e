// The file of --trace: one timestamped line per packet, appended.
//
// It is opened without waiting and never through a symbolic link, and
// only a regular file (or a new name, then created) is taken: a FIFO or a
// device could hold the program up before its screen, freeze it in a write
// or end it with SIGPIPE in the middle of a transfer. A line that cannot
// be written stops the trace: the file is closed, the reason is told once,
// and the program goes on without it.
#pragma once

#include <functional>
#include <string>

#include "tilink/packet_trace.h"

namespace app {

struct TraceFile {
  tilink::PacketTrace::Sink sink;  // none when the file is refused
  std::string refusal;             // why it is refused ("not a regular file")
};

// `onFailure` gets the reason of the first write that failed.
TraceFile OpenTraceFile(const std::string& path, std::function<void(const std::string& reason)> onFailure);

}  // namespace app
