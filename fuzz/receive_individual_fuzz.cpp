// A calculator that sends arbitrary bytes to the receive into individual
// files. Input: cable, then raw answers (length byte + bytes, each sent
// while the PC waits). Whatever arrives, every file stays in the directory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_harness.h"
#include "transfer/receive_common.h"
#include "screens/receives.h"
#include "transfer/received_name.h"

namespace {

// Whatever a VAR packet names, its file is one plain name in this directory.
void CheckFileName(const uint8_t* data, size_t size) {
  const transfer::VarAnnouncement var = transfer::ParseVarData({data, size});
  const std::string name = transfer::MakeVariableFileName(var.fullName, var.type).fileName;
  if (name.empty() || name.size() > 255 || name.find('/') != std::string::npos || name == "." ||
      name == "..") {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  CheckFileName(data, size);
  fuzzing::InputReader input(data, size);
  {
    fuzzing::Bench bench(fuzzing::CableOf(input.Byte()));
    fuzzing::QueueRawAnswers(bench.calc, input);
    fuzzing::Guarded([&] { screens::ReceiveToIndividualFiles(bench.link); });
  }
  sandbox.EndInput();
  return 0;
}
