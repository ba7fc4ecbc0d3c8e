// The link layer's own costs:
//  - bytes per second through the packet layer and the cable driver
//    against an instantly answering virtual TI-92 (a real Graph Link moves
//    960 bytes per second; the PC side must be at least 100 times faster);
//  - CPU seconds used per second of waiting for a calculator that never
//    answers, with the real waiting helper and the real clock;
//  - modem-line system calls per bit on the two-wire cable;
//  - the Graph Link on a pseudo-terminal: tty calls per byte of a variable
//    send at full speed, and the CPU a receive at 9600 baud costs.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "screens/sends.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "devices/ports.h"
#include "devices/serial_port.h"
#include "sim/simulated_ports.h"
#include "sim/simulated_tty.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "support/files.h"
#include "support/sim_cable.h"
#include "support/temp_directory.h"
#include "support/key_link.h"
#include "quiet_keyboard.h"
#include "threaded_peer.h"

namespace {

constexpr uint16_t kBlock = 4096;

// A headless console, and the port set up as the program would.
struct LinkSetUp {
  explicit LinkSetUp(int port) : console(terminal) {
    link.port.number = static_cast<uint8_t>(port);
  }
  // Its own routes and link session, outliving what is routed in them.
  platform::PortRoutes routes;
  testing_support::KeyLink link;
  platform::HeadlessTerminal terminal;
  platform::Console console;
};

// One DATA packet of kBlock bytes to the calculator and its ACK back, then
// the same number of bytes from the calculator.
void MoveBlocks(benchmark::State& state, tilink::Link& link, sim::VirtualTi92& calc) {
  std::vector<uint8_t> data(kBlock + 2);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> back(kBlock);
  for (auto _ : state) {
    tilink::SendPacketHeader(link, 0x89, 0x15, kBlock);
    link.PutBlock(static_cast<uint16_t>(data.size()), data.data());
    tilink::ReadPacketHeader(link);
    calc.SendRaw(std::vector<uint8_t>(kBlock, 0x5A));
    link.GetBlock(kBlock, 0, back.data());
    calc.ForgetTraffic();
    if (link.stopped()) state.SkipWithError("aborted");
  }
  state.SetBytesProcessed(state.iterations() * (2 * kBlock + 10));
}

void BM_BytesThroughSimulatedCable(benchmark::State& state) {
  LinkSetUp setUp(static_cast<int>(state.range(0)));
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports(calc);
  testing_support::PlugPort(ports, static_cast<int>(state.range(0)));
  ports.RouteAll();
  setUp.link.Reset();
  MoveBlocks(state, setUp.link, calc);
}
BENCHMARK(BM_BytesThroughSimulatedCable)->Arg(1)->Arg(5)->Arg(6)->ArgName("port");

// The same through the serial backend's UART emulation, on a tty whose
// other end is the calculator.
void BM_BytesThroughSerialBackend(benchmark::State& state) {
  const int port = static_cast<int>(state.range(0));
  LinkSetUp setUp(port);
  sim::VirtualTi92 calc;
  platform::SerialPortBackend backend(0, [&calc, port](platform::DeviceProblem&) {
    return std::make_unique<sim::SimulatedTty>(calc, testing_support::IsGraphLinkPort(port));
  });
  platform::RouteSerialPort(0, &backend);
  setUp.link.Reset();
  MoveBlocks(state, setUp.link, calc);
}
BENCHMARK(BM_BytesThroughSerialBackend)->Arg(1)->Arg(6)->ArgName("port");

// COM1's serial backend on a tty whose far end is the calculator, every
// system call counted, reset for `port`.
struct CountedSerialLink {
  explicit CountedSerialLink(int port)
      : setUp(port), backend(0, [this, port](platform::DeviceProblem&) {
          auto device = std::make_unique<sim::SimulatedTty>(calc, testing_support::IsGraphLinkPort(port));
          tty = device.get();
          return device;
        }) {
    platform::RouteSerialPort(0, &backend);
    setUp.link.Reset();
  }
  LinkSetUp setUp;
  sim::VirtualTi92 calc;
  sim::SimulatedTty* tty = nullptr;
  platform::SerialPortBackend backend;
};

// Modem-line calls per bit on the two-wire cable, each way.
void BM_ModemCallsPerBit(benchmark::State& state) {
  CountedSerialLink counted(1);
  tilink::Link& link = counted.setUp.link;
  sim::VirtualTi92& calc = counted.calc;
  sim::SimulatedTty*& tty = counted.tty;
  std::vector<uint8_t> bytes(kBlock, 0xC3);
  long sendCalls = 0, receiveCalls = 0, otherCalls = 0;
  for (auto _ : state) {
    tty->calls = {};
    link.PutBlock(kBlock, bytes.data());
    sendCalls += tty->calls.modemSets + tty->calls.modemGets;
    otherCalls += tty->calls.lineSettings + tty->calls.reads + tty->calls.writes;
    calc.ForgetTraffic();
    calc.LinkTimedOut();  // the block was no packet: let the calculator forget it
    tty->calls = {};
    calc.SendRaw(bytes);
    link.GetBlock(kBlock, 0, bytes.data());
    receiveCalls += tty->calls.modemSets + tty->calls.modemGets;
    otherCalls += tty->calls.lineSettings + tty->calls.reads + tty->calls.writes;
  }
  const double bits = 8.0 * kBlock * static_cast<double>(state.iterations());
  state.counters["send_calls_per_bit"] = static_cast<double>(sendCalls) / bits;
  state.counters["receive_calls_per_bit"] = static_cast<double>(receiveCalls) / bits;
  state.counters["other_calls"] = static_cast<double>(otherCalls);
}
BENCHMARK(BM_ModemCallsPerBit);

// System calls per byte of a Graph Link send: a DATA packet of 10 KB, its
// header byte by byte and its data as one block, as the sends do it.
void BM_GraphLinkSendCallsPerByte(benchmark::State& state) {
  CountedSerialLink counted(6);
  tilink::Link& link = counted.setUp.link;
  sim::VirtualTi92& calc = counted.calc;
  sim::SimulatedTty*& tty = counted.tty;
  constexpr uint16_t kData = 10240;
  std::vector<uint8_t> data(kData + 2, 0x3C);
  long calls = 0;
  for (auto _ : state) {
    tty->calls = {};
    tilink::SendPacketHeader(link, 0x89, 0x15, kData);
    link.PutBlock(static_cast<uint16_t>(data.size()), data.data());
    calls += tty->calls.reads + tty->calls.writes;
    calc.ForgetTraffic();
    calc.LinkTimedOut();
    if (link.stopped()) state.SkipWithError("aborted");
  }
  const double bytes = static_cast<double>(kData + 6) * static_cast<double>(state.iterations());
  state.counters["calls_per_byte"] = static_cast<double>(calls) / bytes;
}
BENCHMARK(BM_GraphLinkSendCallsPerByte);

using bench_support::CpuSeconds;
using bench_support::QuietKeyboard;

// A keyboard that, as a real terminal's, costs a poll() of its descriptor
// each time it is asked, and counts them.
class PollingKeyboard : public QuietKeyboard {
 public:
  PollingKeyboard() : QuietKeyboard(std::chrono::hours(1)) {}
  bool ReadEvents(std::vector<platform::InputEvent>& out, int timeoutMs) override {
    ++polls;
    pollfd input{inputFd(), POLLIN, 0};
    poll(&input, 1, 0);
    return QuietKeyboard::ReadEvents(out, timeoutMs);
  }
  long polls = 0;
};

// 8 KB sent on the two-wire cable over modem lines that cost nothing (a
// virtual line) with a keyboard behind a descriptor: bytes per second, and
// looks at the keyboard per read of the lines (one each before they were
// spaced 100 µs apart; the public library's pace is 56-71 KB/s).
void BM_TwoWireSendWithKeyboardDescriptor(benchmark::State& state) {
  PollingKeyboard keyboard;
  platform::Console console(keyboard);
  platform::PortRoutes routes;
  testing_support::KeyLink link;
  sim::VirtualTi92 calc;
  sim::SimulatedTty* tty = nullptr;
  platform::SerialPortBackend backend(0, [&](platform::DeviceProblem&) {
    auto device = std::make_unique<sim::SimulatedTty>(calc, false);
    tty = device.get();
    return device;
  });
  platform::RouteSerialPort(0, &backend);
  link.port.number = 1;
  link.Reset();
  constexpr uint16_t kBytes = 8192;
  std::vector<uint8_t> bytes(kBytes, 0xC3);
  long reads = 0, polls = 0;
  for (auto _ : state) {
    tty->calls = {};
    const long pollsBefore = keyboard.polls;
    link.PutBlock(kBytes, bytes.data());
    reads += tty->calls.modemGets;
    polls += keyboard.polls - pollsBefore;
    calc.ForgetTraffic();
    calc.LinkTimedOut();
    if (link.stopped()) state.SkipWithError("aborted");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
  state.counters["keyboard_polls_per_line_read"] = static_cast<double>(polls) / static_cast<double>(reads);
}
BENCHMARK(BM_TwoWireSendWithKeyboardDescriptor)->Unit(benchmark::kMillisecond);

// The Graph Link on COM1, a pseudo-terminal whose far end is `peer`, every
// call on it counted; a keyboard that stays quiet for `quiet`.
struct PtyGraphLink {
  PtyGraphLink(const bench_support::PtyPeer& peer, std::chrono::milliseconds quiet)
      : keyboard(quiet), console(keyboard),
        backend(0, [this, &peer](platform::DeviceProblem&) -> std::unique_ptr<platform::TtyDevice> {
          auto tty = std::make_unique<bench_support::CountingTty>(platform::PosixTty::Open(peer.path()));
          counted = tty.get();
          return tty;
        }) {
    platform::RouteSerialPort(0, &backend);
    link.port.number = 6;
    link.Reset();
  }
  QuietKeyboard keyboard;
  platform::Console console;
  platform::PortRoutes routes;
  testing_support::KeyLink link;
  bench_support::CountingTty* counted = nullptr;
  platform::SerialPortBackend backend;
};

// A 64,000-byte variable sent as the user sends it (its data byte by byte
// from the file) over a full-speed pseudo-terminal to the calculator on a
// thread of its own: system calls on the tty per byte sent (goal 0.01; the
// public library needs 0.008), and bytes per second.
void BM_GraphLinkVariableSendOnPty(benchmark::State& state) {
  testing_support::TempDirectory dir;
  std::vector<uint8_t> contents(64000);
  for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<uint8_t>(i * 13);
  const std::vector<uint8_t> image = sim::EncodeVariableFile({"main", "v", 0x0C, contents});
  testing_support::WriteBytes("v.92S", image);
  sim::VirtualTi92 calc;
  bench_support::PtyCalculator peer(calc);
  PtyGraphLink pty(peer, std::chrono::hours(1));
  tilink::Link& link = pty.link;
  long calls = 0;
  for (auto _ : state) {
    link.Reset();
    const long before = pty.counted->calls;
    platform::ByteFile file;
    file.OpenExisting("v.92S");
    screens::SendVariableFile(link, file);
    calls += pty.counted->calls - before;
    bool arrived = false;
    peer.WithCalculator([&arrived](sim::VirtualTi92& c) {
      arrived = c.Find("main", "v") != nullptr;
      c.ForgetTraffic();
      c.memory().clear();
    });
    if (link.stopped() || !arrived) state.SkipWithError("the variable did not arrive");
  }
  const double bytes = static_cast<double>(image.size()) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["tty_calls_per_byte"] = static_cast<double>(calls) / bytes;
}
BENCHMARK(BM_GraphLinkVariableSendOnPty)->Iterations(3)->Unit(benchmark::kMillisecond);

// 4 KB from a calculator on a modelled 9600-baud line, each byte arriving
// when the line would bring it: the PC's CPU for it, given per 16 KB (goal
// 0.3 s; byte by byte spinning it was 3.4-3.9 s).
void BM_GraphLinkReceiveAt9600Baud(benchmark::State& state) {
  constexpr size_t kBytes = 4096;
  double cpu = 0;
  for (auto _ : state) {
    bench_support::PacedSender peer(std::vector<uint8_t>(kBytes, 0x3C), 9600);
    PtyGraphLink pty(peer, std::chrono::hours(1));
    tilink::Link& link = pty.link;
    std::vector<uint8_t> back(kBytes);
    const double before = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    link.GetBlock(static_cast<uint16_t>(kBytes), 0, back.data());
    cpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    if (link.stopped()) state.SkipWithError("aborted");
  }
  state.counters["cpu_s_per_16KB"] = cpu / static_cast<double>(state.iterations()) * (16384.0 / kBytes);
}
BENCHMARK(BM_GraphLinkReceiveAt9600Baud)->Iterations(1)->Unit(benchmark::kMillisecond);

// Waits for one byte from a silent calculator for 1.5 s of real time.
void WaitForSilentCalculator(benchmark::State& state, bool onPty) {
  constexpr auto kWait = std::chrono::milliseconds(1500);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    QuietKeyboard keyboard(kWait);
    platform::Console console(keyboard);
    platform::PortRoutes routes;
    testing_support::KeyLink link;
    int master = -1, slave = -1;
    std::unique_ptr<platform::SerialPortBackend> backend;
    if (onPty && openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
      const std::string path = ttyname(slave);
      backend = std::make_unique<platform::SerialPortBackend>(
          0, [path](platform::DeviceProblem&) { return platform::PosixTty::Open(path); });
      platform::RouteSerialPort(0, backend.get());
    }
    link.port.number = 6;
    link.Reset();
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    link.GetByte();
    cpu += CpuSeconds() - cpuBefore;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    backend.reset();
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  state.counters["cpu_s_per_s_waiting"] = cpu / wall;
}

void BM_WaitOnUnroutedPort(benchmark::State& state) { WaitForSilentCalculator(state, false); }
void BM_WaitOnPty(benchmark::State& state) { WaitForSilentCalculator(state, true); }
BENCHMARK(BM_WaitOnUnroutedPort)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitOnPty)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
