/*
 * Reaches the two link lines through a claimed ppdev descriptor, turning each failed ioctl into a
 * SystemError. The backend opens the device through LazyDevice and drops it at the first failure,
 * after which both lines read released until a retry.
 */
#include "devices/parallel_port.h"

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
    // close may overwrite errno, which the caller reads to say why opening failed.
    const int error = errno;
    close(fd);
    errno = error;
    return nullptr;
  }
  return std::unique_ptr<PpdevParallel>(new PpdevParallel(fd, path));
}

PpdevParallel::~PpdevParallel() {
  // The release needs the descriptor, so it comes before close.
  ioctl(fd_, PPRELEASE);
  close(fd_);
}

SystemError PpdevParallel::WriteData(uint8_t value) {
  unsigned char data = value;
  if (ioctl(fd_, PPWDATA, &data) == 0) return {};
  return LastError("PPWDATA", path_);
}

SystemError PpdevParallel::ReadStatus(uint8_t& status) {
  unsigned char bits = 0xFF;
  const bool ok = ioctl(fd_, PPRSTATUS, &bits) == 0;
  status = bits;
  return ok ? SystemError{} : LastError("PPRSTATUS", path_);
}

uint8_t ParallelPortBackend::ReadLines() {
  ParallelDevice* device = lazy_.Get();
  open_ = device != nullptr;
  if (!device) return 3;
  uint8_t status = 0xFF;
  if (const SystemError failure = device->ReadStatus(status)) {
    open_ = false;
    lazy_.Lose(failure);
    return 3;
  }
  // Status 0x20 gives 2: the second line released, the first low.
  return (status >> kParallelInputShift) & 3;
}

void ParallelPortBackend::SetLines(uint8_t state) {
  ParallelDevice* device = lazy_.Get();
  if (!device) return;
  // The mask leaves data bits 2 to 7 at zero.
  if (const SystemError failure = device->WriteData(state & 3)) lazy_.Lose(failure);
}

}  // namespace platform
