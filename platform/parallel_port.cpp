#include "platform/parallel_port.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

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

uint8_t ParallelPortBackend::In(uint16_t address) {
  ParallelDevice* device = lazy_.Get();
  if (!device) return SilentPortValue(address);
  return address == kParallelStatus ? device->ReadStatus() : data_;
}

void ParallelPortBackend::Out(uint16_t address, uint8_t value) {
  ParallelDevice* device = lazy_.Get();
  if (!device || address != kParallelData) return;
  data_ = value;
  device->WriteData(value);
}

}  // namespace platform
