#include "platform/output_name.h"

#include <sys/stat.h>

namespace platform {

OutputName LookAtOutputName(const std::string& name) {
  struct stat st{};
  if (::lstat(name.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {OutputNameUse::kFile, ""};
  if (S_ISDIR(st.st_mode)) return {OutputNameUse::kNotFile, "a directory"};
  if (S_ISFIFO(st.st_mode)) return {OutputNameUse::kNotFile, "a FIFO"};
  if (S_ISSOCK(st.st_mode)) return {OutputNameUse::kNotFile, "a socket"};
  return {OutputNameUse::kNotFile, "a device"};
}

}  // namespace platform
