// Peers on threads of their own for the link benchmarks. The virtual TI-92
// at the far end of a two-wire cable, answering each change of the PC's
// lines `delay` of real time later, as a calculator (or a slow USB serial
// adapter) does. It sits under the
// real serial or parallel backend, so the whole waiting path runs: the spin,
// the line watcher's wake-up or the naps.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/parallel_port.h"
#include "devices/ports.h"
#include "devices/serial_port.h"
#include "sim/two_wire_end.h"
#include "support/quiet_tty.h"
#include "sim/virtual_ti92.h"

namespace bench_support {

class LatePeer {
 public:
  LatePeer(sim::VirtualTi92& calc, std::chrono::microseconds delay)
      : calc_(calc), end_(calc), delay_(delay), thread_([this] { Run(); }) {}
  ~LatePeer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      stopping_ = true;
    }
    thread_.join();
  }

  // The PC's side.
  void SetOutputs(uint8_t outputs) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pcOutNow_ = outputs;
      // Every change reaches the calculator, in order, even one the PC
      // undoes before the calculator has seen it.
      pending_.push_back({std::chrono::steady_clock::now(), outputs});
      ++pendingCount_;
      ++pcChanges_;
    }
  }
  // What the PC reads: its own pulls at once, the calculator's as they
  // have come (each wire low when either end pulls it).
  uint8_t Inputs() const {
    const uint8_t out = pcOutNow_.load(), pulls = pulls_.load();
    const bool wireA = (out & 1) && !(pulls & 1), wireB = (out & 2) && !(pulls & 2);
    return static_cast<uint8_t>((wireB ? 1 : 0) | (wireA ? 2 : 0));
  }
  // Blocks until the calculator's side of the lines changes, or Interrupt:
  // the driver's wait, which the kernel ends at the change itself (so it
  // spins here rather than sleep through a scheduler's wake-up).
  bool AwaitChange() {
    const long seen = changes_.load();
    while (changes_.load() == seen) {
      if (interrupted_.exchange(false)) return false;
    }
    return true;
  }
  void Interrupt() { interrupted_ = true; }
  // Answers given after the delay so far: the handshake's own time is
  // this many delays.
  long answers() const { return answers_.load(); }
  long pcChanges() const { return pcChanges_.load(); }
  // Runs `f` on the calculator while its thread keeps off it.
  void WithCalculator(const std::function<void(sim::VirtualTi92&)>& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    f(calc_);
  }

 private:
  // The calculator watches its wires all the time (it spins: a sleeping
  // thread's wake-up would add the scheduler's delay to every answer).
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      lock.unlock();
      const auto idleUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
      while (pendingCount_.load() == 0 && !stopping_.load() && std::chrono::steady_clock::now() < idleUntil) {
      }
      lock.lock();
      if (stop_) break;
      if (!pending_.empty()) {
        const auto [changedAt, outputs] = pending_.front();
        pending_.pop_front();
        --pendingCount_;
        // The answer comes `delay_` after the wires changed, however late
        // this thread was woken.
        const auto until = changedAt + delay_;
        lock.unlock();
        while (std::chrono::steady_clock::now() < until) {
        }
        lock.lock();
        end_.SetPcOutputs(outputs);
        ++answers_;
      }
      end_.PcInputs();  // a look at the wires: the calculator moves
      Publish(end_.calculatorPulls());
    }
  }
  void Publish(uint8_t pulls) {
    if (pulls == pulls_.load()) return;
    pulls_ = pulls;
    ++changes_;
  }

  sim::VirtualTi92& calc_;
  sim::TwoWireEnd end_;
  std::chrono::microseconds delay_;
  std::mutex mutex_;  // the calculator and the PC's outputs
  std::atomic<int> pendingCount_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<long> answers_{0};
  std::atomic<long> pcChanges_{0};
  struct Change {
    std::chrono::steady_clock::time_point at;
    uint8_t outputs;
  };
  std::deque<Change> pending_;
  bool stop_ = false;
  std::atomic<bool> interrupted_{false};
  std::atomic<long> changes_{0};
  std::atomic<uint8_t> pulls_{0};
  std::atomic<uint8_t> pcOutNow_{3};
  std::thread thread_;
};

// The peer as the tty under the serial backend; `watchable`: its driver
// can wait for changes (as the 8250 and common USB adapters can).
// `callCost`: what each modem call costs the PC, as a round trip over a USB
// serial adapter does (spent spinning, as the call would).
class LatePeerTty : public testing_support::QuietTty {
 public:
  LatePeerTty(LatePeer& peer, bool watchable, std::chrono::microseconds callCost = {})
      : peer_(peer), watchable_(watchable), callCost_(callCost) {}
  platform::SystemError SetModemLines(bool dtr, bool rts) override {
    Call();
    peer_.SetOutputs(static_cast<uint8_t>((dtr ? 1 : 0) | (rts ? 2 : 0)));
    return {};
  }
  platform::SystemError ModemStatus(int& bits) override {
    Call();
    const uint8_t inputs = peer_.Inputs();
    bits = (inputs & 1 ? TIOCM_CTS : 0) | (inputs & 2 ? TIOCM_DSR : 0);
    return {};
  }
  platform::SystemError WaitForLineChange() override {
    if (!watchable_) return platform::TtyDevice::WaitForLineChange();
    return peer_.AwaitChange() ? platform::SystemError{} : platform::SystemError{EINTR, "TIOCMIWAIT", ""};
  }
  void InterruptLineWait() override { peer_.Interrupt(); }
  std::atomic<long> modemCalls{0};

 private:
  void Call() {
    ++modemCalls;
    const auto until = std::chrono::steady_clock::now() + callCost_;
    while (std::chrono::steady_clock::now() < until) {
    }
  }
  LatePeer& peer_;
  bool watchable_;
  std::chrono::microseconds callCost_;
};

// The peer as the parallel port under the parallel backend.
class LatePeerParallel : public platform::ParallelDevice {
 public:
  explicit LatePeerParallel(LatePeer& peer) : peer_(peer) {}
  platform::SystemError WriteData(uint8_t value) override {
    ++calls;
    peer_.SetOutputs(value & 3);
    return {};
  }
  platform::SystemError ReadStatus(uint8_t& status) override {
    ++calls;
    status = static_cast<uint8_t>(peer_.Inputs() << platform::kParallelInputShift | 0x07);
    return {};
  }
  std::atomic<long> calls{0};

 private:
  LatePeer& peer_;
};

}  // namespace bench_support

namespace bench_support {

// A pseudo-terminal pair whose master end a thread of its own serves: the
// program opens the slave as its serial device.
class PtyPeer {
 public:
  PtyPeer() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) master_ = slave_ = -1;
    if (slave_ >= 0) path_ = ttyname(slave_);
  }
  virtual ~PtyPeer() {
    Stop();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  const std::string& path() const { return path_; }
  bool ok() const { return master_ >= 0; }

 protected:
  void Start() { thread_ = std::thread([this] { Run(); }); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  virtual void Run() = 0;
  void WriteAll(const uint8_t* bytes, size_t count) {
    while (count > 0 && !stop_) {
      const ssize_t put = write(master_, bytes, count);
      if (put > 0) {
        bytes += put;
        count -= static_cast<size_t>(put);
      } else {
        pollfd room{master_, POLLOUT, 0};
        poll(&room, 1, 1);
      }
    }
  }
  int master_ = -1;
  std::atomic<bool> stop_{false};

 private:
  int slave_ = -1;
  std::string path_;
  std::thread thread_;
};

// The virtual TI-92 on the Graph Link at the far end of a pseudo-terminal
// at full speed: it takes the PC's bytes as fast as they come and answers
// at once.
class PtyCalculator : public PtyPeer {
 public:
  explicit PtyCalculator(sim::VirtualTi92& calc) : calc_(calc) { Start(); }
  ~PtyCalculator() override { Stop(); }
  // Runs `f` on the calculator while its thread keeps off it.
  void WithCalculator(const std::function<void(sim::VirtualTi92&)>& f) {
    std::lock_guard<std::mutex> lock(mutex_);
    f(calc_);
  }

 private:
  void Run() override {
    std::vector<uint8_t> in(65536), out;
    while (!stop_) {
      pollfd data{master_, POLLIN, 0};
      const ssize_t got = poll(&data, 1, 1) > 0 ? read(master_, in.data(), in.size()) : 0;
      out.clear();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        for (ssize_t i = 0; i < got; ++i) calc_.ByteFromPc(in[static_cast<size_t>(i)]);
        calc_.Poll(false);
        while (calc_.HasByteForPc()) out.push_back(calc_.TakeByteForPc());
      }
      WriteAll(out.data(), out.size());
    }
  }
  sim::VirtualTi92& calc_;
  std::mutex mutex_;
};

// A calculator sending `bytes` over a line of `baud` bits a second (10
// bits a byte), each byte written to the pseudo-terminal when the line
// would have delivered it.
class PacedSender : public PtyPeer {
 public:
  PacedSender(std::vector<uint8_t> bytes, int baud) : bytes_(std::move(bytes)), baud_(baud) { Start(); }
  ~PacedSender() override { Stop(); }

 private:
  void Run() override {
    const auto start = std::chrono::steady_clock::now();
    const auto perByte = std::chrono::nanoseconds(10'000'000'000LL / baud_);
    for (size_t i = 0; i < bytes_.size() && !stop_; ++i) {
      std::this_thread::sleep_until(start + perByte * static_cast<long>(i + 1));
      WriteAll(&bytes_[i], 1);
    }
  }
  std::vector<uint8_t> bytes_;
  int baud_;
};

// A tty that counts the calls made on it, each a system call on a real one.
class CountingTty : public platform::TtyDevice {
 public:
  explicit CountingTty(std::unique_ptr<platform::TtyDevice> tty) : tty_(std::move(tty)) {}
  platform::SystemError SetModemLines(bool dtr, bool rts) override { return Count(tty_->SetModemLines(dtr, rts)); }
  platform::SystemError ModemStatus(int& bits) override { return Count(tty_->ModemStatus(bits)); }
  platform::SystemError SetLineSettings(int baud, int dataBits, char parity, int stopBits) override {
    return Count(tty_->SetLineSettings(baud, dataBits, parity, stopBits));
  }
  platform::SystemError Read(uint8_t* buffer, size_t size, size_t& moved) override {
    return Count(tty_->Read(buffer, size, moved));
  }
  platform::SystemError Write(const uint8_t* bytes, size_t size, size_t& moved) override {
    return Count(tty_->Write(bytes, size, moved));
  }
  int fd() const override { return tty_->fd(); }
  std::string path() const override { return tty_->path(); }
  long calls = 0;

 private:
  platform::SystemError Count(platform::SystemError result) {
    ++calls;
    return result;
  }
  std::unique_ptr<platform::TtyDevice> tty_;
};

}  // namespace bench_support
