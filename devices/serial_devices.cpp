/*
 * Lists the serial devices in the order that gives them their COM numbers, and words the problem
 * shown when one cannot be used. A COM number is an index into the list from FindSerialDevices:
 * with only ttyS0 and ttyUSB0 present, com 0 is ttyS0 and com 1 is ttyUSB0. NoSerialDeviceProblem
 * and SerialDeviceOf look at the list they are given, so they agree on the numbering only when the
 * caller passes both the same one.
 */
#include "devices/serial_devices.h"

#include <grp.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The kernel's type number for a UART it found nothing at.
constexpr int kUnknownUartType = 0;

bool UartAbsent(const std::string& sysTtyDir, const std::string& name) {
  std::ifstream type(sysTtyDir + "/" + name + "/type");
  int value = -1;
  // A missing or unreadable file makes the extraction fail, so the port is not taken as absent;
  // only a number read as 0 does that.
  return (type >> value) && value == kUnknownUartType;
}

// prefix0, prefix1, ... found in devDir, in number order.
std::vector<std::string> NumberedDevices(const std::string& devDir, const std::string& prefix) {
  std::vector<std::pair<long, std::string>> found;
  std::error_code error;
  // With an error code passed in, a directory that cannot be opened gives no entries instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(devDir, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits fit even a 32-bit long, so std::stol cannot throw here; a name such as ttyUSB1a
    // is passed over.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    found.emplace_back(std::stol(digits), entry.path().string());
  }
  // Pairs compare by number first, so ttyUSB2 comes before ttyUSB10, which sorting by name would
  // turn round.
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  paths.reserve(found.size());
  for (auto& [number, path] : found) paths.push_back(path);
  return paths;
}

}  // namespace

std::vector<std::string> FindSerialDevices(const std::string& devDir,
                                           const std::string& sysTtyDir) {
  std::vector<std::string> devices;
  for (int n = 0; n < 4; ++n) {
    const std::string name = "ttyS" + std::to_string(n);
    std::error_code error;
    // A port passed over leaves no gap: without ttyS0, ttyS1 moves up to COM1.
    if (!fs::exists(devDir + "/" + name, error) || UartAbsent(sysTtyDir, name)) continue;
    devices.push_back(devDir + "/" + name);
  }
  for (const char* prefix : {"ttyUSB", "ttyACM"}) {
    for (std::string& path : NumberedDevices(devDir, prefix)) devices.push_back(std::move(path));
  }
  return devices;
}

namespace {

// Every problem is shown while the link waits as for a silent calculator.
constexpr char kAnyKeyStops[] = "; any key stops";

std::string OpenFix(const std::string& device, int error, const std::string& usersGroup) {
  switch (error) {
    case EACCES:
    case EPERM: {
      // The caller's group is the fallback for when the node cannot be looked at or its group id
      // has no name; otherwise the group that really owns the node is named.
      std::string owner = usersGroup;
      struct stat info {};
      if (stat(device.c_str(), &info) == 0) {
        if (const struct group* g = getgrgid(info.st_gid)) owner = g->gr_name;
      }
      return "add yourself to the " + owner + " group and log in again";
    }
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return "plug the cable in or choose another port (Util)";
    case EBUSY:
      return "another program is using it";
    case ENOTTY:
      return "not a serial port: choose another port (Util)";
    default:
      return "choose another port (Util)";
  }
}

}  // namespace

DeviceProblem OpenProblem(const std::string& device, int error, const std::string& usersGroup) {
  return {device, std::strerror(error), OpenFix(device, error, usersGroup) + kAnyKeyStops};
}

DeviceProblem NoSerialDeviceProblem(int com, const std::vector<std::string>& devices) {
  DeviceProblem problem{"COM" + std::to_string(com + 1), "no serial device", ""};
  if (devices.empty()) {
    problem.fix = "plug in a USB serial adapter";
  } else {
    problem.fix = "use another port:";
    for (size_t i = 0; i < devices.size() && i < 4; ++i) {
      problem.fix += " COM" + std::to_string(i + 1) + "=" + devices[i];
    }
  }
  problem.fix += kAnyKeyStops;
  return problem;
}

std::string SerialDeviceOf(int com, const std::vector<std::string>& devices) {
  // A negative com becomes a huge size_t in the cast, so it gives "none" just as com 2 does with
  // two devices.
  return static_cast<size_t>(com) < devices.size() ? devices[com] : "none";
}

}  // namespace platform
