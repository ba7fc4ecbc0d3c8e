// How the program shows a device it cannot use: a box with the device, what
// is wrong and what to do, over whatever the transfer has drawn. The link
// meanwhile waits as for a silent calculator; the key that stops it takes
// the box away, since the screen is drawn anew after every transfer.
#pragma once

#include <string>
#include <vector>

#include "devices/device_problem.h"

namespace shell {

// The box's lines (device, reason, fix), each part wrapped to the box.
std::vector<std::string> DeviceProblemLines(const platform::DeviceProblem& problem);

// Draws the box; the output window, cursor and colours are left as they
// were, so the transfer's own output goes on where it was. A problem of
// the configuration file is one line on the bottom row instead:
// "quill.cfg chooses port 12: choose a port in Util".
void ShowDeviceProblem(const platform::DeviceProblem& problem);

// Device problems are shown this way from now on.
void ShowDeviceProblemsInBoxes();

}  // namespace shell
