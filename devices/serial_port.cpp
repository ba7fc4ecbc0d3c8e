/*
 * Drives a Linux tty through system calls (PosixTty) and puts a port on top that opens it on
 * demand, skips settings already applied and reports what to sleep on (SerialPortBackend). Each
 * port call first fetches the device from lazy_, and reads and writes also note whether lines or
 * data are being watched. pollTarget turns that note into a descriptor and events, and
 * DeviceEvents takes the poll result back to clear txFull_, drain the watcher or close a dead
 * device. Failures that lose the device all go through Failed, which resets the cached state.
 */
#include "devices/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

struct BaudCode {
  int baud;
  speed_t code;
};

constexpr BaudCode kBauds[] = {{50, B50},       {75, B75},         {110, B110},
                               {134, B134},     {150, B150},       {200, B200},
                               {300, B300},     {600, B600},       {1200, B1200},
                               {1800, B1800},   {2400, B2400},     {4800, B4800},
                               {9600, B9600},   {19200, B19200},   {38400, B38400},
                               {57600, B57600}, {115200, B115200}};

// The standard rate nearest to `baud` from below (or the lowest).
speed_t SpeedCode(int baud) {
  // The table must stay in rising order, because the last entry not above baud wins: 14400 gives
  // B9600, and 40 matches nothing and keeps B50.
  speed_t code = kBauds[0].code;
  for (const BaudCode& b : kBauds) {
    if (b.baud <= baud) code = b.code;
  }
  return code;
}

}  // namespace

SystemError PosixTty::WaitForLineChange() {
  // The handler is installed and waiter_ stored before waiting_ turns true, because
  // InterruptLineWait signals whatever thread waiter_ names as soon as it sees the flag.
  InstallLineWaitHandler();
  waiter_ = pthread_self();
  waiting_ = true;
  const int result = ioctl(fd_, TIOCMIWAIT, TIOCM_CTS | TIOCM_DSR);
  SystemError failure = result == 0 ? SystemError{} : LastError("TIOCMIWAIT", path_);
  waiting_ = false;
  return failure;
}

void PosixTty::InterruptLineWait() {
  if (waiting_) pthread_kill(waiter_, LineWaitSignal());
}

std::unique_ptr<PosixTty> PosixTty::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  termios settings{};
  if (tcgetattr(fd, &settings) == 0) {
    cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    // With CRTSCTS on, the kernel would work RTS and hold back output on CTS by itself, while here
    // both lines belong to the caller.
    settings.c_cflag &= ~(HUPCL | CRTSCTS);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &settings) == 0) return std::unique_ptr<PosixTty>(new PosixTty(fd, path));
  }
  // close may overwrite errno, and the caller is promised the errno of the step that failed.
  const int error = errno;
  close(fd);
  errno = error;
  return nullptr;
}

PosixTty::~PosixTty() { close(fd_); }

SystemError PosixTty::SetModemLines(bool dtr, bool rts) {
  // TIOCMSET sets the whole group of lines at once, so a line whose bit is left out here is
  // dropped, not left as it was.
  int bits = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
  if (ioctl(fd_, TIOCMSET, &bits) == 0) return {};
  return LastError("TIOCMSET", path_);
}

SystemError PosixTty::ModemStatus(int& bits) {
  bits = 0;
  if (ioctl(fd_, TIOCMGET, &bits) == 0) return {};
  return LastError("TIOCMGET", path_);
}

SystemError PosixTty::SetLineSettings(int baud, int dataBits, char parity, int stopBits) {
  termios settings{};
  if (tcgetattr(fd_, &settings) != 0) return LastError("tcgetattr", path_);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  // dataBits must be 5 to 8, since it indexes the table unchecked: 7 gives entry 2, CS7.
  settings.c_cflag |= kSizes[dataBits - 5];
  if (parity != 'N') settings.c_cflag |= PARENB;
  if (parity == 'O' || parity == 'M') settings.c_cflag |= PARODD;
  // CMSPAR makes the parity bit constant, and PARODD then picks its value: 'M' sets both for a
  // mark, 'S' sets CMSPAR alone for a space.
  if (parity == 'M' || parity == 'S') settings.c_cflag |= CMSPAR;
  if (stopBits == 2) settings.c_cflag |= CSTOPB;
  cfsetispeed(&settings, SpeedCode(baud));
  cfsetospeed(&settings, SpeedCode(baud));
  if (tcsetattr(fd_, TCSANOW, &settings) == 0) return {};
  return LastError("tcsetattr", path_);
}

SystemError PosixTty::Read(uint8_t* buffer, size_t size, size_t& moved) {
  moved = 0;
  const ssize_t got = read(fd_, buffer, size);
  if (got > 0) moved = static_cast<size_t>(got);
  if (got == 0) return SystemError{EIO, "read", path_};  // hung up
  // EAGAIN and EINTR count as success with moved at 0, so the caller simply tries again later.
  if (got < 0 && errno != EAGAIN && errno != EINTR) return LastError("read", path_);
  return {};
}

SystemError PosixTty::Write(const uint8_t* bytes, size_t size, size_t& moved) {
  moved = 0;
  const ssize_t put = write(fd_, bytes, size);
  if (put > 0) moved = static_cast<size_t>(put);
  if (put < 0 && errno != EAGAIN && errno != EINTR) return LastError("write", path_);
  return {};
}

SerialPortBackend::SerialPortBackend(int com, Opener open, Namer name)
    : port_(SerialPort(com)), lazy_(std::move(open)), name_(std::move(name)) {}

TtyDevice* SerialPortBackend::Use(bool lines) {
  device_ = lazy_.Get();
  watchingLines_ = lines;
  watchingData_ = !lines;
  return device_;
}

bool SerialPortBackend::Failed(const SystemError& failure) {
  if (!failure) return false;
  watcher_.reset();  // before the device it waits on goes
  lazy_.Lose(failure);
  device_ = nullptr;
  // A device opened again starts with unknown lines and settings. Forgetting the cached ones makes
  // the next SetLines and SetLineSettings really apply them.
  appliedLines_ = -1;
  appliedSettings_.reset();
  txFull_ = false;
  return true;
}

// A tty without modem lines (a pseudo-terminal, some adapters) still
// carries the Graph Link's bytes: that it cannot set them is said only
// when the lines are read, which only the two-wire cable does.
void SerialPortBackend::SetModemLines(uint8_t state) {
  const SystemError failure = device_->SetModemLines(state & 1, state & 2);
  // appliedLines_ keeps the new state although the call failed, so a tty without these lines is
  // not asked again until the state changes.
  if (failure && !DeviceIsGone(failure.error)) return;
  Failed(failure);
}

void SerialPortBackend::SetLineSettings(int baud, int dataBits, char parity, int stopBits) {
  device_ = lazy_.Get();
  const LineSettings settings{baud, dataBits, parity, stopBits};
  if (!device_ || appliedSettings_ == settings) return;
  // Stored before the call because Failed clears it again; stored afterwards, a failed setting
  // would be remembered as applied.
  appliedSettings_ = settings;
  Failed(device_->SetLineSettings(baud, dataBits, parity, stopBits));
}

// Setting the lines waits on neither: what is being watched stays.
void SerialPortBackend::SetLines(uint8_t state) {
  device_ = lazy_.Get();
  if (!device_ || (state & 3) == appliedLines_) return;
  appliedLines_ = state & 3;
  SetModemLines(state);
}

// CTS is the first line, DSR the second; nothing attached, both released.
uint8_t SerialPortBackend::ReadLines() {
  if (!Use(true)) return 3;
  if (!watcher_) watcher_ = std::make_unique<LineWatcher>(*device_);
  int bits = 0;
  if (Failed(device_->ModemStatus(bits))) return 3;
  return static_cast<uint8_t>((bits & TIOCM_CTS ? 1 : 0) | (bits & TIOCM_DSR ? 2 : 0));
}

size_t SerialPortBackend::Read(uint8_t* buffer, size_t size) {
  if (!Use(false)) return 0;
  size_t moved = 0;
  if (Failed(device_->Read(buffer, size, moved))) return 0;
  return moved;
}

size_t SerialPortBackend::Write(const uint8_t* bytes, size_t count) {
  if (!Use(false)) return count;  // nothing attached takes everything
  // Once the kernel's buffer is full, no call is made until DeviceEvents sees POLLOUT and clears
  // txFull_.
  if (txFull_ || count == 0) return 0;
  size_t put = 0;
  // A write that loses the device claims to have taken everything, as with nothing attached, so
  // the sender does not wait on a port that is gone.
  if (Failed(device_->Write(bytes, count, put))) return count;
  // Without a descriptor to poll (a simulated tty) room is simply tried again.
  txFull_ = put < count && device_->fd() >= 0;
  return put;
}

void SerialPortBackend::DeviceEvents(short revents) {
  if (revents & POLLOUT) txFull_ = false;
  if (!device_) return;
  // Taking the notice off the watcher's descriptor keeps poll from waking for the same change
  // again.
  if (watchingLines_ && watcher_ && (revents & POLLIN)) watcher_->Drain();
  if (!(revents & (POLLHUP | POLLERR | POLLNVAL))) return;
  // The path is copied into the error before Failed runs, which matters because Failed lets the
  // device go.
  Failed(SystemError{EIO, "poll", device_->path()});
}

PollTarget SerialPortBackend::pollTarget() {
  if (!device_) return {};
  // Data (or room) on a tty wakes its descriptor: nothing to spin for.
  if (watchingData_) {
    const bool wakes = device_->fd() >= 0;
    // POLLOUT is asked for only after a short write. A tty with room is writable all the time, so
    // asking always would end every sleep at once.
    return {device_->fd(), static_cast<short>(POLLIN | (txFull_ ? POLLOUT : 0)), false, wakes, wakes};
  }
  // The device is open but nothing has been read or written yet, so there is nothing to wait for.
  if (!watchingLines_) return {};
  if (watcher_ && watcher_->supported()) return {watcher_->fd(), POLLIN, false, true};
  return {-1, 0, true};  // nothing wakes on a change: look again soon
}

}  // namespace platform
