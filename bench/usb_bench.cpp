// The USB cable's costs:
//  - bytes per second through the whole stack (packet layer, cable table,
//    USB cable driver, libusb, usbdevfs) over the emulated cable against an
//    instantly answering virtual TI-92;
//  - bulk transfers per block sent: one, whatever its length;
//  - bulk transfers per whole send of a 64 KB variable and of a group of
//    50 variables, and the send's time against a receive of as many bytes;
//  - CPU seconds used per second of waiting on a silent USB cable, with the
//    real waiting helper and the real clock.
//    Under umockdev the device node always polls ready, so the idle figure
//    comes from the simulated USB cable behind the same cable table row.
//
// The emulated cable needs the umockdev preload library: without it the
// benchmark starts itself again under umockdev-wrapper.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "screens/sends.h"
#include "platform/byte_file.h"
#include "console/console.h"
#include "console/headless_terminal.h"
#include "sim/simulated_usb_cable.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "support/temp_directory.h"
#include "support/key_link.h"
#include "support/files.h"
#include "support/usb_testbed.h"
#include "tilink/link.h"
#include "tilink/packets.h"
#include "transfer/group_file_image.h"
#include "quiet_keyboard.h"

namespace {

constexpr uint8_t kUsbPort = 10;

// A headless console and the USB cable chosen, as the program would.
struct UsbSetUp {
  UsbSetUp() : console(terminal) {
    bed.Connect(&calc);
    bed.Plug();
    link.port.number = kUsbPort;
    link.Reset();
  }
  platform::HeadlessTerminal terminal;
  platform::Console console;
  sim::VirtualTi92 calc;
  testing_support::UsbTestbed bed;
  testing_support::KeyLink link;  // last: its cable (the real one) goes before the testbed
};

// One DATA packet of `block` bytes to the calculator (one block) and its
// ACK back, then as many bytes from the calculator.
void BM_BytesThroughUsbCable(benchmark::State& state) {
  const auto block = static_cast<uint16_t>(state.range(0));
  UsbSetUp setUp;
  tilink::Link& link = setUp.link;
  std::vector<uint8_t> packet(block + 6u);
  for (size_t i = 0; i < packet.size(); ++i) packet[i] = static_cast<uint8_t>(i * 7);
  packet[0] = 0x89, packet[1] = 0x15, packet[2] = static_cast<uint8_t>(block), packet[3] = static_cast<uint8_t>(block >> 8);
  std::vector<uint8_t> back(block);
  for (auto _ : state) {
    link.PutBlock(static_cast<uint16_t>(packet.size()), packet.data());
    tilink::ReadPacketHeader(link);
    setUp.calc.SendRaw(std::vector<uint8_t>(block, 0x5A));
    link.GetBlock(block, 0, back.data());
    setUp.calc.ForgetTraffic();
    if (link.stopped()) state.SkipWithError("aborted");
  }
  state.SetBytesProcessed(state.iterations() * (2 * block + 10));
  state.counters["bulk_out_per_block"] =
      static_cast<double>(setUp.bed.outTransfers().size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BytesThroughUsbCable)->Arg(300)->Arg(4096)->Arg(65000)->ArgName("block");

// A whole variable send (VAR, DATA, EOT and the calculator's replies) of a
// variable of `size` bytes, which the send streams from its file byte by
// byte: bytes of the file per second, and bulk transfers per packet sent.
void BM_SendVariableOverUsbCable(benchmark::State& state) {
  const auto size = static_cast<size_t>(state.range(0));
  testing_support::TempDirectory dir;
  UsbSetUp setUp;
  tilink::Link& link = setUp.link;
  std::vector<uint8_t> contents(size);
  for (size_t i = 0; i < size; ++i) contents[i] = static_cast<uint8_t>(i * 13);
  testing_support::WriteBytes("v.92S", sim::EncodeVariableFile({"main", "v", 0x0C, contents}));
  size_t packets = 0;
  for (auto _ : state) {
    link.Reset();
    platform::ByteFile file;
    file.OpenExisting("v.92S");
    screens::SendVariableFile(link, file);
    packets += setUp.calc.packetsFromPc().size();
    setUp.calc.ForgetTraffic();
    setUp.calc.memory().clear();
    if (link.stopped()) state.SkipWithError("aborted");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["bulk_out_per_packet"] =
      static_cast<double>(setUp.bed.outTransfers().size()) / static_cast<double>(packets);
}
BENCHMARK(BM_SendVariableOverUsbCable)->Arg(1000)->Arg(8000)->ArgName("size")->Unit(benchmark::kMillisecond);

// A whole send through the emulated cable, as the user starts it: bulk OUT
// transfers per send (the public library needs 24 for a 64 KB variable and
// 1,200 for the group below), and the send's time over the time the PC
// takes to receive as many bytes as it sent (goal: at most 1.1).
void SendWholeFile(benchmark::State& state, const std::vector<uint8_t>& image,
                   void (*send)(tilink::Link&, platform::ByteFile&)) {
  testing_support::TempDirectory dir;
  UsbSetUp setUp;
  tilink::Link& link = setUp.link;
  testing_support::WriteBytes("f", image);
  double sendSeconds = 0, receiveSeconds = 0;
  size_t transfers = 0;
  std::vector<uint8_t> back;
  for (auto _ : state) {
    link.Reset();
    const size_t before = setUp.bed.outTransfers().size();
    platform::ByteFile file;
    file.OpenExisting("f");
    const auto sendStart = std::chrono::steady_clock::now();
    send(link, file);
    sendSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - sendStart).count();
    size_t bytes = 0;
    for (size_t i = before; i < setUp.bed.outTransfers().size(); ++i) bytes += setUp.bed.outTransfers()[i].size();
    transfers += setUp.bed.outTransfers().size() - before;
    const bool arrived = !setUp.calc.memory().empty();
    setUp.calc.ForgetTraffic();
    setUp.calc.memory().clear();
    if (link.stopped() || !arrived) state.SkipWithError("nothing arrived");
    setUp.calc.SendRaw(std::vector<uint8_t>(bytes, 0x5A));
    back.resize(bytes);
    const auto receiveStart = std::chrono::steady_clock::now();
    for (size_t done = 0; done < bytes; done += tilink::kLargestBlock) {
      const auto piece = static_cast<uint16_t>(std::min(bytes - done, tilink::kLargestBlock));
      link.GetBlock(piece, 0, back.data() + done);
    }
    receiveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - receiveStart).count();
  }
  state.counters["bulk_out_per_send"] = static_cast<double>(transfers) / static_cast<double>(state.iterations());
  state.counters["send_time_over_receive"] = sendSeconds / receiveSeconds;
}

void BM_SendVariable64KOverUsbCable(benchmark::State& state) {
  std::vector<uint8_t> contents(64000);
  for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<uint8_t>(i * 13);
  SendWholeFile(state, sim::EncodeVariableFile({"main", "v", 0x0C, contents}), screens::SendVariableFile);
}
BENCHMARK(BM_SendVariable64KOverUsbCable)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_SendGroupOf50OverUsbCable(benchmark::State& state) {
  std::vector<testing_support::GroupItem> items;
  for (int i = 0; i < 50; ++i) {
    std::vector<uint8_t> contents(1000);
    for (size_t b = 0; b < contents.size(); ++b) contents[b] = static_cast<uint8_t>(b * 7 + i);
    items.push_back({"v" + std::to_string(i), 0x00, contents});
  }
  SendWholeFile(state, testing_support::GroupFileImage(items), screens::SendGroupFile);
}
BENCHMARK(BM_SendGroupOf50OverUsbCable)->Iterations(2)->Unit(benchmark::kMillisecond);

using bench_support::CpuSeconds;
using bench_support::QuietKeyboard;

// Waits 1.5 s of real time for one byte from a silent calculator on the
// USB cable's row of the cable table.
void BM_WaitOnSilentUsbCable(benchmark::State& state) {
  constexpr auto kWait = std::chrono::milliseconds(1500);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    QuietKeyboard keyboard(kWait);
    platform::Console console(keyboard);
    sim::VirtualTi92 calc;
    testing_support::KeyLink link;
    link.SetUsbOpener([&](platform::DeviceProblem&) { return std::make_unique<sim::SimulatedUsbCable>(calc); });
    link.port.number = kUsbPort;
    link.Reset();
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    link.GetByte();
    cpu += CpuSeconds() - cpuBefore;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  }
  state.counters["cpu_s_per_s_waiting"] = cpu / wall;
}
BENCHMARK(BM_WaitOnSilentUsbCable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!testing_support::UsbTestbed::InMockEnvironment()) {
    std::vector<char*> args = {const_cast<char*>("umockdev-wrapper")};
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    return 1;  // no umockdev-wrapper
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
