#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/byte_file.h"
#include "platform/program_exit.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class ByteFiles : public ::testing::Test {
 protected:
  ByteFiles() {
    char tmpl[] = "/tmp/quillon-bytefile-XXXXXX";
    dir = mkdtemp(tmpl);
    old = fs::current_path();
    fs::current_path(dir);
  }
  ~ByteFiles() override {
    fs::current_path(old);
    fs::remove_all(dir);
  }
  fs::path dir, old;
};

int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST_F(ByteFiles, WriteThenReadBackWithEndTestAndReset) {
  ByteFile f;
  f.Create("a.bin");
  f.Write({1, 2, 3});
  f.WriteByte(4);
  f.Reset();
  EXPECT_EQ(f.ReadByte(), 1);
  uint8_t rest[3];
  f.Read(rest, 3);
  EXPECT_EQ(rest[2], 4);
  EXPECT_TRUE(f.AtEnd());
  EXPECT_EQ(CodeOf([&] { f.ReadByte(); }), kErrorShortRead);
  f.Close();
  EXPECT_EQ(fs::file_size("a.bin"), 4u);
}

TEST_F(ByteFiles, FailuresCarryTheirCodesAndTheFileName) {
  ByteFile f;
  EXPECT_EQ(CodeOf([&] { f.OpenExisting("missing.txt"); }), ENOENT);
  EXPECT_EQ(CodeOf([&] { f.ReadByte(); }), kErrorNotOpen);
  EXPECT_EQ(CodeOf([&] { f.OpenExisting(""); }), kErrorNoName);
  try {
    f.OpenExisting("missing.txt");
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Report(), "Runtime error 002 at missing.txt.");
  }
}

TEST_F(ByteFiles, ReadOnlyFileOpensForReadingButNotForReadAndWrite) {
  { ByteFile f; f.Create("ro.txt"); f.WriteByte('x'); }
  chmod("ro.txt", 0444);
  ByteFile f;
  if (geteuid() != 0) {
    EXPECT_EQ(f.TryOpenExisting("ro.txt"), EACCES);
  }
  EXPECT_EQ(f.TryOpenForReading("ro.txt"), 0);
  EXPECT_EQ(f.ReadByte(), 'x');
}

TEST_F(ByteFiles, LargeFilesStreamThroughTheBuffer) {
  ByteFile f;
  f.Create("big");
  for (int i = 0; i < 200000; ++i) f.WriteByte(static_cast<uint8_t>(i));
  f.Reset();
  EXPECT_EQ(f.Size(), 200000u);
  for (int i = 0; i < 200000; ++i) ASSERT_EQ(f.ReadByte(), static_cast<uint8_t>(i));
  EXPECT_TRUE(f.AtEnd());
}

}  // namespace
