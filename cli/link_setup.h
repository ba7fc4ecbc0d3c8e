// The link of a command that talks to the calculator: the port and the
// calculator the command line or quill.cfg chooses, its device, how long to
// wait, and SIGINT and SIGTERM as what stops it. A device that cannot be
// used stops it at once.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/command.h"
#include "platform/cancel_token.h"
#include "devices/device_problem.h"
#include "devices/ports.h"
#include "tilink/link.h"

namespace cli {

// What the program gives the command line for its link.
struct LinkSetting {
  tilink::Link* link = nullptr;
  // Sets the link's port and calculator choice from quill.cfg; the command
  // line's --port and --model then replace what they name.
  std::function<void(tilink::Link&)> loadConfig;
  // Routes the link's ports; `device`, when not empty, is the one device
  // every port opens.
  std::function<void(const std::string& device)> installPorts;
};

class LinkSetup {
 public:
  // `wait` is how long a wait for the calculator may last unless
  // --timeout says otherwise (zero: for ever).
  LinkSetup(const LinkSetting& setting, const Invocation& invocation, std::chrono::milliseconds wait);
  ~LinkSetup();
  LinkSetup(const LinkSetup&) = delete;
  LinkSetup& operator=(const LinkSetup&) = delete;

  tilink::Link& link() { return link_; }
  // "COM1 (/dev/ttyUSB0)".
  std::string PortLabel() const;
  // Before the first exchange the PC starts: the model chosen, or for
  // Automatic the one that answers the probe; throws the fault when none
  // does. Once a command: the model then stays.
  void ChooseModel();
  // "the TI-89".
  std::string The() const;
  // Why the link stopped `what` (or it went wrong), as the fault to end with.
  CommandFault WhyStopped(const std::string& what) const;

 private:
  // The signal or the device problem that stopped the link, if one did.
  std::optional<CommandFault> Interruption(const std::string& what) const;
  CommandFault NoAnswer() const;

  tilink::Link& link_;
  std::string command_;  // its name, for what a probe stopped
  std::chrono::milliseconds wait_;
  bool modelChosen_ = false;
  platform::PortRoutes routes_;
  platform::SignalSource signals_;
  platform::CancelSourceScope signalStops_;
  std::optional<platform::DeviceProblem> problem_;
};

}  // namespace cli
