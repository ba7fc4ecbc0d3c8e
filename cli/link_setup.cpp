#include "cli/link_setup.h"

#include <csignal>
#include <cstdio>

#include "tilink/cable.h"
#include "tilink/port_label.h"

namespace cli {

namespace {

// What the full screen adds to a device's fix; a command line has no key.
constexpr std::string_view kKeySuffix = "; any key stops";

std::string WithoutKeySuffix(std::string fix) {
  if (fix.size() >= kKeySuffix.size() && fix.compare(fix.size() - kKeySuffix.size(), kKeySuffix.size(), kKeySuffix) == 0) {
    fix.resize(fix.size() - kKeySuffix.size());
  }
  return fix;
}

std::string Seconds(std::chrono::milliseconds wait) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(wait.count()) / 1000);
  return text;
}

}  // namespace

LinkSetup::LinkSetup(const LinkSetting& setting, const Invocation& invocation, std::chrono::milliseconds wait)
    : link_(*setting.link), wait_(wait), signalStops_(link_.cancel(), signals_) {
  if (invocation.port) {
    link_.port.number = *invocation.port;
  } else if (setting.loadConfig) {
    setting.loadConfig(link_);
  }
  const bool usb = tilink::CableOfPort(link_.port.number).kind == tilink::CableKind::kUsb;
  if (usb && !invocation.device.empty()) {
    throw CommandFault{ExitStatus::kUsage, "--device: the USB cable is found by its USB ids, not by a device"};
  }
  link_.port.device = invocation.device;
  if (invocation.timeout) wait_ = std::chrono::milliseconds(static_cast<long long>(*invocation.timeout * 1000));
  link_.SetTimeout(wait_);
  link_.ClearStop();  // whatever stopped an earlier command
  if (setting.installPorts) setting.installPorts(invocation.device);
  // A device that cannot be used is no calculator: the command ends at once.
  platform::SetDeviceProblemHandler([this](const platform::DeviceProblem& problem) {
    if (!problem_) problem_ = problem;
    link_.cancel().Cancel(platform::CancelReason::kCaller);
  });
}

LinkSetup::~LinkSetup() { link_.trace().Flush(); }

std::string LinkSetup::PortLabel() const { return tilink::PortLabel(link_.port.number); }

CommandFault LinkSetup::WhyStopped(const std::string& what) const {
  if (signals_.signal() == SIGINT) return {ExitStatus::kInterrupted, what + ": cancelled by SIGINT"};
  if (signals_.signal() == SIGTERM) return {ExitStatus::kTerminated, what + ": cancelled by SIGTERM"};
  if (problem_) {
    const std::string fix = WithoutKeySuffix(problem_->fix);
    return {ExitStatus::kNoCalculator, problem_->device + ": " + problem_->reason + (fix.empty() ? "" : " — " + fix)};
  }
  if (link_.cancel().reason() == platform::CancelReason::kTimeout) {
    return {ExitStatus::kNoCalculator, "no calculator answered on " + PortLabel() + " within " + Seconds(wait_)};
  }
  return {ExitStatus::kDamagedData, what + ": the calculator answered out of turn"};
}

}  // namespace cli
