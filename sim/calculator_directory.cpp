#include "sim/calculator_directory.h"

#include "platform/byte_file.h"
#include "ti92/backup_file.h"

namespace sim {

namespace {

std::vector<uint8_t> ReadIfThere(const std::string& path) {
  platform::ByteFile file;
  if (file.TryOpenForReading(path)) return {};
  std::vector<uint8_t> bytes(file.Size());
  if (file.ReadSome(bytes.data(), bytes.size()) != bytes.size()) return {};
  return bytes;
}

}  // namespace

void AttachCalculatorDirectory(VirtualTi92& calc, const std::string& dir) {
  if (auto screen = ReadPbmScreen(dir + "/screen.pbm")) calc.SetScreen(std::move(*screen));
  const std::string memoryPath = dir + "/memory.92B";
  const auto parsed = ti92::ParseBackupFile(ReadIfThere(memoryPath));
  if (parsed.backup) calc.SetBackupImage(parsed.backup->romVersion, parsed.backup->memory);
  calc.SetOnRestored([&calc, memoryPath] {
    platform::ByteFile file;
    if (file.TryCreate(memoryPath)) return;
    file.Write(ti92::BuildBackupFile({calc.romVersion(), calc.backupImage()}));
    file.Close();
  });
}

}  // namespace sim
