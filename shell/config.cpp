#include "shell/config.h"

#include <string>

#include "platform/byte_file.h"
#include "platform/device_problem.h"
#include "tilink/cable.h"

namespace shell {

namespace {
constexpr uint64_t kConfigSize = 2;
}

void LoadConfig(tilink::Link& link) {
  platform::ByteFile file;
  // A short file (a save cut off halfway) counts as missing rather than
  // stopping every start with a read past its end.
  if (file.TryOpenExisting(kConfigFileName) || file.Size() < kConfigSize) {
    link.port.graphLink = false;
    link.port.number = 1;
    return;
  }
  link.port.graphLink = file.ReadByte() != 0;
  link.port.number = file.ReadByte();
  file.Close();
}

void SaveConfig(const tilink::Link& link) {
  platform::ByteFile file;
  file.Create(kConfigFileName);
  file.WriteByte(link.port.graphLink ? 1 : 0);
  file.WriteByte(link.port.number);
  file.Close();
}

}  // namespace shell

namespace shell {

void SayIfNoCableChosen(tilink::Link& link) {
  const uint8_t port = link.port.number;
  if (tilink::CableOfPort(port).kind != tilink::CableKind::kNone) {
    link.port.noCableSaidFor = -1;
    return;
  }
  if (link.port.noCableSaidFor == port) return;
  link.port.noCableSaidFor = port;
  platform::ReportDeviceProblem(
      {kConfigFileName, "chooses port " + std::to_string(port), "choose a port in Util"});
}

}  // namespace shell
