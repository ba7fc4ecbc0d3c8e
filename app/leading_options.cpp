#include "app/leading_options.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/trace_file.h"
#include "kit/status_row.h"
#include "console/console.h"

namespace app {

bool TakeLeadingOptions(int argc, char** argv, std::initializer_list<const char*> names,
                        LeadingOptions& options) {
  options.rest = {argv[0]};
  for (int next = 1; next < argc; ++next) {
    bool known = false;
    for (const char* name : names) known = known || std::strcmp(argv[next], name) == 0;
    if (!known) {
      options.rest.push_back(argv[next]);
      continue;
    }
    if (next + 1 >= argc) return false;
    options.values[argv[next]] = argv[next + 1];
    ++next;
  }
  options.rest.push_back(nullptr);
  return true;
}

bool StartPacketTrace(tilink::PacketTrace& trace, const std::string& path, const char* program) {
  const std::string name = program;
  TraceFile file = OpenTraceFile(path, [path, name](const std::string& reason) {
    const std::string text = "the trace to " + path + " stopped: " + reason;
    // On the final line of the transfer under way, which stands until a key.
    if (platform::HasConsole()) {
      kit::AddToNextFinal(text);
    } else {
      std::cerr << name << ": " << text << '\n';
    }
  });
  if (!file.sink) {
    std::cerr << program << ": cannot write " << path << ": " << file.refusal << '\n';
    return false;
  }
  trace.SetSink(std::move(file.sink));
  return true;
}

}  // namespace app
