#include "shell/config.h"

#include <string>

#include "platform/byte_file.h"
#include "devices/device_problem.h"
#include "ti92/models.h"
#include "tilink/cable.h"

namespace shell {

namespace {

constexpr uint64_t kConfigSize = 2;

struct Configuration {
  bool graphLink = false;
  uint8_t port = 1;
  ti92::ModelChoice choice;  // a new configuration finds the calculator it meets
};

Configuration ReadConfig() {
  platform::ByteFile file;
  // A short file (a save cut off halfway) counts as missing rather than
  // stopping every start with a read past its end.
  if (file.TryOpenExisting(kConfigFileName) || file.Size() < kConfigSize) return {};
  Configuration config;
  config.graphLink = file.ReadByte() != 0;
  config.port = file.ReadByte();
  // The calculator came later: a file without it is an older version's,
  // which spoke to the TI-92 alone.
  config.choice = {ti92::Model::kTi92};
  if (file.Size() > kConfigSize) config.choice = ti92::ModelChoiceOfConfigByte(file.ReadByte());
  file.Close();
  return config;
}

}  // namespace

void LoadConfig(tilink::Link& link) {
  const Configuration config = ReadConfig();
  link.port.graphLink = config.graphLink;
  link.port.number = config.port;
  link.choice = config.choice;
  // A receive, which probes nothing, names the chosen model from the start.
  if (config.choice.model) link.calculator = *config.choice.model;
}

ti92::ModelChoice ConfiguredCalculator() { return ReadConfig().choice; }

void SaveConfig(const tilink::Link& link) {
  platform::ByteFile file;
  file.Create(kConfigFileName);
  file.WriteByte(link.port.graphLink ? 1 : 0);
  file.WriteByte(link.port.number);
  if (link.choice != ti92::ModelChoice{ti92::Model::kTi92}) file.WriteByte(ti92::ConfigByteOf(link.choice));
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
