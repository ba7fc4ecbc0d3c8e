// Any bytes as a Flash file (".89K"), read as the send of a Flash
// application reads it: refused with a reason, or a part that builds a file
// which reads back as the same part. Then the file is sent as the full
// screen sends it, to a TI-89 on the cable the last byte chooses: an
// application read from it is then the one the calculator holds, an
// operating system is never sent.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz_harness.h"
#include "screens/family_transfers.h"
#include "ti92/flash_file.h"

namespace {

void CheckTheReader(const ti92::FlashParse& parsed) {
  if (parsed.file.has_value() == !parsed.fault.empty()) __builtin_trap();
  if (!parsed.file) return;
  const ti92::FlashFile& file = *parsed.file;
  if (file.name.size() > ti92::kNameLength || std::memchr(file.name.data(), 0, file.name.size()) != nullptr)
    __builtin_trap();
  if (file.data.size() > ti92::kFlashLargest || file.dataType == ti92::kLicenseType) __builtin_trap();
  if (ti92::ParseFlashFile(ti92::BuildFlashFile(file)).file != file) __builtin_trap();
}

void CheckTheSend(const std::vector<uint8_t>& bytes, const ti92::FlashParse& parsed, int port) {
  fuzzing::WriteFile("in.89K", bytes);
  fuzzing::Bench bench(port);
  bench.calc.SetModel(ti92::Model::kTi89);
  bench.link.calculator = ti92::Model::kTi89;
  fuzzing::Guarded([&] {
    platform::ByteFile file;
    file.OpenExisting("in.89K");
    screens::SendFlashFile(bench.link, file);
    file.Close();
  });
  const std::vector<ti92::FlashFile>& held = bench.calc.flashApps();
  // An operating system, or an application of another model, is refused.
  if (!parsed.file || parsed.file->dataType == ti92::kOsType || parsed.file->deviceType != ti92::kDeviceTi89) {
    if (!held.empty()) __builtin_trap();
    return;
  }
  if (held.size() != 1 || held[0] != *parsed.file) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  const std::vector<uint8_t> bytes(data, data + size);
  const ti92::FlashParse parsed = ti92::ParseFlashFile(bytes);
  CheckTheReader(parsed);
  CheckTheSend(bytes, parsed, fuzzing::CableOf(size ? data[size - 1] : 2));
  sandbox.EndInput();
  return 0;
}
