// The selector's line for any name, size, time, attributes and kind, drawn
// where the list puts it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_harness.h"
#include "kit/screen_kit.h"
#include "platform/utf8.h"
#include "selector/entry_line.h"
#include "selector/file_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InputReader input(data, size);
  selector::FileEntry entry;
  entry.kind = input.Byte();
  entry.attributes = input.Byte();
  const uint16_t date = input.Word();
  entry.time = static_cast<uint32_t>(date) << 16 | input.Word();
  std::vector<uint8_t> sizeBytes = input.Take(8);
  sizeBytes.resize(8);
  std::memcpy(&entry.size, sizeBytes.data(), 8);
  std::vector<uint8_t> name = input.Rest();
  entry.name.assign(name.begin(), name.end());

  const std::string line = selector::EntryLine(entry);
  // 63 characters as shown: a name in UTF-8 takes more bytes.
  if (entry.size >= 0 && entry.size <= 999999999 && platform::Utf8Count(line) != 63) __builtin_trap();
  const int color = selector::EntryColor(entry, input.AtEnd());
  if (color < 0 || color > 15) __builtin_trap();
  platform::HeadlessTerminal terminal;
  platform::Console console(terminal);
  kit::WriteNameAt({color, kit::kBlack}, 1, 24, line);
  return 0;
}
