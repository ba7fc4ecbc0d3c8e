#include "tilink/port_label.h"

#include <cstdio>

#include "devices/ports.h"
#include "tilink/cable.h"

namespace tilink {

std::string PortLabel(uint8_t portNumber) {
  const CablePort port = CableOfPort(portNumber);
  if (port.row == nullptr) return "port " + std::to_string(portNumber);
  char name[16];
  std::snprintf(name, sizeof name, port.row->label, port.unit + 1);
  const std::string device =
      port.row->port != platform::PortKind::kNone ? platform::PortDeviceName(port.device) : port.row->device;
  return std::string(name) + " (" + device + ")";
}

}  // namespace tilink
