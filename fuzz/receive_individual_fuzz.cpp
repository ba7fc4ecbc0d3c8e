// A calculator that sends arbitrary bytes to the receive into individual
// files. Input: cable, then raw answers (length byte + bytes, each sent
// while the PC waits). Whatever arrives, every file stays in the directory.
#include <cstddef>
#include <cstdint>

#include "fuzz_harness.h"
#include "transfer/receive_individual.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::InputReader input(data, size);
  {
    fuzzing::Bench bench(fuzzing::CableOf(input.Byte()));
    fuzzing::QueueRawAnswers(bench.calc, input);
    fuzzing::Guarded(transfer::ReceiveToIndividualFiles);
  }
  sandbox.EndInput();
  return 0;
}
