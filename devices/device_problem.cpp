/*
 * Turns a failed system call into a message for the user and holds at most one such message until
 * Deliver passes it on. The free functions at the end forward to the DeviceProblems of the current
 * PortRoutes, so reporter and handler must work under the same routes. The number a report returns
 * is how LazyDevice later learns whether its message was shown.
 */
#include "devices/device_problem.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "devices/ports.h"

namespace platform {

namespace {

DeviceProblems& Current() { return PortRoutes::Current().problems; }

// What a failing call could not do, for the user.
std::string WhatFailed(const std::string& call) {
  if (call == "TIOCMGET") return "its modem lines cannot be read";
  if (call == "TIOCMSET") return "its modem lines cannot be set";
  if (call == "tcsetattr" || call == "tcgetattr") return "its line settings cannot be set";
  if (call == "PPWDATA") return "its data lines cannot be set";
  if (call == "PPRSTATUS") return "its status lines cannot be read";
  return call + " failed";
}

}  // namespace

bool DeviceIsGone(int error) {
  return error == EIO || error == ENODEV || error == ENXIO || error == EPIPE ||
         error == ESHUTDOWN;
}

DeviceProblem FailedDeviceProblem(const SystemError& failure) {
  const std::string reason = std::strerror(failure.error);
  // The error is judged before the call: EIO from TIOCMGET reads "has gone away", while EINVAL
  // from it reads "its modem lines cannot be read".
  if (DeviceIsGone(failure.error)) {
    return {failure.path, "has gone away (" + reason + ")",
            "plug the cable back in; any key stops"};
  }
  return {failure.path, WhatFailed(failure.call) + " (" + reason + ")",
          "choose another port (Util); any key stops"};
}

// A report replaces one still pending, whose number then never counts as shown. Numbers start at
// 1, so 0 matches no report.
uint64_t DeviceProblems::Report(DeviceProblem problem) {
  pending_ = std::move(problem);
  pendingNumber_ = ++lastNumber_;
  return pendingNumber_;
}

void DeviceProblems::Deliver() {
  if (!pending_) return;
  DeviceProblem problem = std::move(*pending_);
  // Emptied before the handler runs, so a problem reported from inside the handler stays pending
  // instead of being wiped.
  pending_.reset();
  shown_.insert(pendingNumber_);
  if (handler_) handler_(problem);
}

uint64_t ReportDeviceProblem(DeviceProblem problem) { return Current().Report(std::move(problem)); }

bool DeviceProblemShown(uint64_t number) { return Current().Shown(number); }

void DropUnshownDeviceProblem() { Current().DropUnshown(); }

void SetDeviceProblemHandler(DeviceProblemHandler handler) { Current().SetHandler(std::move(handler)); }

void DeliverDeviceProblem() { Current().Deliver(); }

}  // namespace platform
