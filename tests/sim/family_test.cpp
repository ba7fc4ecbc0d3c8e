// The virtual calculator as each model of the family, fed byte by byte with
// no cable: its machine id, the probe, VER, the two-step list, its screen,
// its files and a Flash application the PC sends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/ports.h"
#include "sim/flash_store.h"
#include "sim/simulated_ports.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "support/temp_directory.h"
#include "tilink/port_label.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ti92::Model;

Bytes Cat(std::initializer_list<Bytes> pieces) {
  Bytes out;
  for (const Bytes& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// A packet with data and its checksum.
Bytes Packet(uint8_t id, uint8_t command, const Bytes& data) {
  // The sum wraps at 16 bits and covers the data only, not the header. Length and sum go low byte
  // first: 300 data bytes give the length bytes 0x2C 0x01.
  uint16_t sum = 0;
  for (uint8_t b : data) sum = static_cast<uint16_t>(sum + b);
  return Cat({{id, command, static_cast<uint8_t>(data.size()), static_cast<uint8_t>(data.size() >> 8)}, data,
              {static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8)}});
}
// A packet without data is its header alone, with no checksum.
Bytes Short(uint8_t id, uint8_t command) { return {id, command, 0, 0}; }
// One directory entry: the name padded with zeros to 8 bytes, the type, a zero, and the size in
// four bytes, low byte first. That makes 14 bytes, or 22 with an extra of 8. The resize would cut
// a name longer than 8, and the size must stay below 256.
Bytes Entry(const char* name, uint8_t type, uint8_t size, size_t extra = 0) {
  Bytes entry(name, name + std::strlen(name));
  entry.resize(8, 0);
  entry.insert(entry.end(), {type, 0, size, 0, 0, 0});
  entry.insert(entry.end(), extra, 0);
  return entry;
}

// Holds one calculator for the whole test. Tests that loop over models reuse it, so each exchange
// has to be finished before the next model is set.
class FamilyTest : public ::testing::Test {
 protected:
  // Feeds the whole packet before reading anything back. An empty result means that the calculator
  // stayed silent.
  Bytes Exchange(const Bytes& packet) {
    for (uint8_t b : packet) calc.ByteFromPc(b);
    Bytes reply;
    while (calc.HasByteForPc()) reply.push_back(calc.TakeByteForPc());
    return reply;
  }

  sim::VirtualTi92 calc;
};

// The models that answer packets sent with machine id 0x08; the TI-92 is left out because it
// ignores them.
const Model kNewer[] = {Model::kTi92Plus, Model::kVoyage200, Model::kTi89, Model::kTi89Titanium};

// Probes each model with both PC ids. The TI-92 answers only 0x09, while the others answer either
// with the same id of their own. That id is shared in pairs: 0x88 for the TI-92 Plus and Voyage
// 200, 0x98 for both TI-89s.
TEST_F(FamilyTest, EachModelAnswersTheProbeWithItsOwnId) {
  struct Row {
    Model model;
    Bytes toNewerRdy, toTi92Rdy;
  } rows[] = {{Model::kTi92, {}, {0x89, 0x56, 0, 0}},
              {Model::kTi92Plus, {0x88, 0x56, 0, 0}, {0x88, 0x56, 0, 0}},
              {Model::kVoyage200, {0x88, 0x56, 0, 0}, {0x88, 0x56, 0, 0}},
              {Model::kTi89, {0x98, 0x56, 0, 0}, {0x98, 0x56, 0, 0}},
              {Model::kTi89Titanium, {0x98, 0x56, 0, 0}, {0x98, 0x56, 0, 0}}};
  for (const Row& r : rows) {
    calc.SetModel(r.model);
    EXPECT_EQ(Exchange(Short(0x08, 0x68)), r.toNewerRdy) << ti92::FactsOf(r.model).name;
    EXPECT_EQ(Exchange(Short(0x09, 0x68)), r.toTi92Rdy) << ti92::FactsOf(r.model).name;
  }
}

TEST_F(FamilyTest, VerAnswersWithTheModelsCodeInByte13) {
  for (Model model : kNewer) {
    calc.SetModel(model);
    const ti92::ModelFacts& m = ti92::FactsOf(model);
    const uint8_t id = m.calculatorId;
    EXPECT_EQ(Exchange(Short(0x08, 0x2D)), Short(id, 0x56)) << m.name;
    // Sixteen bytes, the same for each model except the one at index 13, counted from 0.
    const Bytes version = {0x02, 0x09, 0x02, 0x01, 0x00, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, m.versionCode, 0, 0};
    EXPECT_EQ(Exchange(Short(0x08, 0x09)), Cat({Short(id, 0x56), Packet(id, 0x15, version)})) << m.name;
    // The PC's ACK of the DATA closes the exchange without an answer; the probe after it shows
    // that no state is left over.
    EXPECT_EQ(Exchange(Short(0x08, 0x56)), Bytes{}) << m.name;
    EXPECT_EQ(Exchange(Short(0x08, 0x68)), Short(id, 0x56)) << "ready again: " << m.name;
  }
  calc.SetModel(Model::kTi92);
  EXPECT_EQ(Exchange(Short(0x09, 0x2D)), Bytes{}) << "the TI-92 has no VER";
}

// REQ of the folder list (size 0x1F000000) or of one folder's (0x1B000000).
Bytes ListRequest(uint8_t which, const std::string& folder) {
  // The first four bytes are the size field, low byte first, so putting the selector last makes it
  // the top byte: 0x1F gives 0x1F000000. The folder list is asked for with an empty name.
  Bytes data = {0, 0, 0, which, 0x1A, static_cast<uint8_t>(folder.size())};
  data.insert(data.end(), folder.begin(), folder.end());
  return Packet(0x08, 0xA2, data);
}

TEST_F(FamilyTest, TheListComesInTwoStepsFoldersThenEachFolder) {
  struct Row {
    Model model;
    size_t extra;
  } rows[] = {{Model::kTi89, 0}, {Model::kTi92Plus, 0}, {Model::kVoyage200, 8}};
  for (const Row& r : rows) {
    calc.SetModel(r.model);
    // Stored with work ahead of main and its two variables apart, so the expected lists show that
    // main comes first and that variables are grouped by folder.
    calc.memory() = {{"work", "b", 0x0B, {1, 2}}, {"main", "a", 0x12, {1, 2, 3}}, {"work", "c", 0x00, {4}}};
    // The application appears in main's own list with its type 0x24 and size 5, but the folder
    // list still gives main a count of 1: only variables are counted there.
    calc.flashApps() = {{"tetris", 0x98, 0x24, Bytes(5, 1)}};
    const uint8_t id = ti92::FactsOf(r.model).calculatorId;
    const char* name = ti92::FactsOf(r.model).name;
    struct Step {
      uint8_t which;
      const char* folder;
      Bytes entries;
    } steps[] = {
        {0x1F, "", Cat({Entry("main", 0x1F, 1, r.extra), Entry("work", 0x1F, 2, r.extra)})},
        {0x1B, "main", Cat({Entry("main", 0x1F, 0, r.extra), Entry("a", 0x12, 3, r.extra), Entry("tetris", 0x24, 5, r.extra)})},
        {0x1B, "work", Cat({Entry("work", 0x1F, 0, r.extra), Entry("b", 0x0B, 2, r.extra), Entry("c", 0x00, 1, r.extra)})},
    };
    for (const Step& s : steps) {
      // Four zero bytes precede the entries. A folder's own list opens with an entry for the
      // folder itself, of size 0.
      const Bytes data = Cat({{0, 0, 0, 0}, s.entries});
      // One byte is enough here: the longest list is main's on the Voyage 200, 4 + 3 * 22 = 70
      // bytes.
      const auto size = static_cast<uint8_t>(data.size());
      // The answer first announces the size of the list in a VAR of type 0x1A with an empty name;
      // the list itself waits for the PC's CTS.
      EXPECT_EQ(Exchange(ListRequest(s.which, s.folder)),
                Cat({Short(id, 0x56), Packet(id, 0x06, {size, 0, 0, 0, 0x1A, 0})})) << name << s.folder;
      EXPECT_EQ(Exchange(Short(0x08, 0x56)), Bytes{}) << name;
      EXPECT_EQ(Exchange(Short(0x08, 0x09)), Cat({Short(id, 0x56), Packet(id, 0x15, data)})) << name << s.folder;
      // The ACK of the DATA brings the EOT, and the ACK of the EOT brings nothing, which leaves
      // the calculator ready for the next request.
      EXPECT_EQ(Exchange(Short(0x08, 0x56)), Short(id, 0x92)) << name;
      EXPECT_EQ(Exchange(Short(0x08, 0x56)), Bytes{}) << name;
    }
  }
}

TEST_F(FamilyTest, TheNewerModelsHaveNoMemoryImage) {
  calc.SetModel(Model::kTi89);
  const std::string name = "main\\backup";
  Bytes data = {0, 0, 0, 0, 0x1D, static_cast<uint8_t>(name.size())};
  data.insert(data.end(), name.begin(), name.end());
  // The refusal is an ACK whose last byte is 1 instead of 0, with no VAR after it.
  EXPECT_EQ(Exchange(Packet(0x08, 0xA2, data)), (Bytes{0x98, 0x56, 0x00, 0x01}));
}

TEST_F(FamilyTest, TheTi89ShowsTheTopLeft160By100OfItsScreen) {
  calc.SetModel(Model::kTi89);
  const Bytes reply = Exchange(Short(0x08, 0x6D));
  // The ACK, the DATA header, 30 bytes for each of 128 rows, and the checksum. It must be an
  // ASSERT, since the lines below index into the reply.
  ASSERT_EQ(reply.size(), 4u + 4u + 3840u + 2u);
  EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 8), (Bytes{0x98, 0x56, 0, 0, 0x98, 0x15, 0x00, 0x0F}));
  // Skips the 8 bytes ahead of the pixels; the highest bit of a byte is its leftmost pixel. For
  // (159, 99) that is byte 99 * 30 + 19 = 2989 and mask 0x01.
  auto dark = [&](int x, int y) { return (reply[8 + static_cast<size_t>(y * 30 + x / 8)] & (0x80 >> (x % 8))) != 0; };
  EXPECT_TRUE(dark(0, 0));
  EXPECT_TRUE(dark(159, 99));
  EXPECT_TRUE(dark(159, 50));
  // The first column to the right of the visible area; the next check takes the first row below
  // it.
  EXPECT_FALSE(dark(160, 0));
  EXPECT_FALSE(dark(0, 100));
  EXPECT_FALSE(dark(239, 127));
}

TEST_F(FamilyTest, AFlashApplicationComesIn64KBlocksWithCntBetween) {
  calc.SetModel(Model::kTi92Plus);
  // 300 bytes more than one full block, so the transfer needs a second, short one.
  Bytes app(65536 + 300);
  for (size_t i = 0; i < app.size(); ++i) app[i] = static_cast<uint8_t>(i * 13);
  // The size comes first, low byte first: 65836 is 0x0001012C, sent as 2C 01 01 00. The type 0x24,
  // the name length 6, the name and a zero follow.
  const Bytes rts = Packet(0x08, 0xC9, {0x2C, 0x01, 0x01, 0x00, 0x24, 6, 'g', 'e', 'o', 'm', 'e', 't', 0x00});
  const Bytes ack = Short(0x88, 0x56), cts = Short(0x88, 0x09);
  EXPECT_EQ(Exchange(rts), Cat({ack, cts}));
  EXPECT_EQ(Exchange(Short(0x08, 0x56)), Bytes{});
  Bytes first = Packet(0x08, 0x15, Bytes(app.begin(), app.begin() + 65536));
  EXPECT_EQ(first[2], 0);  // 65536 in a 16-bit length: 0
  EXPECT_EQ(first[3], 0);
  // The length bytes say 0, yet the calculator has to take all 65536 bytes and the checksum before
  // it sends this single ACK.
  EXPECT_EQ(Exchange(first), ack);
  // Between blocks the PC asks to go on, and gets the same ACK and CTS as after the announcement.
  EXPECT_EQ(Exchange(Short(0x08, 0x78)), Cat({ack, cts}));
  EXPECT_EQ(Exchange(Short(0x08, 0x56)), Bytes{});
  EXPECT_EQ(Exchange(Packet(0x08, 0x15, Bytes(app.begin() + 65536, app.end()))), ack);
  EXPECT_EQ(Exchange(Short(0x08, 0x92)), ack);
  ASSERT_EQ(calc.flashApps().size(), 1u);
  // The announcement carries no machine id; the stored file has the calculator's own, 0x88.
  EXPECT_EQ(calc.flashApps()[0], (ti92::FlashFile{"geomet", 0x88, 0x24, app}));
  EXPECT_EQ(Exchange(Short(0x08, 0x68)), ack) << "ready again";
}

TEST(FamilyFiles, EachModelKeepsItsVariablesAndApplicationsInItsOwnFiles) {
  const testing_support::TempDirectory temp(testing_support::TempDirectory::Use::kAside);
  const std::string dir = temp.path().string();
  sim::VirtualTi92 calc;
  calc.SetModel(Model::kVoyage200);
  calc.memory() = {{"main", "a", 0x21, {1, 2}}, {"work", "b", 0x12, {3}}};
  // Larger than 64K, so that saving and loading are tried beyond the size of one transfer block.
  calc.flashApps() = {{"geo", 0x88, 0x24, Bytes(70000, 9)}};
  calc.SaveToDirectory(dir);
  // A variable in main is saved under its bare name, one in another folder with the folder in
  // front. The last letter of the extension follows the type: here Z for 0x21, P for 0x12 and K
  // for the application.
  for (const char* file : {"a.V2Z", "work.b.V2P", "geo.V2K"})
    EXPECT_TRUE(std::filesystem::exists(temp.path() / file)) << file;
  sim::Variable read;
  ASSERT_TRUE(sim::ReadVariableFile(dir + "/a.V2Z", read));
  EXPECT_EQ(read, calc.memory()[0]);
  sim::VirtualTi92 other;
  other.SetModel(Model::kTi89);
  other.LoadFromDirectory(dir);
  EXPECT_EQ(other.memory(), calc.memory());
  EXPECT_EQ(other.flashApps(), calc.flashApps());
  // No model is set: a new calculator is a TI-92.
  sim::VirtualTi92 ti92;
  ti92.LoadFromDirectory(dir);
  EXPECT_EQ(ti92.memory(), calc.memory()) << "every signature is read";
  EXPECT_TRUE(ti92.flashApps().empty()) << "a TI-92 holds no Flash application";
}

// The port's label names the model the calculator is (the TI-92's label
// as it always was), and follows it when the model changes.
TEST(FamilyPorts, ThePortLabelNamesTheModel) {
  platform::PortRoutes routes;  // first, so that it outlives the ports routed in it
  sim::VirtualTi92 calc;
  sim::SimulatedPorts ports(calc);
  ports.RouteAll();
  const struct {
    Model model;
    const char* com1;
    const char* lpt1;
  } rows[] = {{Model::kTi92, "COM1 (virtual TI-92)", "LPT1 (virtual TI-92)"},
              {Model::kTi92Plus, "COM1 (virtual TI-92 Plus)", "LPT1 (virtual TI-92 Plus)"},
              {Model::kVoyage200, "COM1 (virtual Voyage 200)", "LPT1 (virtual Voyage 200)"},
              {Model::kTi89, "COM1 (virtual TI-89)", "LPT1 (virtual TI-89)"},
              {Model::kTi89Titanium, "COM1 (virtual TI-89 Titanium)", "LPT1 (virtual TI-89 Titanium)"}};
  for (const auto& row : rows) {
    // The ports were routed once, before the loop, so the label must be made from the model at
    // each call.
    calc.SetModel(row.model);
    EXPECT_EQ(tilink::PortLabel(1), row.com1);
    EXPECT_EQ(tilink::PortLabel(5), row.lpt1);
  }
}

}  // namespace
