// Command-line parameters for a test, without the program name.
#pragma once

#include <string>
#include <vector>

#include "platform/dos.h"

namespace testing_support {

inline void UseArguments(const std::vector<std::string>& parameters) {
  static std::vector<std::string> storage;
  storage = parameters;
  storage.insert(storage.begin(), "voskara");
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  platform::SetArguments(static_cast<int>(argv.size()), argv.data());
}

}  // namespace testing_support
