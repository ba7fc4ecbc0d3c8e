// A grouped file read for its variables (as Convert does), and played back
// to a calculator that answers at random.
// Input: cable and model (the byte modulo 3 picks the cable, the byte
// divided by 3 the model of the calculator and the link, the TI-92 first),
// refusals (how many VARs the calculator refuses), the reason byte it gives,
// the file's length (2 bytes, low first), the file, then the calculator's
// raw answers (length byte + bytes, each sent while the PC waits) on top of
// its own replies.
#include <cstddef>
#include <cstdint>

#include "screens/sends.h"
#include "fuzz_harness.h"
#include "ti92/models.h"
#include "transfer/recorded_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::InputReader input(data, size);
  const uint8_t choice = input.Byte();
  const int port = fuzzing::CableOf(choice);
  const ti92::Model model = ti92::Models()[static_cast<size_t>(choice / 3) % ti92::Models().size()].model;
  const int refusals = input.Byte() % 4;
  const uint8_t reason = input.Byte();
  std::vector<uint8_t> file = input.Take(input.Word());
  const transfer::RecordedTransfer recorded = transfer::ReadRecordedTransfer(file);
  for (const auto& v : recorded.variables)
    if (v.data.size() > file.size()) __builtin_trap();
  fuzzing::WriteFile("in.92_", file);
  {
    fuzzing::Bench bench(port);
    bench.calc.SetModel(model);
    bench.link.calculator = model;
    bench.calc.RefuseNextVariables(refusals, {reason});
    fuzzing::QueueRawAnswers(bench.calc, input);
    fuzzing::Guarded([&] {
      platform::ByteFile grouped;
      grouped.OpenExisting("in.92_");
      screens::SendGroupedFile(bench.link, grouped);
      grouped.Close();
    });
  }
  sandbox.EndInput();
  return 0;
}
