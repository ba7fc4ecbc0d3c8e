// Two-wire transfers against a calculator that answers each change of the
// lines D microseconds of real time later (D = 20, 200, 1000), through the
// real serial backend (its driver able to wait for line changes, or not)
// and the real parallel backend:
//  - bits per second against the ideal the handshake allows at that D (the
//    time the calculator's answers take, D each), goal 90%;
//  - CPU time of the PC's side per byte moved (the calculator's thread,
//    which busy-waits its delay, is not counted);
//  - modem-line (or port) calls per bit.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <vector>

#include "support/key_link.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "devices/ports.h"
#include "quiet_keyboard.h"
#include "threaded_peer.h"
#include "tilink/link.h"

namespace {

using bench_support::LatePeer;
using std::chrono::microseconds;

enum class Port { kSerialWatched, kSerialUnwatched, kParallel };


// About a quarter of a second of handshakes each way per iteration.
uint16_t BytesFor(microseconds delay) {
  return static_cast<uint16_t>(std::max<long>(8, 250000 / (16 * delay.count())));
}

// A headless console, and routes and a link session of the benchmark's own
// (declared before what is routed in them).
struct HeadlessLink {
  HeadlessLink() : console(terminal) {}
  platform::HeadlessTerminal terminal;
  platform::Console console;
  platform::PortRoutes routes;
  testing_support::KeyLink link;
};

void LateTransfer(benchmark::State& state, Port port) {
  const microseconds delay(state.range(0));
  HeadlessLink headless;
  tilink::Link& link = headless.link;
  sim::VirtualTi92 calc;
  LatePeer peer(calc, delay);
  std::atomic<long>* calls = nullptr;
  std::unique_ptr<platform::PortBackend> backend;
  if (port == Port::kParallel) {
    backend = std::make_unique<platform::ParallelPortBackend>([&](platform::DeviceProblem&) {
      auto device = std::make_unique<bench_support::LatePeerParallel>(peer);
      calls = &device->calls;
      return device;
    });
    platform::RoutePort(platform::kParallelPort, backend.get());
  } else {
    backend = std::make_unique<platform::SerialPortBackend>(0, [&](platform::DeviceProblem&) {
      auto device = std::make_unique<bench_support::LatePeerTty>(peer, port == Port::kSerialWatched);
      calls = &device->modemCalls;
      return device;
    });
    platform::RouteSerialPort(0, backend.get());
  }
  link.port.number = port == Port::kParallel ? 5 : 1;
  link.Reset();

  const uint16_t bytes = BytesFor(delay);
  std::vector<uint8_t> out(bytes, 0xA5), back(bytes);
  double cpu = 0, wall = 0;
  long callsMoving = 0;
  const long answersBefore = peer.answers();
  const long changesBefore = peer.pcChanges();
  for (auto _ : state) {
    const double cpuBefore = bench_support::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const long callsBefore = calls ? calls->load() : 0;
    const auto wallBefore = std::chrono::steady_clock::now();
    link.PutBlock(bytes, out.data());
    peer.WithCalculator([&](sim::VirtualTi92& c) {
      c.LinkTimedOut();  // the bytes were no packet: let the calculator forget them
      c.ForgetTraffic();
      c.SendRaw(out);
    });
    link.GetBlock(bytes, 0, back.data());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    cpu += bench_support::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    callsMoving += (calls ? calls->load() : 0) - callsBefore;
    if (link.stopped()) state.SkipWithError("aborted");
  }
  const double bits = 2.0 * 8 * bytes * static_cast<double>(state.iterations());
  const double answerSeconds = static_cast<double>(peer.answers() - answersBefore) * static_cast<double>(delay.count()) * 1e-6;
  const double ideal = bits / answerSeconds;
  state.counters["bits_per_s"] = bits / wall;
  state.counters["ideal_bits_per_s"] = ideal;
  state.counters["of_ideal"] = bits / wall / ideal;
  state.counters["cpu_us_per_byte"] = cpu * 1e6 / (bits / 8);
  state.counters["answers_per_bit"] = static_cast<double>(peer.answers() - answersBefore) / bits;
  state.counters["pc_changes_per_bit"] = static_cast<double>(peer.pcChanges() - changesBefore) / bits;
  state.counters["calls_per_bit"] = static_cast<double>(callsMoving) / bits;
  backend.reset();
}

void BM_SerialWithLineWatcher(benchmark::State& state) { LateTransfer(state, Port::kSerialWatched); }
void BM_SerialWithoutLineWatcher(benchmark::State& state) { LateTransfer(state, Port::kSerialUnwatched); }
void BM_ParallelPort(benchmark::State& state) { LateTransfer(state, Port::kParallel); }

#define LATE_PEER_DELAYS(name) \
  BENCHMARK(name)->Arg(20)->Arg(200)->Arg(1000)->ArgName("answer_us")->Iterations(2)->Unit(benchmark::kMillisecond)
LATE_PEER_DELAYS(BM_SerialWithLineWatcher);
LATE_PEER_DELAYS(BM_SerialWithoutLineWatcher);
LATE_PEER_DELAYS(BM_ParallelPort);

// A calculator that answers at once, through modem calls that cost 100 µs
// each (a USB serial adapter): bytes per second sent (goal: within 5% of
// what the waits gave before they learned the peer's pace), and CPU per
// byte.
void BM_InstantPeerAt100usACall(benchmark::State& state) {
  HeadlessLink headless;
  tilink::Link& link = headless.link;
  sim::VirtualTi92 calc;
  LatePeer peer(calc, microseconds(0));
  platform::SerialPortBackend backend(0, [&](platform::DeviceProblem&) {
    return std::make_unique<bench_support::LatePeerTty>(peer, false, microseconds(100));
  });
  platform::RouteSerialPort(0, &backend);
  link.port.number = 1;
  link.Reset();
  constexpr uint16_t kBytes = 64;
  std::vector<uint8_t> out(kBytes, 0xA5);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double cpuBefore = bench_support::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto wallBefore = std::chrono::steady_clock::now();
    link.PutBlock(kBytes, out.data());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    cpu += bench_support::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    peer.WithCalculator([](sim::VirtualTi92& c) {
      c.LinkTimedOut();
      c.ForgetTraffic();
    });
    if (link.stopped()) state.SkipWithError("aborted");
  }
  const double bytes = static_cast<double>(kBytes) * static_cast<double>(state.iterations());
  state.counters["bytes_per_s"] = bytes / wall;
  state.counters["cpu_us_per_byte"] = cpu * 1e6 / bytes;
}
BENCHMARK(BM_InstantPeerAt100usACall)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
