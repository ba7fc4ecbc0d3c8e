// The virtual calculator's Flash applications on disk: one Flash file each,
// "name.89K" (".9XK", ".V2K" by model) beside its variable files.
#pragma once

#include <string>

#include "ti92/flash_file.h"
#include "ti92/models.h"

namespace sim {

// False when the file is not a Flash file of an application.
bool ReadFlashAppFile(const std::string& path, ti92::FlashFile& app);
// Writes `dir`/name and the model's extension; false when that fails.
bool WriteFlashAppFile(const std::string& dir, const ti92::FlashFile& app, ti92::Model model);

}  // namespace sim
