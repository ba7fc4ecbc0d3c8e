// Any bytes as a PC or HP-48 text file: converted in memory with both
// character tables and as UTF-8, then sent under a typed name to a calculator that takes
// what it gets. Input: kind (even: PC text, odd: HP-48) and cable, the
// name's length, the name, then the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_harness.h"
#include "text/char_table.h"
#include "screens/text_sends.h"
#include "text/text_image.h"
#include "ti92/charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Sandbox& sandbox = fuzzing::Sandbox::Enter();
  fuzzing::InputReader input(data, size);
  const uint8_t choice = input.Byte();
  std::vector<uint8_t> name = input.Take(input.Byte() % 100);
  std::vector<uint8_t> file = input.Rest();
  // An HP-48 text keeps its length; a PC text only grows, by its lone line feeds.
  const std::vector<uint8_t> hp48 = text::ConvertText(file, text::Hp48TextRules());
  if (hp48.size() != file.size()) __builtin_trap();
  const text::PcText pc = text::PcTextBytes(file);
  const std::vector<uint8_t> converted = text::ConvertText(pc.bytes, text::PcTextRules());
  if (converted.size() < pc.bytes.size() || pc.missing > pc.bytes.size()) __builtin_trap();
  if (converted.size() <= text::kMaxTextLength &&
      text::BuildDataImage(converted).size() != converted.size() + text::kDataImageOverhead)
    __builtin_trap();
  // The TI-92's characters survive a trip through UTF-8.
  const std::string bytes(file.begin(), file.end());
  const ti92::Ti92Text back = ti92::FromUtf8(ti92::ToUtf8(bytes));
  if (back.bytes != bytes || back.missing != 0) __builtin_trap();
  fuzzing::WriteFile("in.txt", file);
  {
    fuzzing::Bench bench(fuzzing::CableOf(choice >> 1));
    // The name, Enter, and Esc for any question after it.
    bench.terminal.PushText(std::string(name.begin(), name.end()) + "\r\x1b");
    fuzzing::Guarded([&] {
      platform::ByteFile source;
      source.OpenForReading("in.txt");
      choice & 1 ? screens::SendHp48TextFile(bench.link, source) : screens::SendTextFile(bench.link, source);
      source.Close();
    });
  }
  sandbox.EndInput();
  return 0;
}
