// The variable and group files of every model of the family: signatures
// written and read, extensions of received variables, and files of one
// model made another's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytes.h"
#include "group_file_image.h"
#include "transfer/group_file.h"
#include "transfer/group_members.h"
#include "transfer/received_name.h"
#include "transfer/variable_file.h"
#include "transfer/variable_file_retarget.h"

using namespace transfer;
using testing_support::Bytes;
using testing_support::Cat;
using testing_support::DataBlock;
using testing_support::Zeros;
using ti92::Model;

namespace {

// The list holds two pairs that share a written signature, TI-92 Plus with Voyage 200 and TI-89
// with TI-89 Titanium, so a test that loops over it cannot expect the exact model back from a
// file.
const Model kEveryModel[] = {Model::kTi92, Model::kTi92Plus, Model::kVoyage200, Model::kTi89,
                             Model::kTi89Titanium};

// main\prog1, a program of 300 bytes, as a receive writes it, after the signature.
std::vector<uint8_t> Prog1HeaderAfterSignature() {
  // These 74 bytes and the 8 of the signature make a header of 82, which is the block offset 0x52.
  // The size field 0x0184 is 388: 82 of header, 300 of contents and 6 that the block adds.
  return Cat({{0x01, 0x00}, Bytes("main"), Zeros(4), Bytes("Variable saves by BRENTOX               "),
              {0x01, 0x00}, {0x52, 0x00, 0x00, 0x00}, Bytes("prog1"), Zeros(3), {0x12, 0x00, 0x00, 0x00},
              {0x84, 0x01, 0x00, 0x00}, {0xA5, 0x5A}});
}


TEST(ModelFiles, EachModelsHeaderDiffersOnlyInItsSignature) {
  const std::pair<Model, const char*> rows[] = {{Model::kTi92, "**TI92**"},
                                                {Model::kTi92Plus, "**TI92P*"},
                                                {Model::kVoyage200, "**TI92P*"},
                                                {Model::kTi89, "**TI89**"},
                                                {Model::kTi89Titanium, "**TI89**"}};
  for (auto [model, signature] : rows) {
    auto bytes = BuildVariableFileHeader("main", "prog1", 0x12, 300, model);
    // The whole header is compared, so a length or offset that varied with the model would fail
    // here as well as a wrong signature.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), Cat({Bytes(signature), Prog1HeaderAfterSignature()}))
        << signature;
  }
}

TEST(ModelFiles, TheReaderTellsTheModelOfEverySignatureWithoutWarnings) {
  // Reading is not the mirror of writing: "**V200**" is understood although a Voyage 200 file is
  // written with "**TI92P*", and that shared signature reads back as the TI-92 Plus. An unknown
  // signature gives no model and, like the others, no warning.
  const std::pair<const char*, std::optional<Model>> rows[] = {
      {"**TI92**", Model::kTi92}, {"**TI92P*", Model::kTi92Plus}, {"**V200**", Model::kVoyage200},
      {"**TI89**", Model::kTi89}, {"**TI99**", std::nullopt}};
  for (auto [signature, model] : rows) {
    std::vector<std::string> warnings;
    // The header still announces 388 bytes while this file has 82 + 8 = 90. The block is taken as
    // it stands and the difference brings no warning.
    const std::vector<uint8_t> file = Cat({Bytes(signature), Prog1HeaderAfterSignature(), DataBlock({1, 2})});
    VariableFileContents read =
        ReadVariableFileImage(file, [&](std::string_view w) { warnings.emplace_back(w); });
    EXPECT_EQ(read.header.model, model) << signature;
    EXPECT_EQ(read.header.name, "prog1") << signature;
    EXPECT_EQ(read.header.type, 0x12) << signature;
    EXPECT_EQ(read.block, DataBlock({1, 2})) << signature;
    EXPECT_TRUE(warnings.empty()) << signature;
  }
}

TEST(ModelFiles, AReceivedVariableIsStoredAsItsModelsFile) {
  struct Row {
    Model model;
    uint8_t type;
    const char* fileName;
    const char* signature;
  } rows[] = {{Model::kTi92, 0x12, "prog1.92P", "**TI92**"},  {Model::kTi92, 0x21, "prog1.92#", "**TI92**"},
              {Model::kTi92Plus, 0x12, "prog1.9XP", "**TI92P*"}, {Model::kTi92Plus, 0x21, "prog1.9XZ", "**TI92P*"},
              {Model::kVoyage200, 0x0E, "prog1.V2A", "**TI92P*"}, {Model::kTi89, 0x1C, "prog1.89Y", "**TI89**"},
              {Model::kTi89Titanium, 0x13, "prog1.89F", "**TI89**"}};
  for (const Row& r : rows) {
    // The model chosen here travels on in the names, and the image below takes its signature from
    // there, not from a further argument.
    const ReceivedName names = MakeVariableFileName("main\\prog1", r.type, r.model);
    EXPECT_EQ(names.fileName, r.fileName);
    EXPECT_EQ(names.model, r.model) << r.fileName;
    const std::vector<uint8_t> data = DataBlock({7});
    // The 1 is the length of the contents; the block passed with it is 7 bytes long, 6 more.
    const std::vector<uint8_t> image = ReceivedVariableFileImage(names, r.type, 1, data);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 8), r.signature) << r.fileName;
    EXPECT_EQ(image, VariableFileImage("main", "prog1", r.type, data, r.model)) << r.fileName;
  }
  // Without a model the name is the TI-92's, so callers that pass none keep getting its
  // extensions.
  EXPECT_EQ(MakeVariableFileName("main\\prog1", 0x12).fileName, "prog1.92P");
}

TEST(ModelFiles, AGroupFileOfEachModelHoldsTheSameTableAndBlocks) {
  const std::vector<GroupMember> members = {{"main", "a", 0x12, DataBlock({1, 2, 3})},
                                            {"work", "b", 0x21, DataBlock({4})}};
  // Built without a model, this is the yardstick for the loop: apart from the signature, each
  // model's file must match it.
  const auto ti92 = BuildGroupFile(members);
  ASSERT_TRUE(ti92);
  for (Model model : kEveryModel) {
    const auto group = BuildGroupFile(members, model);
    ASSERT_TRUE(group);
    const std::string name = ti92::FactsOf(model).name;
    EXPECT_EQ(std::string(group->begin(), group->begin() + 8), ti92::FactsOf(model).signature) << name;
    // Given both ends, std::equal also fails on a difference in length, so a longer or shorter
    // file cannot pass on a matching start.
    EXPECT_TRUE(std::equal(group->begin() + 8, group->end(), ti92->begin() + 8, ti92->end())) << name;
    MemorySource source(*group);
    const GroupTable table = ReadGroupFileHeader(source, [](std::string_view) {});
    ASSERT_TRUE(table.model) << name;
    // Signatures are compared and not models, because a Titanium file says "**TI89**" and nothing
    // in it tells the two apart.
    EXPECT_STREQ(ti92::FactsOf(*table.model).signature, ti92::FactsOf(model).signature) << name;
    EXPECT_EQ(table.variableCount, 2u) << name;
    std::vector<std::string> warnings;
    // Reading the members back checks folder, name, type and block together, which the count of 2
    // above does not.
    EXPECT_EQ(ReadGroupMembers(*group, [&](std::string_view w) { warnings.emplace_back(w); }), members) << name;
    EXPECT_TRUE(warnings.empty()) << name;
  }
}

TEST(RetargetFile, ChangesTheSignatureAndNoOtherByte) {
  // Type 0x12 is one that no model here lacks, so the empty warnings hold for the whole list. The
  // TI-92 Plus as the source also covers the targets for which nothing changes: itself and the
  // Voyage 200, which shares its signature.
  const std::vector<uint8_t> prog1 = VariableFileImage("main", "prog1", 0x12, DataBlock({9, 8, 7}), Model::kTi92Plus);
  for (Model to : kEveryModel) {
    std::vector<std::string> warnings;
    const std::vector<uint8_t> out = RetargetFile(prog1, to, [&](std::string_view w) { warnings.emplace_back(w); });
    EXPECT_EQ(out, VariableFileImage("main", "prog1", 0x12, DataBlock({9, 8, 7}), to)) << ti92::FactsOf(to).name;
    EXPECT_TRUE(warnings.empty()) << ti92::FactsOf(to).name;
  }
}

TEST(RetargetFile, WarnsOfEachVariableWhoseTypeTheReceivingModelLacks) {
  using testing_support::GroupItem;
  // GroupFileImage writes the TI-92's signature, so the first row below retargets a file to the
  // model it already names and still expects warnings. WarnOfMissingTypes, tested further down, is
  // silent in that case. The folder and prog1 must bring no warning for any target.
  const std::vector<uint8_t> group = testing_support::GroupFileImage(
      {GroupItem::Folder("main"), {"zip1", 0x1C, {1}}, {"prog1", 0x12, {2}}, {"ids", 0x22, {3}}});
  struct Row {
    Model to;
    std::vector<std::string> warnings;
  } rows[] = {{Model::kTi92,
               {"zip1: the TI-92 has no variables of type 0x1C", "ids: the TI-92 has no variables of type 0x22"}},
              {Model::kTi89, {}},
              {Model::kVoyage200, {}}};
  for (const Row& r : rows) {
    std::vector<std::string> warnings;
    const std::vector<uint8_t> out = RetargetFile(group, r.to, [&](std::string_view w) { warnings.emplace_back(w); });
    // Comparing the whole list also fixes the order, that of the table: zip1 before ids.
    EXPECT_EQ(warnings, r.warnings) << ti92::FactsOf(r.to).name;
    EXPECT_EQ(std::string(out.begin(), out.begin() + 8), ti92::FactsOf(r.to).signature);
    // A warning does not hold the change back: the file comes out whole, with the variables the
    // receiver lacks still in it.
    EXPECT_TRUE(std::equal(out.begin() + 8, out.end(), group.begin() + 8, group.end()));
  }
}

TEST(WarnOfMissingTypes, OnlyForAFileOfAnotherModelAndATypeTheReceiverLacks) {
  struct Row {
    Model fileOf;
    uint8_t type;
    Model to;
    std::vector<std::string> warnings;
    const char* name = "x";  // the calculator's bytes; the warning says them in UTF-8
  } rows[] = {{Model::kTi89, 0x1C, Model::kTi92, {"x: the TI-92 has no variables of type 0x1C"}},
              {Model::kTi89, 0x1C, Model::kTi92, {"\u00E9t\u00E9: the TI-92 has no variables of type 0x1C"}, "\xE9t\xE9"},
              {Model::kTi92Plus, 0x24, Model::kTi92, {"x: the TI-92 has no variables of type 0x24"}},
              {Model::kTi89, 0x12, Model::kTi92, {}},
              {Model::kTi92, 0x1C, Model::kTi92, {}},  // the TI-92's own file: as it always was
              {Model::kTi92, 0x1C, Model::kTi89, {}},
              {Model::kTi89, 0x1C, Model::kVoyage200, {}}};
  for (const Row& r : rows) {
    // Each row goes through both overloads, one fed a variable file's header and one a group
    // file's table, and they must give the same words.
    std::vector<std::string> single, group;
    // The file is written and read back first, so the model compared with the receiver is the one
    // found in the signature, not the one in the row.
    const std::vector<uint8_t> file = VariableFileImage("main", r.name, r.type, DataBlock({1}), r.fileOf);
    const VariableFileContents read = ReadVariableFileImage(file, [](std::string_view) {});
    WarnOfMissingTypes(r.to, read.header, [&](std::string_view w) { single.emplace_back(w); });
    EXPECT_EQ(single, r.warnings) << int(r.type);
    // The name goes in as the calculator's single bytes, E9 for each accented letter, and must
    // come out of the table's warning as UTF-8, just as from the single file.
    const auto image = BuildGroupFile({{"main", r.name, r.type, DataBlock({1})}}, r.fileOf);
    MemorySource source(*image);
    WarnOfMissingTypes(r.to, ReadGroupFileHeader(source, [](std::string_view) {}),
                       [&](std::string_view w) { group.emplace_back(w); });
    EXPECT_EQ(group, r.warnings) << int(r.type);
  }
}

TEST(RetargetFile, AFileShorterThanItsTableIsAShortRead) {
  // A group file's entry count sits at bytes 58 and 59 and a variable file's header takes 82
  // bytes, so 40 bytes end too early for either. The check accepts an exception of whatever type.
  const std::vector<uint8_t> cut(40, 0);
  EXPECT_ANY_THROW(RetargetFile(cut, Model::kTi92, [](std::string_view) {}));
}

}  // namespace
