// What the PC asks of the calculator by itself, on every cable against the
// virtual TI-92: the packets both ways, byte for byte, and what comes back.
#include <gtest/gtest.h>

#include <png.h>

#include "sim/packet_bytes.h"
#include "sim_transfer_fixture.h"
#include "support/recording_report.h"
#include "ti92/backup_file.h"
#include "transfer/calculator_requests.h"
#include "transfer/screen_picture.h"

using namespace transfer;
using Bytes = std::vector<uint8_t>;

namespace {

class CalculatorRequestTest : public testing_support::SimTransferTest {
 protected:
  // A PC packet: header (machine 0x09), then data and checksum if given.
  static Bytes Pc(uint8_t command, Bytes data = {}, bool withData = false) {
    Bytes packet{0x09, command, static_cast<uint8_t>(data.size()), static_cast<uint8_t>(data.size() >> 8)};
    if (!withData && data.empty()) return packet;
    uint16_t sum = 0;
    for (uint8_t b : data) sum = static_cast<uint16_t>(sum + b);
    for (uint8_t b : data) packet.push_back(b);
    packet.push_back(static_cast<uint8_t>(sum));
    packet.push_back(static_cast<uint8_t>(sum >> 8));
    return packet;
  }
  static Bytes Request(uint8_t type, const std::string& name) {
    Bytes data{0, 0, 0, 0, type, static_cast<uint8_t>(name.size())};
    data.insert(data.end(), name.begin(), name.end());
    return Pc(0xA2, data, true);
  }
  static Bytes Var(uint32_t size, uint8_t type, const std::string& name) {
    Bytes data{static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
               static_cast<uint8_t>(size >> 24), type, static_cast<uint8_t>(name.size())};
    data.insert(data.end(), name.begin(), name.end());
    return Pc(0x06, data, true);
  }
  static Bytes Memory(size_t size) {
    Bytes memory(size);
    for (size_t i = 0; i < size; ++i) memory[i] = static_cast<uint8_t>(i * 13 + 1);
    return memory;
  }
  const Bytes ack = Pc(0x56), cts = Pc(0x09), eot = Pc(0x92);
  testing_support::RecordingReport report;
};

TEST_P(CalculatorRequestTest, BackupComesInBlocksAndGoesBackWhole) {
  calc.SetBackupImage("1.11", Memory(2500));
  Backup backup;
  ASSERT_TRUE(ReceiveBackup(link, backup, report));
  EXPECT_EQ(backup.romVersion, "1.11");
  EXPECT_EQ(backup.memory, Memory(2500));
  EXPECT_EQ(report.counts, 3) << "a count after each block";
  EXPECT_EQ(report.lastCount, "Receiving backup 2500/0 blocks 3");
  std::vector<Bytes> expected{Request(0x1D, "main\\backup")};
  for (int block = 0; block < 3; ++block) {
    for (const Bytes& p : {ack, cts, ack}) expected.push_back(p);
  }
  expected.push_back(ack);  // the EOT
  EXPECT_EQ(calc.packetsFromPc(), expected);

  // Put back into a calculator that has lost its memory.
  FreshCalculator();
  bool restored = false;
  calc.SetOnRestored([&] { restored = true; });
  ASSERT_TRUE(SendBackup(link, backup, report));
  EXPECT_TRUE(restored);
  EXPECT_EQ(calc.backupImage(), Memory(2500));
  ASSERT_EQ(calc.packetsFromPc().size(), 1u + 3 * 3 + 1);
  EXPECT_EQ(calc.packetsFromPc()[0], Var(2500, 0x1D, "1.11"));
  EXPECT_EQ(calc.packetsFromPc()[1], Var(1024, 0x1D, "1.11"));
  EXPECT_EQ(calc.packetsFromPc()[2], ack);
  const Bytes memory = Memory(2500);
  const Bytes firstBlock(memory.begin(), memory.begin() + 1024);
  EXPECT_EQ(calc.packetsFromPc()[3], Pc(0x15, firstBlock, true));
  EXPECT_EQ(calc.packetsFromPc()[7], Var(452, 0x1D, "1.11"));
  EXPECT_EQ(calc.packetsFromPc().back(), eot);
}

TEST_P(CalculatorRequestTest, ScreenIsTheCalculatorsPixels) {
  Bytes pixels = sim::DefaultScreen();
  pixels[31] = 0xAA;
  calc.SetScreen(pixels);
  Bytes got;
  bool checksumOk = false;
  ASSERT_TRUE(CaptureScreen(link, got, checksumOk, report));
  EXPECT_EQ(got, pixels);
  EXPECT_TRUE(checksumOk);
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{Pc(0x6D), ack}));
}

// A wrong checksum is told, and the data kept as it came, as a receive keeps it.
TEST_P(CalculatorRequestTest, AWrongChecksumInAnAnswerIsTold) {
  calc.SetDamagedAnswers(true);
  Bytes got;
  bool checksumOk = true;
  ASSERT_TRUE(CaptureScreen(link, got, checksumOk, report));
  EXPECT_FALSE(checksumOk);
  EXPECT_EQ(got, sim::DefaultScreen());

  calc.memory() = {{"work", "x", 0x00, Bytes{1, 2, 3}}};
  FetchedVariable fetched;
  ASSERT_TRUE(GetVariable(link, 0x00, "work\\x", fetched, report));
  EXPECT_FALSE(fetched.checksumOk);
  EXPECT_EQ(fetched.dataAndChecksum, (Bytes{0, 0, 0, 0, 1, 2, 3, 6, 0xFF}));
}

// An empty calculator answers the VAR with its EOT at once; that EOT is
// acknowledged as the last one of a longer list is.
TEST_P(CalculatorRequestTest, AnEmptyVariableListEndsAcknowledged) {
  std::vector<CalculatorEntry> entries{{"x", "y", 0, 0, 0}};
  ASSERT_TRUE(ReadVariableList(link, entries, report));
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{Request(0x19, ""), ack, cts, ack}));
}

TEST_P(CalculatorRequestTest, VariableListGivesFoldersAndTheirVariables) {
  calc.memory() = {{"main", "prog1", 0x12, Bytes(300, 1)}, {"work", "x", 0x00, Bytes(9, 2)},
                   {"main", "t", 0x0B, Bytes(20, 3)}};
  std::vector<CalculatorEntry> entries;
  ASSERT_TRUE(ReadVariableList(link, entries, report));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_TRUE(entries[0].isFolder());
  EXPECT_EQ(entries[0].name, "main");
  EXPECT_EQ(entries[1].folder + "\\" + entries[1].name, "main\\prog1");
  EXPECT_EQ(entries[1].type, 0x12);
  EXPECT_EQ(entries[1].size, 300u);
  EXPECT_EQ(entries[2].name, "t");
  EXPECT_EQ(entries[3].name, "work");
  EXPECT_EQ(entries[4].folder, "work");
  // REQ, then ACK CTS ACK for each entry, after each CNT an ACK, the EOT's.
  const auto& fromPc = calc.packetsFromPc();
  EXPECT_EQ(fromPc.front(), Request(0x19, ""));
  EXPECT_EQ(fromPc.size(), 1u + 5 * 3 + 1);
  EXPECT_EQ(fromPc.back(), ack);
}

TEST_P(CalculatorRequestTest, OneVariableByNameAndOneItDoesNotHold) {
  calc.memory() = {{"work", "x", 0x00, Bytes{1, 2, 3}}};
  FetchedVariable fetched;
  ASSERT_TRUE(GetVariable(link, 0x00, "work\\x", fetched, report));
  ASSERT_TRUE(fetched.found);
  EXPECT_TRUE(fetched.checksumOk);
  EXPECT_EQ(fetched.dataAndChecksum, (Bytes{0, 0, 0, 0, 1, 2, 3, 6, 0}));
  EXPECT_EQ(calc.packetsFromPc(), (std::vector<Bytes>{Request(0x00, "work\\x"), ack, cts, ack, ack}));

  calc.ForgetTraffic();
  ASSERT_TRUE(GetVariable(link, 0x00, "work\\y", fetched, report));
  EXPECT_FALSE(fetched.found);
  EXPECT_EQ(calc.packetsFromPc().size(), 1u);
}

TEST_P(CalculatorRequestTest, KeyStopsAWaitForASilentCalculator) {
  link.port.number = 0;  // a cable with nothing on it
  terminal.PushAfterPolls(50, platform::InputEvent::Key(platform::MakeKeyCode(platform::scan::kEsc, 0x1B)));
  Bytes got;
  bool checksumOk = true;
  EXPECT_FALSE(CaptureScreen(link, got, checksumOk, report));
  EXPECT_TRUE(link.stopped());
}

INSTANTIATE_TEST_SUITE_P(Cables, CalculatorRequestTest, testing_support::AllCables(),
                         testing_support::CableName);

TEST(BackupFile, BuildsTheLayoutAndReadsItBack) {
  ti92::Backup backup{"1.11", {1, 2, 3}};
  const Bytes image = ti92::BuildBackupFile(backup);
  ASSERT_EQ(image.size(), 0x52u + 3 + 2);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 8), "**TI92**");
  EXPECT_EQ(Bytes(image.begin() + 8, image.begin() + 18), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(image.begin() + 58, image.begin() + 64), (Bytes{1, 0, 0x52, 0, 0, 0}));
  EXPECT_EQ(std::string(image.begin() + 64, image.begin() + 68), "1.11");
  EXPECT_EQ(Bytes(image.begin() + 68, image.begin() + 82),
            (Bytes{0, 0, 0, 0, 0x1D, 0, 0, 0, 0x57, 0, 0, 0, 0xA5, 0x5A}));
  EXPECT_EQ(Bytes(image.end() - 5, image.end()), (Bytes{1, 2, 3, 6, 0}));
  const auto parsed = ti92::ParseBackupFile(image);
  ASSERT_TRUE(parsed.backup) << parsed.fault;
  EXPECT_EQ(parsed.backup->romVersion, "1.11");
  EXPECT_EQ(parsed.backup->memory, backup.memory);
}

TEST(BackupFile, RefusesWhatIsNoBackup) {
  const Bytes good = ti92::BuildBackupFile({"1.11", {1, 2, 3}});
  struct Case {
    const char* what;
    Bytes image;
  };
  Bytes wrongType = good, wrongSum = good, wrongSize = good, wrongSignature = good;
  wrongType[72] = 0x12;
  wrongSum.back() ^= 1;
  wrongSize.push_back(0);
  wrongSignature[2] = 'X';
  for (const Case& c : {Case{"short", Bytes(good.begin(), good.begin() + 40)}, Case{"type", wrongType},
                        Case{"checksum", wrongSum}, Case{"size", wrongSize},
                        Case{"signature", wrongSignature}}) {
    const auto parsed = ti92::ParseBackupFile(c.image);
    EXPECT_FALSE(parsed.backup) << c.what;
    EXPECT_FALSE(parsed.fault.empty()) << c.what;
  }
}

// Decodes a PNG with the library itself into rows of 1-bit pixels.
Bytes DecodePng(const Bytes& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_GRAY;
  Bytes gray(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, gray.data(), 0, nullptr)) return {};
  width = image.width, height = image.height;
  Bytes pixels(width / 8 * height, 0);
  for (int i = 0; i < width * height; ++i)
    if (gray[i] < 0x40) pixels[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return pixels;
}

TEST(ScreenPicture, PngDecodesToTheCalculatorsPixels) {
  Bytes pixels = sim::DefaultScreen();
  pixels[100] = 0x5A;
  int width = 0, height = 0;
  EXPECT_EQ(DecodePng(EncodeScreenPng(pixels), width, height), pixels);
  EXPECT_EQ(width, 240);
  EXPECT_EQ(height, 128);
}

TEST(ScreenPicture, BraillePreviewIsHalfResolution) {
  Bytes pixels(kScreenBytes, 0);
  pixels[0] = 0xC0;  // pixels 0 and 1 of the top row: the first point
  pixels[30 * 127 + 29] = 0x01;  // the bottom right pixel
  const auto rows = BraillePreview(pixels);
  ASSERT_EQ(rows.size(), 16u);
  ASSERT_EQ(rows[0].size(), 60u);
  EXPECT_EQ(rows[0][0], U'\u2801');
  EXPECT_EQ(rows[0][1], U'\u2800');
  EXPECT_EQ(rows[15][59], U'\u2880');
}

}  // namespace
