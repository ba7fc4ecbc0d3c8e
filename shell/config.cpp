#include "shell/config.h"

#include <string>

#include "platform/byte_file.h"
#include "platform/device_problem.h"
#include "tilink/cable.h"
#include "tilink/link.h"

namespace shell {

namespace {
constexpr uint64_t kConfigSize = 2;
int saidForPort = -1;  // the port number last named; -1 after a valid one
}

void LoadConfig() {
  platform::ByteFile file;
  // A short file (a save cut off halfway) counts as missing rather than
  // stopping every start with a read past its end.
  if (file.TryOpenExisting(kConfigFileName) || file.Size() < kConfigSize) {
    tilink::LinkConfig.graphLink = false;
    tilink::LinkConfig.portNumber = 1;
    return;
  }
  tilink::LinkConfig.graphLink = file.ReadByte() != 0;
  tilink::LinkConfig.portNumber = file.ReadByte();
  file.Close();
}

void SaveConfig() {
  platform::ByteFile file;
  file.Create(kConfigFileName);
  file.WriteByte(tilink::LinkConfig.graphLink ? 1 : 0);
  file.WriteByte(tilink::LinkConfig.portNumber);
  file.Close();
}

}  // namespace shell

namespace shell {

void SayIfNoCableChosen() {
  const uint8_t port = tilink::LinkConfig.portNumber;
  if (tilink::CableOfPort(port).kind != tilink::CableKind::kNone) {
    saidForPort = -1;
    return;
  }
  if (saidForPort == port) return;
  saidForPort = port;
  platform::ReportDeviceProblem(
      {kConfigFileName, "chooses port " + std::to_string(port), "choose a port in Util"});
}

}  // namespace shell
