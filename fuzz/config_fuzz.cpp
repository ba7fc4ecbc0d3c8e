// Any bytes as the configuration file: loaded, saved back, and the cable it
// names reset and used for one packet, as the first transfer would.
#include <cstddef>
#include <cstdint>

#include "fuzz_harness.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "console/keys.h"
#include "shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::WriteFile(shell::kConfigFileName, {data, data + size});
  {
    fuzzing::Bench bench(6);
    // A port without a cable waits for nothing but a key.
    bench.terminal.PushAfterPolls(2000, platform::InputEvent::Key(platform::MakeKeyCode(platform::scan::kEsc, 0x1B)));
    fuzzing::Guarded([&] {
      shell::LoadConfig(bench.link);
      const uint8_t port = bench.link.port.number;
      const bool graphLink = bench.link.port.graphLink;
      if (size >= 2 && (port != data[1] || graphLink != (data[0] != 0))) __builtin_trap();
      shell::SaveConfig(bench.link);
      bench.link.Reset();
      tilink::SendPacketHeader(bench.link, 0x09, 0x68, 0);
      tilink::ReadPacketHeader(bench.link);
    });
  }
  sandbox.EndInput();
  return 0;
}
