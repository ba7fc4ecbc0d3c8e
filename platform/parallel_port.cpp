#include "platform/parallel_port.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/wait.h"

namespace platform {

std::unique_ptr<PpdevParallel> PpdevParallel::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ioctl(fd, PPCLAIM) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  return std::unique_ptr<PpdevParallel>(new PpdevParallel(fd));
}

PpdevParallel::~PpdevParallel() {
  ioctl(fd_, PPRELEASE);
  close(fd_);
}

void PpdevParallel::WriteData(uint8_t value) {
  unsigned char data = value;
  ioctl(fd_, PPWDATA, &data);
}

uint8_t PpdevParallel::ReadStatus() {
  unsigned char status = 0xFF;
  ioctl(fd_, PPRSTATUS, &status);
  return status;
}

bool ParallelPortBackend::Ready() {
  if (device_) return true;
  if (failed_) return false;
  std::string problem;
  device_ = open_(problem);
  if (device_) return true;
  failed_ = true;
  SetDeviceProblem(problem);
  return false;
}

uint8_t ParallelPortBackend::In(uint16_t address) {
  if (!Ready()) return SilentPortValue(address);
  return address == kParallelStatus ? device_->ReadStatus() : data_;
}

void ParallelPortBackend::Out(uint16_t address, uint8_t value) {
  if (!Ready() || address != kParallelData) return;
  data_ = value;
  device_->WriteData(value);
}

}  // namespace platform
