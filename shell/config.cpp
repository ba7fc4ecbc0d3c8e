#include "shell/config.h"

#include <string>

#include "platform/byte_file.h"
#include "platform/device_problem.h"
#include "ti92/models.h"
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
    link.choice = {};  // a new configuration finds the calculator it meets
    return;
  }
  link.port.graphLink = file.ReadByte() != 0;
  link.port.number = file.ReadByte();
  // The calculator came later: a file without it finds the one it meets,
  // a TI-92 as before.
  link.choice = {};
  if (file.Size() > kConfigSize) link.choice = ti92::ModelChoiceOfConfigByte(file.ReadByte());
  file.Close();
}

void SaveConfig(const tilink::Link& link) {
  platform::ByteFile file;
  file.Create(kConfigFileName);
  file.WriteByte(link.port.graphLink ? 1 : 0);
  file.WriteByte(link.port.number);
  // Only a newer model is kept in a third byte: Automatic, which finds a
  // TI-92 too, and the TI-92 stay the two bytes an older Quillon reads.
  if (link.choice.model && *link.choice.model != ti92::Model::kTi92) file.WriteByte(ti92::ConfigByteOf(link.choice));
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
