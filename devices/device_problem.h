// A device the link cannot use, said the way the user needs it: which
// device, what is wrong, what to do. The platform only records problems;
// whoever owns the screen (the shell) is handed each one when the link next
// waits, and shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/system_error.h"

namespace platform {

struct DeviceProblem {
  std::string device;  // a path, or "COMn" when no device stands for the port
  std::string reason;  // what is wrong, in the system's words where it has some
  std::string fix;     // what the user can do about it

  bool operator==(const DeviceProblem&) const = default;
};

// The device stopped answering: unplugged, hung up, or a call on it failed.
DeviceProblem FailedDeviceProblem(const SystemError& failure);

// Calls that fail this way mean the device is no longer there.
bool DeviceIsGone(int error);

// Who is handed the problems (nullptr: nobody; they are then dropped).
using DeviceProblemHandler = std::function<void(const DeviceProblem&)>;

// The problem reported and not yet shown, and who is handed problems. One
// belongs to each PortRoutes, so it lasts as long as the routes of the
// devices that report: the program's start has one, a test its own.
class DeviceProblems {
 public:
  uint64_t Report(DeviceProblem problem);
  bool Shown(uint64_t number) const { return shown_.count(number) != 0; }
  void DropUnshown() { pending_.reset(); }
  void SetHandler(DeviceProblemHandler handler) { handler_ = std::move(handler); }
  void Deliver();

 private:
  std::optional<DeviceProblem> pending_;
  uint64_t pendingNumber_ = 0;
  uint64_t lastNumber_ = 0;
  std::set<uint64_t> shown_;
  DeviceProblemHandler handler_;
};

// The functions below work on the current routes' DeviceProblems.

// Keeps `problem` until the link next waits; gives a number that tells
// whether it was shown.
uint64_t ReportDeviceProblem(DeviceProblem problem);

// Whether the problem reported as `number` was handed to the handler.
bool DeviceProblemShown(uint64_t number);

// A cable reset makes a problem not yet shown out of date: it is dropped.
void DropUnshownDeviceProblem();

void SetDeviceProblemHandler(DeviceProblemHandler handler);

// Hands a kept problem to the handler; called by the link's waits.
void DeliverDeviceProblem();

}  // namespace platform
