// Any bytes as an '@' variable file, sent to a calculator that takes what
// it gets. The last byte of the input chooses the cable.
#include <cstddef>
#include <cstdint>

#include "screens/sends.h"
#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::SendFromFile(fuzzing::CableOf(size ? data[size - 1] : 2), {data, data + size}, "in.92@",
                        screens::SendAtVariableFile);
  sandbox.EndInput();
  return 0;
}
