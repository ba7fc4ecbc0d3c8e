// A calculator that answers the PC's request for its variable list with
// arbitrary bytes. Input: cable, then raw answers (length byte + bytes, each
// sent while the PC waits); the calculator answers nothing else itself.
// Whatever comes, every name read fits the list's 8-byte field and a
// folder entry belongs to no folder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_harness.h"
#include "transfer/calculator_requests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::InputReader input(data, size);
  {
    fuzzing::Bench bench(fuzzing::CableOf(input.Byte()));
    bench.calc.SetSilent(true);
    fuzzing::QueueRawAnswers(bench.calc, input);
    std::vector<transfer::CalculatorEntry> entries;
    transfer::TransferReport quiet;
    fuzzing::Guarded([&] { static_cast<void>(transfer::ReadVariableList(bench.link, entries, quiet)); });
    for (const transfer::CalculatorEntry& entry : entries) {
      if (entry.name.size() > 8 || entry.folder.size() > 8) __builtin_trap();
      if (entry.isFolder() && !entry.folder.empty()) __builtin_trap();
    }
  }
  sandbox.EndInput();
  return 0;
}
