#include "cli/link_setup.h"

#include <csignal>
#include <cstdio>

#include "tilink/cable.h"
#include "ti92/models.h"
#include "tilink/port_label.h"
#include "transfer/family_requests.h"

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
    : link_(*setting.link),
      command_(invocation.command ? invocation.command->name : ""),
      wait_(wait),
      signalStops_(link_.cancel(), signals_) {
  if (setting.loadConfig) setting.loadConfig(link_);
  if (invocation.port) link_.port.number = *invocation.port;
  if (invocation.model) link_.choice = *invocation.model;
  // A receive of a chosen model answers with its ids from the first packet.
  if (link_.choice.model) link_.calculator = *link_.choice.model;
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

std::string LinkSetup::The() const { return ti92::TheModel(link_.calculator); }

void LinkSetup::ChooseModel() {
  if (modelChosen_) return;
  // The probe leaves the link ready again when it finds nothing, so how it
  // ended is told by the signal or the device problem, or else by nobody
  // answering.
  if (!transfer::ChooseModel(link_)) throw Interruption(command_).value_or(NoAnswer());
  modelChosen_ = true;
}

std::optional<CommandFault> LinkSetup::Interruption(const std::string& what) const {
  if (signals_.signal() == SIGINT) return CommandFault{ExitStatus::kInterrupted, what + ": cancelled by SIGINT"};
  if (signals_.signal() == SIGTERM) return CommandFault{ExitStatus::kTerminated, what + ": cancelled by SIGTERM"};
  if (problem_) {
    const std::string fix = WithoutKeySuffix(problem_->fix);
    return CommandFault{ExitStatus::kNoCalculator, problem_->device + ": " + problem_->reason + (fix.empty() ? "" : " — " + fix)};
  }
  return std::nullopt;
}

CommandFault LinkSetup::NoAnswer() const {
  // With no limit nothing ran out: the probe heard no model's answer.
  const std::string within = wait_.count() > 0 ? " within " + Seconds(wait_) : "";
  return {ExitStatus::kNoCalculator, "no calculator answered on " + PortLabel() + within};
}

CommandFault LinkSetup::WhyStopped(const std::string& what) const {
  if (std::optional<CommandFault> interruption = Interruption(what)) return *interruption;
  if (link_.cancel().reason() == platform::CancelReason::kTimeout) return NoAnswer();
  return {ExitStatus::kDamagedData, what + ": the calculator answered out of turn"};
}

}  // namespace cli
