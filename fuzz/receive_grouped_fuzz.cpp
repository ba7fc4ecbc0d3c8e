// A calculator that sends arbitrary bytes to the receive into a grouped
// file. Input: cable, the group name's length and the name typed, then raw
// answers (length byte + bytes, each sent while the PC waits).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_harness.h"
#include "screens/receives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::InputReader input(data, size);
  const int port = fuzzing::CableOf(input.Byte());
  std::vector<uint8_t> name = input.Take(input.Byte() % 32);
  {
    fuzzing::Bench bench(port);
    // The name, Enter, and Esc should the name be asked for again.
    bench.terminal.PushText(std::string(name.begin(), name.end()) + "\r\x1b\r");
    fuzzing::QueueRawAnswers(bench.calc, input);
    fuzzing::Guarded([&] { screens::ReceiveToGroupedFile(bench.link); });
  }
  sandbox.EndInput();
  return 0;
}
