#include "sim/calculator_directory.h"

#include "platform/byte_file.h"
#include "sim/regular_file.h"
#include "ti92/backup_file.h"
#include "ti92/models.h"

namespace sim {

namespace {

// A backup file's header and checksum around the most memory a TI-92 has.
constexpr size_t kLargestBackupFile = (1 << 20) + 84;

}  // namespace

void AttachCalculatorDirectory(VirtualTi92& calc, const std::string& dir) {
  // Read afresh at each request, so a picture put there while it runs shows.
  // The picture is of the screen the model shows, whatever model it is then.
  calc.SetScreenSource([dir, &calc] {
    const ti92::ModelFacts& shown = ti92::FactsOf(calc.model());
    return ReadPbmScreen(dir + "/screen.pbm", shown.screenWidth, shown.screenHeight);
  });
  const std::string memoryPath = dir + "/memory.92B";
  const auto parsed =
      ti92::ParseBackupFile(ReadRegularFile(memoryPath, kLargestBackupFile).value_or(std::vector<uint8_t>{}));
  if (parsed.backup) calc.SetBackupImage(parsed.backup->romVersion, parsed.backup->memory);
  calc.SetOnRestored([&calc, memoryPath] {
    platform::ByteFile file;
    if (file.TryCreate(memoryPath)) return;
    file.Write(ti92::BuildBackupFile({calc.romVersion(), calc.backupImage()}));
    file.Close();
  });
}

}  // namespace sim
