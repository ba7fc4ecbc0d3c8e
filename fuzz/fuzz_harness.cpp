#include "fuzz_harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/sim_cable.h"
#include "tilink/link.h"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

// Polls of an idle link before the user gives up and presses Esc: more
// than the calculator waits before it starts a send of its own.
constexpr long kIdlePollsBeforeKey = 40;

[[noreturn]] void Escaped(const std::string& what) {
  std::fprintf(stderr, "fuzz input escaped its directory: %s\n", what.c_str());
  std::abort();
}

}  // namespace

Sandbox& Sandbox::Enter() {
  static Sandbox sandbox;
  sandbox.home_ = fs::current_path().string();
  fs::current_path(sandbox.work_);
  return sandbox;
}

Sandbox::Sandbox() {
  std::string pattern = (fs::temp_directory_path() / "quillon-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  parent_ = pattern;
  work_ = parent_ + "/work";
  fs::create_directory(work_);
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(parent_, ignored);
}

void Sandbox::EndInput() {
  std::error_code error;
  if (fs::current_path(error) != fs::path(work_)) Escaped("current directory is " + fs::current_path(error).string());
  for (const auto& entry : fs::directory_iterator(parent_)) {
    if (entry.path() != fs::path(work_)) Escaped(entry.path().string());
  }
  for (const auto& entry : fs::directory_iterator(work_)) fs::remove_all(entry.path());
  fs::current_path(home_);
}

int CableOf(uint8_t choice) {
  static constexpr int kPorts[] = {1, 5, 6};
  return kPorts[choice % 3];
}

Bench::Bench(int port) : console(terminal), ports(calc) {
  console.SetEndHandler(platform::EndProgramAsAsked);
  // RouteAll replaces every route the previous bench set; clearing all
  // 65,536 routes twice per input would cost a third of the fuzzing time.
  testing_support::PlugPort(ports, port);
  ports.RouteAll();
  calc.SetIdleHandler(
      [this] { terminal.PushAfterPolls(1, platform::InputEvent::Key(platform::MakeKeyCode(platform::scan::kEsc, 0x1B))); },
      kIdlePollsBeforeKey);
  link.port.number = static_cast<uint8_t>(port);
  link.Reset();
}

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> InputReader::Take(size_t count) {
  count = std::min(count, size_ - position_);
  std::vector<uint8_t> bytes(data_ + position_, data_ + position_ + count);
  position_ += count;
  return bytes;
}

void QueueRawAnswers(sim::VirtualTi92& calc, InputReader& input) {
  while (!input.AtEnd()) {
    std::vector<uint8_t> bytes = input.Take(input.Byte());
    if (!bytes.empty()) calc.SendRaw(std::move(bytes));
  }
}

void SendFromFile(int port, const std::vector<uint8_t>& bytes, const std::string& name,
                  void (*send)(tilink::Link&, platform::ByteFile&)) {
  WriteFile(name, bytes);
  Bench bench(port);
  Guarded([&] {
    platform::ByteFile file;
    file.OpenExisting(name);
    send(bench.link, file);
    file.Close();
  });
}

}  // namespace fuzzing
