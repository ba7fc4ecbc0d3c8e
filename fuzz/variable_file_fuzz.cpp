// Any bytes as a TI-92 single-variable file: its header read from memory,
// then the whole file sent to a calculator that takes what it gets. The last
// byte of the input chooses the cable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screens/sends.h"
#include "fuzz_harness.h"
#include "transfer/variable_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  std::vector<uint8_t> file(data, data + size);
  fuzzing::Guarded([&] {
    transfer::MemorySource source(file);
    transfer::ReadVariableFileHeader(source, [](std::string_view) {});
  });
  fuzzing::SendFromFile(fuzzing::CableOf(size ? data[size - 1] : 2), file, "in.92p",
                        screens::SendVariableFile);
  sandbox.EndInput();
  return 0;
}
