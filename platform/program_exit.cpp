#include "platform/program_exit.h"

#include <cstdio>

namespace platform {

RuntimeError::RuntimeError(int code, std::string place)
    : std::runtime_error("Runtime error " + std::to_string(code) + " at " + place + "."),
      code_(code),
      place_(std::move(place)) {}

std::string RuntimeError::Report() const {
  char digits[8];
  snprintf(digits, sizeof digits, "%03d", code_);
  return std::string("Runtime error ") + digits + " at " + place_ + ".";
}

}  // namespace platform
