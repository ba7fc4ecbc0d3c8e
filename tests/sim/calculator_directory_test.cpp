// What voskara-sim's calculator takes from its directory besides the
// variables: the screen, read at each request, and the memory image of a
// backup; only regular files, so a FIFO there never hangs it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/calculator_directory.h"
#include "sim/screen_image.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "ti92/backup_file.h"
#include "ti92/models.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::WriteBytes;
using testing_support::WriteFile;

class CalculatorDirectoryTest : public ::testing::Test {
 protected:
  // The pixels the calculator answers a screen request with.
  Bytes ScreenSent() {
    const uint8_t pc = ti92::FactsOf(calc.model()).pcId;
    for (uint8_t b : Bytes{pc, 0x6D, 0x00, 0x00}) calc.ByteFromPc(b);
    Bytes reply;
    while (calc.HasByteForPc()) reply.push_back(calc.TakeByteForPc());
    for (uint8_t b : Bytes{pc, 0x56, 0x00, 0x00}) calc.ByteFromPc(b);  // the PC's ACK
    if (reply.size() != 4 + 4 + sim::kScreenBytes + 2) return {};
    return Bytes(reply.begin() + 8, reply.end() - 2);
  }

  testing_support::TempDirectory temp;
  const std::string dir = temp.path().string();
  sim::VirtualTi92 calc;
};

// A plain PBM of the screen, dark only in its first pixel when `dot`.
std::string Pbm(bool dot) {
  std::string image = "P1\n# test\n240 128\n";
  for (int i = 0; i < sim::kScreenWidth * sim::kScreenHeight; ++i) image += (i == 0 && dot) ? "1 " : "0 ";
  return image;
}

TEST_F(CalculatorDirectoryTest, TheScreenFileIsReadAtEachRequest) {
  sim::AttachCalculatorDirectory(calc, dir);
  EXPECT_EQ(ScreenSent(), sim::DefaultScreen()) << "no file yet";
  WriteFile(dir + "/screen.pbm", Pbm(true));
  Bytes dark(sim::kScreenBytes, 0);
  dark[0] = 0x80;
  EXPECT_EQ(ScreenSent(), dark);
  WriteFile(dir + "/screen.pbm", Pbm(false));
  EXPECT_EQ(ScreenSent(), Bytes(sim::kScreenBytes, 0)) << "changed while it runs";
}

// The picture is of the screen the model shows (the TI-89's 160x100), in
// the top left of the 240x128 screen memory every model sends, or of that
// whole memory; a picture of another size is not the model's, and its own
// screen is sent instead.
TEST_F(CalculatorDirectoryTest, TheScreenFileIsOfTheModelsScreen) {
  using ti92::Model;
  auto plain = [](int width, int height) {
    std::string image = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int i = 0; i < width * height; ++i) image += i == width * height - 1 ? "1\n" : "0 ";
    return image;
  };
  auto raw = [](int width, int height) {
    std::string image = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    image += std::string(static_cast<size_t>(width / 8 * height - 1), '\0') + '\x01';
    return image;
  };
  // Dark in the last pixel the model shows: its bottom right.
  auto lastPixel = [](int width, int height) {
    Bytes screen(sim::kScreenBytes, 0);
    screen[static_cast<size_t>((height - 1) * 30 + width / 8 - 1)] = 0x01;
    return screen;
  };
  struct Case {
    Model model;
    std::string file;
    bool taken;
  } cases[] = {{Model::kTi89, plain(160, 100), true},   {Model::kTi89, raw(160, 100), true},
               {Model::kTi89Titanium, raw(160, 100), true}, {Model::kTi89, plain(240, 128), true},
               {Model::kTi92Plus, plain(240, 128), true}, {Model::kVoyage200, raw(240, 128), true},
               {Model::kTi92Plus, raw(160, 100), false},  {Model::kTi92, plain(160, 100), false}};
  sim::AttachCalculatorDirectory(calc, dir);
  for (const Case& c : cases) {
    const ti92::ModelFacts& facts = ti92::FactsOf(c.model);
    calc.SetModel(c.model);
    std::filesystem::remove(dir + "/screen.pbm");
    const Bytes own = ScreenSent();
    WriteFile(dir + "/screen.pbm", c.file);
    const bool whole = c.file.find("240 128") != std::string::npos;
    EXPECT_EQ(ScreenSent(), !c.taken ? own : whole ? lastPixel(240, 128) : lastPixel(facts.screenWidth, facts.screenHeight))
        << facts.name << " " << c.file.substr(0, 10);
  }
}

TEST_F(CalculatorDirectoryTest, FifosAreNeitherWaitedOnNorTaken) {
  for (const char* name : {"/screen.pbm", "/memory.92B", "/fifo.92P"}) {
    ASSERT_EQ(::mkfifo((dir + name).c_str(), 0600), 0) << name;
  }
  calc.LoadFromDirectory(dir);
  sim::AttachCalculatorDirectory(calc, dir);
  EXPECT_TRUE(calc.memory().empty());
  EXPECT_TRUE(calc.backupImage().empty());
  EXPECT_EQ(ScreenSent(), sim::DefaultScreen());
}

TEST_F(CalculatorDirectoryTest, AFileFarTooBigForItsKindIsPassedOverUnread) {
  for (const char* name : {"/big.92P", "/big.89k", "/screen.pbm", "/memory.92B"}) {
    WriteFile(dir + name, "");
    std::filesystem::resize_file(dir + name, uintmax_t{64} << 20);  // sparse, beyond every limit
  }
  for (ti92::Model model : {ti92::Model::kTi89, ti92::Model::kTi92}) {
    calc.SetModel(model);
    calc.LoadFromDirectory(dir);
    sim::AttachCalculatorDirectory(calc, dir);
    EXPECT_TRUE(calc.memory().empty());
    EXPECT_TRUE(calc.flashApps().empty());
    EXPECT_TRUE(calc.backupImage().empty());
  }
  EXPECT_EQ(ScreenSent(), sim::DefaultScreen());
}

TEST_F(CalculatorDirectoryTest, ARestoredBackupIsTheMemoryImageAndNoVariable) {
  const Bytes memory = {1, 2, 3, 4, 5};
  WriteBytes(dir + "/memory.92B", ti92::BuildBackupFile({"1.11", memory}));
  sim::WriteVariableFile(dir, {"main", "x", 0x00, {7}});
  calc.LoadFromDirectory(dir);
  sim::AttachCalculatorDirectory(calc, dir);
  EXPECT_EQ(calc.memory(), (std::vector<sim::Variable>{{"main", "x", 0x00, {7}}}));
  EXPECT_EQ(calc.romVersion(), "1.11");
  EXPECT_EQ(calc.backupImage(), memory);
}

}  // namespace
