#include "shell/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ti92/models.h"
#include "tilink/link.h"
#include "platform/dos.h"
#include "platform/program_exit.h"
#include "support/file_size_limit.h"
#include "support/temp_directory.h"

namespace {

void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ConfigTest : public ::testing::Test {
 protected:
  ConfigTest() {
    link.port.number = 42;  // neither a default nor a file value
    link.port.graphLink = true;
  }
  testing_support::TempDirectory directory;
  tilink::Link link;
};

TEST_F(ConfigTest, LoadTable) {
  struct Case {
    const char* name;
    bool exists;
    std::string bytes;
    bool graphLink;
    int port;
  };
  const Case cases[] = {
      {"missing: two-wire cable on COM1", false, "", false, 1},
      {"empty: defaults", true, "", false, 1},
      {"one byte: defaults", true, std::string("\x01", 1), false, 1},
      {"two-wire COM3", true, std::string("\x00\x03", 2), false, 3},
      {"graph link COM2", true, std::string("\x01\x07", 2), true, 7},
      {"any flag byte but 0 is set", true, std::string("\x80\x06", 2), true, 6},
      {"parallel cable, only from the file", true, std::string("\x00\x05", 2), false, 5},
      {"the USB cable", true, std::string("\x01\x0A", 2), true, 10},
      {"port 0 accepted", true, std::string("\x00\x00", 2), false, 0},
      {"port 12 accepted", true, std::string("\x00\x0C", 2), false, 12},
      {"port 255 accepted", true, std::string("\x00\xFF", 2), false, 255},
      {"longer file: first two bytes", true, std::string("\x01\x02\x03", 3), true, 2},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(shell::kConfigFileName);
    if (c.exists) WriteFile(shell::kConfigFileName, c.bytes);
    link.port.number = 42;
    link.port.graphLink = true;
    shell::LoadConfig(link);
    EXPECT_EQ(link.port.graphLink, c.graphLink) << c.name;
    EXPECT_EQ(link.port.number, c.port) << c.name;
  }
}

// The calculator is a third byte after the port, written for every choice
// but the TI-92, whose file stays the two bytes older versions wrote and
// read: such a file chooses the TI-92, no file at all Automatic.
TEST_F(ConfigTest, TheCalculatorChosenIsKeptAfterThePort) {
  using ti92::Model;
  struct Case {
    ti92::ModelChoice choice;
    std::string bytes;
  } cases[] = {{{Model::kTi92}, std::string("\x01\x08", 2)},
               {{Model::kTi92Plus}, std::string("\x01\x08\x02", 3)},
               {{Model::kVoyage200}, std::string("\x01\x08\x03", 3)},
               {{Model::kTi89}, std::string("\x01\x08\x04", 3)},
               {{Model::kTi89Titanium}, std::string("\x01\x08\x05", 3)},
               {{}, std::string("\x01\x08\x00", 3)}};
  for (const Case& c : cases) {
    const char* name = ti92::ChoiceName(c.choice);
    link.port.number = 8;
    link.choice = c.choice;
    shell::SaveConfig(link);
    EXPECT_EQ(ReadFile(shell::kConfigFileName), c.bytes) << name;
    link.choice = {Model::kTi92Plus};
    link.calculator = Model::kTi92Plus;
    shell::LoadConfig(link);
    EXPECT_EQ(link.choice, c.choice) << name;
    EXPECT_EQ(shell::ConfiguredCalculator(), c.choice) << name;
    EXPECT_EQ(link.port.number, 8) << name;
    // A receive probes nothing: the chosen model is the link's from the start.
    EXPECT_EQ(link.calculator, c.choice.model.value_or(Model::kTi92Plus)) << name;
  }
}

TEST_F(ConfigTest, AnOldFileIsTheTi92AndNoFileOrAnUnknownByteIsAutomatic) {
  using ti92::Model;
  struct Case {
    const char* name;
    bool exists;
    std::string bytes;
    ti92::ModelChoice choice;
  } cases[] = {{"two bytes, as older versions wrote", true, std::string("\x00\x01", 2), {Model::kTi92}},
               {"the TI-92 kept by hand", true, std::string("\x00\x01\x01", 3), {Model::kTi92}},
               {"no file: a new configuration", false, "", {}},
               {"a short file counts as none", true, std::string("\x00", 1), {}},
               {"a byte of no choice", true, std::string("\x00\x01\x06", 3), {}},
               {"a byte of no choice, high", true, std::string("\x00\x01\xFF", 3), {}},
               {"bytes after the calculator", true, std::string("\x00\x01\x04\x07", 4), {Model::kTi89}}};
  for (const Case& c : cases) {
    std::filesystem::remove(shell::kConfigFileName);
    if (c.exists) WriteFile(shell::kConfigFileName, c.bytes);
    link.choice = {Model::kVoyage200};
    shell::LoadConfig(link);
    EXPECT_EQ(link.choice, c.choice) << c.name;
    EXPECT_EQ(shell::ConfiguredCalculator(), c.choice) << c.name;
  }
}

TEST_F(ConfigTest, ADirectoryOrPipeByThatNameCountsAsMissing) {
  std::filesystem::create_directory(shell::kConfigFileName);
  shell::LoadConfig(link);
  EXPECT_EQ(link.port.number, 1);
  std::filesystem::remove(shell::kConfigFileName);
  // No writer: an ordinary open would wait for one for ever.
  ASSERT_EQ(::mkfifo(shell::kConfigFileName, 0600), 0);
  link.port.number = 42;
  shell::LoadConfig(link);
  EXPECT_EQ(link.port.number, 1);
}

TEST_F(ConfigTest, ReadOnlyFileCountsAsMissingAndCannotBeSavedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file; the read-only case cannot be seen";
  WriteFile(shell::kConfigFileName, std::string("\x00\x04", 2));
  ::chmod(shell::kConfigFileName, 0444);
  shell::LoadConfig(link);
  EXPECT_EQ(link.port.number, 1);
  EXPECT_THROW(shell::SaveConfig(link), platform::RuntimeError);
}

TEST_F(ConfigTest, SaveWritesTwoBytes) {
  struct Case {
    bool graphLink;
    int port;
    std::string bytes;
  };
  const Case cases[] = {{false, 1, std::string("\x00\x01", 2)},
                        {true, 9, std::string("\x01\x09", 2)},
                        {true, 10, std::string("\x01\x0A", 2)},
                        {true, 2, std::string("\x01\x02", 2)}};  // flag of the previous cable, as it stands
  for (const Case& c : cases) {
    WriteFile(shell::kConfigFileName, "a much longer old file");
    link.port.graphLink = c.graphLink;
    link.port.number = static_cast<uint8_t>(c.port);
    shell::SaveConfig(link);
    EXPECT_EQ(ReadFile(shell::kConfigFileName), c.bytes) << c.port;
  }
}

TEST_F(ConfigTest, SaveGoesIntoTheCurrentDirectory) {
  std::filesystem::create_directory("sub");
  ASSERT_FALSE(platform::ChangeDirectory("sub"));
  link.port.number = 8;
  shell::SaveConfig(link);
  EXPECT_EQ(ReadFile("quill.cfg"), std::string("\x01\x08", 2));
  ASSERT_FALSE(platform::ChangeDirectory(".."));
  EXPECT_FALSE(std::filesystem::exists("quill.cfg"));
  shell::LoadConfig(link);  // a start from the old directory does not see it
  EXPECT_EQ(link.port.number, 1);
}

TEST_F(ConfigTest, SaveThatCannotCreateEndsWithTheReport) {
  std::filesystem::create_directory(shell::kConfigFileName);
  try {
    shell::SaveConfig(link);
    FAIL() << "saved over a directory";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.code(), EISDIR);
    EXPECT_EQ(error.Report(), "Runtime error 021 at quill.cfg.");
  }
}

TEST_F(ConfigTest, SaveReplacesALinkOfThatNameNeverItsTarget) {
  auto outside = directory.path() / "elsewhere";
  std::filesystem::create_directory(outside);
  std::filesystem::create_directory("work");
  WriteFile(outside / "victim", "keep");
  ASSERT_FALSE(platform::ChangeDirectory("work"));
  link.port.number = 3;
  link.port.graphLink = false;
  for (const auto& target : {outside / "victim", outside / "absent"}) {
    std::filesystem::remove(shell::kConfigFileName);
    std::filesystem::create_symlink(target, shell::kConfigFileName);
    shell::SaveConfig(link);
    EXPECT_FALSE(std::filesystem::is_symlink(shell::kConfigFileName)) << target;
    EXPECT_EQ(ReadFile(shell::kConfigFileName), std::string("\x00\x03", 2)) << target;
  }
  EXPECT_EQ(ReadFile(outside / "victim"), "keep");
  EXPECT_FALSE(std::filesystem::exists(outside / "absent"));
}

TEST_F(ConfigTest, SaveOnAFullDiskKeepsTheOldFile) {
  WriteFile(shell::kConfigFileName, std::string("\x01\x07", 2));
  link.port.number = 2;
  {
    testing_support::FileSizeLimit limit(1);
    try {
      shell::SaveConfig(link);
      FAIL() << "saved two bytes past a one-byte limit";
    } catch (const platform::RuntimeError& error) {
      EXPECT_EQ(error.Report(), "Runtime error 027 at quill.cfg.");
    }
  }
  EXPECT_EQ(ReadFile(shell::kConfigFileName), std::string("\x01\x07", 2));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

}  // namespace
