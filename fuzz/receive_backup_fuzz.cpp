// A calculator that answers Receive BACKUP with arbitrary bytes. Input:
// cable, the backup name's length and the name typed, then raw answers
// (length byte + bytes, each sent while the PC waits); the calculator says
// nothing else itself. Whatever comes, every file stays in the directory,
// no more memory is kept than came, and a backup file written reads back
// as one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "ti92/backup_file.h"
#include "screens/backup_screens.h"

namespace {

// Every backup file the receive left here is whole, and holds no more
// memory than the input carried.
void CheckBackupFiles(size_t inputSize) {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() != ".92B") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const ti92::BackupParse parsed = ti92::ParseBackupFile(bytes);
    if (!parsed.backup || parsed.backup->memory.size() > inputSize) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::InputReader input(data, size);
  const int port = fuzzing::CableOf(input.Byte());
  std::vector<uint8_t> name = input.Take(input.Byte() % 32);
  {
    fuzzing::Bench bench(port);
    bench.calc.SetSilent(true);
    // The name, Enter, and Esc should the name be asked for again.
    bench.terminal.PushText(std::string(name.begin(), name.end()) + "\r\x1b\r");
    fuzzing::QueueRawAnswers(bench.calc, input);
    fuzzing::Guarded([&] { screens::ReceiveBackupToFile(bench.link); });
  }
  CheckBackupFiles(size);
  sandbox.EndInput();
  return 0;
}
