// The two ways the program ends early, both unwinding to main(), which gives
// the terminal back before anything is printed.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// ExitProgram(code).
struct ProgramExit {
  int code;
};

// A failed file operation: "Runtime error NNN at PLACE." and exit code NNN.
// Codes are errno values, or 100 short read, 101 short write, 102 no name,
// 103 not open.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, std::string place);
  int code() const { return code_; }
  const std::string& place() const { return place_; }
  // The report line, without a line end.
  std::string Report() const;

 private:
  int code_;
  std::string place_;
};

inline constexpr int kErrorShortRead = 100;
inline constexpr int kErrorShortWrite = 101;
inline constexpr int kErrorNoName = 102;
inline constexpr int kErrorNotOpen = 103;

}  // namespace platform
