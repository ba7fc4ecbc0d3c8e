// Which Linux device each COM port number means, and how to say what is
// wrong when one cannot be used.
#pragma once

#include <string>
#include <vector>

#include "devices/device_problem.h"

namespace platform {

// The serial devices in COM order: first those of /dev/ttyS0-/dev/ttyS3
// that are there (one the kernel reports as an absent UART of unknown type
// does not count; one it says nothing about does), then USB serial adapters,
// /dev/ttyUSB* and then /dev/ttyACM*, each in number order. Nothing is
// opened: the nodes are looked at and the kernel's sysfs is read.
std::vector<std::string> FindSerialDevices(const std::string& devDir = "/dev",
                                           const std::string& sysTtyDir = "/sys/class/tty");

// Why `device` could not be opened (errno `error`) and what to do about it;
// `usersGroup` is the group that may use such devices.
DeviceProblem OpenProblem(const std::string& device, int error, const std::string& usersGroup);

// The problem of a COM port (0-3) that no device stands for; it says which
// devices the other port numbers mean.
DeviceProblem NoSerialDeviceProblem(int com, const std::vector<std::string>& devices);

// What COM port `com` (0-3) means on this machine: its device, or "none".
std::string SerialDeviceOf(int com, const std::vector<std::string>& devices);

}  // namespace platform
