#include "app/leading_options.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/trace_file.h"
#include "cli/command_line.h"
#include "kit/status_row.h"
#include "console/console.h"

namespace app {

namespace {

bool Among(const char* word, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (std::strcmp(word, name) == 0) return true;
  }
  return false;
}

}  // namespace

bool TakeLeadingOptions(int argc, char** argv, std::initializer_list<const char*> names,
                        LeadingOptions& options, std::initializer_list<const char*> leading) {
  options.rest = {argv[0]};
  for (int next = 1; next < argc; ++next) {
    const bool inFront = options.rest.size() == 1;
    if (!Among(argv[next], names) && !(inFront && Among(argv[next], leading))) {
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

bool TakeSimulatorOptions(int argc, char** argv, LeadingOptions& options) {
  if (!TakeLeadingOptions(argc, argv, {"--calc", "--trace", "--serve", "--fault"}, options, {"--model"})) return false;
  std::vector<char*>& rest = options.rest;
  const auto model = std::find_if(rest.begin() + 1, rest.end() - 1,
                                  [](const char* word) { return std::strcmp(word, "--model") == 0; });
  if (model + 1 >= rest.end() - 1) return true;  // none, or the command line says it lacks its value
  std::vector<std::string> others(rest.begin() + 1, model);
  others.insert(others.end(), model + 2, rest.end() - 1);
  if (cli::IsCommandLine(others)) return true;
  options.values["--model"] = *(model + 1);
  rest.erase(model, model + 2);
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
