/*
 * Checks how a Flash application is laid out in bytes, read back, and matched to a calculator
 * model. The tests build images with BuildFlashFile, then parse them whole, joined or damaged.
 * ParseFlashFile answers with either a file or a fault text, while DeviceTypeFault judges a file
 * already parsed against the model it would go to.
 */
#include "ti92/flash_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ti92;

namespace {

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> pieces) {
  std::vector<uint8_t> out;
  for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// Stops at the terminating null, which is left out, so the zeros around a name must be added
// separately.
std::vector<uint8_t> Text(const char* text) { return std::vector<uint8_t>(text, text + std::strlen(text)); }

TEST(FlashFile, HeaderByteForByte) {
  const FlashFile app{"tetris", kDeviceTi89, kFlashAppType, {0x81, 0x02, 0x03}};
  // The name's length byte is at offset 16 and the name follows it. Name and padding fill 31 bytes
  // (6 + 25 here), which puts the device type at 48, the file type at 49, the data length, low
  // byte first, at 74 to 77, and the data at 78.
  const std::vector<uint8_t> expected =
      Cat({Text("**TIFL**"), std::vector<uint8_t>(8, 0), {6}, Text("tetris"), std::vector<uint8_t>(25, 0),
           {0x98, 0x24}, std::vector<uint8_t>(24, 0), {3, 0, 0, 0}, {0x81, 0x02, 0x03}});
  EXPECT_EQ(BuildFlashFile(app), expected);
  EXPECT_EQ(ParseFlashFile(expected).file, app);
}

// Each model takes the applications of its own device type only.
TEST(FlashFile, AnApplicationOfAnotherModelIsNotForIt) {
  struct Row {
    uint8_t deviceType;
    Model model;
    const char* fault;
  } rows[] = {{kDeviceTi89, Model::kTi89, ""},
              {kDeviceTi89, Model::kTi89Titanium, ""},
              {kDeviceTi92Plus, Model::kTi92Plus, ""},
              {kDeviceTi92Plus, Model::kVoyage200, ""},
              {kDeviceTi89, Model::kTi92Plus, "an application for the TI-89 and the TI-89 Titanium, not for the TI-92 Plus"},
              {kDeviceTi92Plus, Model::kTi89Titanium,
               "an application for the TI-92 Plus and the Voyage 200, not for the TI-89 Titanium"},
              {0x73, Model::kVoyage200, "an application for device type 0x73, not for the Voyage 200"}};
  for (const Row& r : rows) {
    const FlashFile app{"a", r.deviceType, kFlashAppType, {1}};
    // The cast prints the device type as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(DeviceTypeFault(app, r.model), r.fault) << int(r.deviceType) << " to " << FactsOf(r.model).name;
  }
}

TEST(FlashFile, DeviceTypeOfEachModel) {
  EXPECT_EQ(DeviceTypeOf(Model::kTi89), 0x98);
  EXPECT_EQ(DeviceTypeOf(Model::kTi89Titanium), 0x98);
  EXPECT_EQ(DeviceTypeOf(Model::kTi92Plus), 0x88);
  EXPECT_EQ(DeviceTypeOf(Model::kVoyage200), 0x88);
}

TEST(FlashFile, ALicenceBeforeTheApplicationIsPassedOver) {
  const FlashFile licence{"license", kDeviceTi92Plus, kLicenseType, std::vector<uint8_t>(100, 'L')};
  // 70,000 bytes do not fit in 16 bits, so the third length byte counts too.
  const FlashFile app{"geo", kDeviceTi92Plus, kFlashAppType, std::vector<uint8_t>(70000, 7)};
  EXPECT_EQ(ParseFlashFile(Cat({BuildFlashFile(licence), BuildFlashFile(app)})).file, app);
}

TEST(FlashFile, FaultsOfDamagedFiles) {
  const std::vector<uint8_t> good = BuildFlashFile({"a", kDeviceTi89, kFlashAppType, {1, 2, 3, 4}});
  std::vector<uint8_t> otherSignature = good;
  otherSignature[2] = 'X';
  std::vector<uint8_t> tooLong = good;
  // The low length byte now claims 5 bytes where 4 follow.
  tooLong[74] = 5;
  std::vector<uint8_t> huge = good;
  // The top length byte makes the claim 0x01000004, so all four bytes must be read.
  huge[77] = 0x01;
  const FlashFile licenceOnly{"l", kDeviceTi89, kLicenseType, {1}};
  const std::pair<std::vector<uint8_t>, const char*> rows[] = {
      {std::vector<uint8_t>(good.begin(), good.begin() + 77), "shorter than a Flash header"},
      {otherSignature, "not a Flash file"},
      {tooLong, "its length runs past the end of the file"},
      {huge, "its length runs past the end of the file"},
      {BuildFlashFile(licenceOnly), "holds nothing but a licence"},
      {BuildFlashFile({"e", kDeviceTi89, kFlashAppType, {}}), "its part after the header is empty"},
  };
  for (const auto& [image, fault] : rows) {
    const FlashParse parse = ParseFlashFile(image);
    EXPECT_FALSE(parse.file) << fault;
    EXPECT_EQ(parse.fault, fault);
  }
}

}  // namespace
