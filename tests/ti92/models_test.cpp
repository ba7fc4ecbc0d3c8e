/*
 * Checks the model table and the lookups built on it against expected values written out by hand.
 * Some tests go from a model to its facts and file extensions; others go back from an option, an
 * id, a version code, a signature or a file name to a model, where std::nullopt means no match.
 * Several models share ids, so a reverse lookup may have to settle on one of a pair. The rest
 * cover the visible part of the screen memory and the letters of type bytes. The tests share no
 * state.
 */
#include "ti92/models.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "ti92/type_letter.h"

using namespace ti92;

namespace {

// strlen leaves out the terminating zero, so a signature of eight characters becomes exactly eight
// bytes.
std::vector<uint8_t> Bytes(const char* text) { return std::vector<uint8_t>(text, text + std::strlen(text)); }

TEST(Models, EachRowHoldsItsModelsFacts) {
  struct Row {
    Model model;
    const char* name;
    uint8_t pcId, calculatorId, versionCode;
    const char* signature;
    const char* variableFile;  // prog1 of type 0x12
    uint16_t width, height;
    uint8_t listType;
  } rows[] = {
      {Model::kTi92, "TI-92", 0x09, 0x89, 0, "**TI92**", ".92P", 240, 128, 0x19},
      {Model::kTi92Plus, "TI-92 Plus", 0x08, 0x88, 1, "**TI92P*", ".9XP", 240, 128, 0x1A},
      {Model::kVoyage200, "Voyage 200", 0x08, 0x88, 8, "**TI92P*", ".V2P", 240, 128, 0x1A},
      {Model::kTi89, "TI-89", 0x08, 0x98, 3, "**TI89**", ".89P", 160, 100, 0x1A},
      {Model::kTi89Titanium, "TI-89 Titanium", 0x08, 0x98, 9, "**TI89**", ".89P", 160, 100, 0x1A},
  };
  // The loop below looks facts up by the models listed here, so it would not notice an extra row
  // in the table; the size check does.
  ASSERT_EQ(Models().size(), std::size(rows));
  for (const Row& r : rows) {
    const ModelFacts& m = FactsOf(r.model);
    EXPECT_EQ(m.model, r.model) << r.name;
    EXPECT_STREQ(m.name, r.name);
    EXPECT_EQ(m.pcId, r.pcId) << r.name;
    EXPECT_EQ(m.calculatorId, r.calculatorId) << r.name;
    EXPECT_EQ(m.versionCode, r.versionCode) << r.name;
    EXPECT_STREQ(m.signature, r.signature) << r.name;
    // Goes through two functions: type 0x12 gives the letter P, and P on the TI-92 Plus gives
    // .9XP. A wrong letter fails here just as a wrong extension does.
    EXPECT_EQ(VariableExtension(r.model, TypeLetter(r.model, 0x12)), r.variableFile) << r.name;
    EXPECT_EQ(m.screenWidth, r.width) << r.name;
    EXPECT_EQ(m.screenHeight, r.height) << r.name;
    EXPECT_EQ(m.listType, r.listType) << r.name;
    // These three facts split the TI-92 from the other four models, so they are worked out from
    // the model and need no columns.
    EXPECT_EQ(m.memoryImage, r.model == Model::kTi92) << r.name;
    EXPECT_EQ(m.flashApps, r.model != Model::kTi92) << r.name;
    EXPECT_EQ(m.listsInTwoSteps, r.model != Model::kTi92) << r.name;
  }
}

TEST(Models, FileKindsOfEachModel) {
  struct Row {
    Model model;
    const char* group;
    const char* app;
    const char* os;
  } rows[] = {{Model::kTi92Plus, ".9XG", ".9XK", ".9XU"},
              {Model::kVoyage200, ".V2G", ".V2K", ".V2U"},
              {Model::kTi89, ".89G", ".89K", ".89U"}};
  // Stands outside the loop because each row also expects an app and an OS extension, and the
  // TI-92 has flashApps false.
  EXPECT_EQ(GroupExtension(Model::kTi92), ".92G");
  for (const Row& r : rows) {
    EXPECT_EQ(GroupExtension(r.model), r.group);
    EXPECT_EQ(FlashAppExtension(r.model), r.app);
    EXPECT_EQ(OsExtension(r.model), r.os);
  }
}

TEST(Models, AreFoundByWhatTellsThemApart) {
  EXPECT_EQ(ModelOfOption("92"), Model::kTi92);
  EXPECT_EQ(ModelOfOption("92p"), Model::kTi92Plus);
  EXPECT_EQ(ModelOfOption("v200"), Model::kVoyage200);
  EXPECT_EQ(ModelOfOption("89"), Model::kTi89);
  EXPECT_EQ(ModelOfOption("89t"), Model::kTi89Titanium);
  // The match is exact: case counts (92P), and neither a piece of an option (9, v2) nor an option
  // with more text after it (89tx) is taken.
  for (const char* wrong : {"", "9", "92P", "v2", "89tx", "ti89"}) EXPECT_EQ(ModelOfOption(wrong), std::nullopt) << wrong;

  // 0x88 belongs to the TI-92 Plus and the Voyage 200, and 0x98 to both TI-89 models; the lookup
  // settles on the TI-92 Plus and the TI-89. Only the version code separates each pair. 0x09 is
  // the TI-92's pcId and must not match as a calculator id.
  EXPECT_EQ(ModelOfCalculatorId(0x89), Model::kTi92);
  EXPECT_EQ(ModelOfCalculatorId(0x88), Model::kTi92Plus);
  EXPECT_EQ(ModelOfCalculatorId(0x98), Model::kTi89);
  EXPECT_EQ(ModelOfCalculatorId(0x09), std::nullopt);
  EXPECT_EQ(ModelOfCalculatorId(0x00), std::nullopt);

  const std::pair<uint8_t, Model> codes[] = {
      {1, Model::kTi92Plus}, {3, Model::kTi89}, {8, Model::kVoyage200}, {9, Model::kTi89Titanium}};
  for (auto [code, model] : codes) EXPECT_EQ(ModelOfVersionCode(code), model) << int(code);
  // Code 0 stands in the TI-92's own table row, yet looking it up must give no model.
  for (int code : {0, 2, 4, 7, 10, 0xFF}) EXPECT_EQ(ModelOfVersionCode(static_cast<uint8_t>(code)), std::nullopt) << code;
}

TEST(ModelChoice, OptionsNamesAndTheByteOfQuillCfg) {
  struct Row {
    const char* option;
    std::optional<Model> model;
    const char* name;
    uint8_t byte;
  } rows[] = {{"auto", std::nullopt, "Automatic", 0},       {"92", Model::kTi92, "TI-92", 1},
              {"92p", Model::kTi92Plus, "TI-92 Plus", 2},     {"v200", Model::kVoyage200, "Voyage 200", 3},
              {"89", Model::kTi89, "TI-89", 4},               {"89t", Model::kTi89Titanium, "TI-89 Titanium", 5}};
  for (const Row& r : rows) {
    const ModelChoice choice{r.model};
    EXPECT_EQ(ModelChoiceOfOption(r.option), choice) << r.option;
    EXPECT_EQ(choice.automatic(), !r.model);
    EXPECT_STREQ(ChoiceName(choice), r.name);
    // This byte has a numbering of its own: the Voyage 200 is 3 here but 8 as a versionCode.
    // Checking both directions shows that a stored choice reads back unchanged.
    EXPECT_EQ(ConfigByteOf(choice), r.byte) << r.name;
    EXPECT_EQ(ModelChoiceOfConfigByte(r.byte), choice) << r.name;
  }
  for (const char* wrong : {"", "Auto", "automatic", "ti92"}) EXPECT_EQ(ModelChoiceOfOption(wrong), std::nullopt) << wrong;
  // An unknown byte falls back to automatic, whereas an unknown option gives nullopt and so stays
  // distinct from auto.
  for (const uint8_t byte : std::initializer_list<uint8_t>{6, 0x7F, 0xFF}) EXPECT_TRUE(ModelChoiceOfConfigByte(byte).automatic()) << int(byte);
}

TEST(Models, TheVersionAnswerNamesTheModelInByte13) {
  std::vector<uint8_t> answer = {0x02, 0x09, 0x02, 0x01, 0x00, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0, 3, 0, 0};
  EXPECT_EQ(ModelOfVersionAnswer(answer), Model::kTi89);
  answer[13] = 8;
  EXPECT_EQ(ModelOfVersionAnswer(answer), Model::kVoyage200);
  // Thirteen bytes end at index 12, so the model byte is just missing.
  answer.resize(13);
  EXPECT_EQ(ModelOfVersionAnswer(answer), std::nullopt);
}

TEST(Models, TheTi89ShowsTheTopLeftOfTheScreenMemory) {
  // 240 pixels at 8 to a byte make 30 bytes a row, and 128 rows make 3840.
  std::vector<uint8_t> lcd(3840);
  for (size_t i = 0; i < lcd.size(); ++i) lcd[i] = static_cast<uint8_t>(i % 30 + i / 30);  // column + row
  EXPECT_EQ(VisibleScreen(lcd, Model::kTi92), lcd);
  EXPECT_EQ(VisibleScreen(lcd, Model::kVoyage200), lcd);
  // 160 by 100 pixels take 20 bytes a row, so each row keeps the first 20 of its 30 bytes. Row 1,
  // column 0 must come from lcd[30], which holds 1; a copy that did not skip the hidden 10 bytes
  // would give lcd[20], which holds 20.
  const std::vector<uint8_t> shown = VisibleScreen(lcd, Model::kTi89);
  ASSERT_EQ(shown.size(), 20u * 100u);
  for (size_t row : {0, 1, 57, 99})
    for (size_t column : {0, 7, 19}) EXPECT_EQ(shown[row * 20 + column], column + row) << row << "," << column;
  // 45 bytes hold row 0 and the first 15 bytes of row 1. The missing five bytes of row 1 become 0,
  // and so does cut[40], whose source would be byte 60.
  const std::vector<uint8_t> cut = VisibleScreen(std::vector<uint8_t>(lcd.begin(), lcd.begin() + 45), Model::kTi89);
  EXPECT_EQ(std::vector<uint8_t>(cut.begin(), cut.begin() + 20), std::vector<uint8_t>(lcd.begin(), lcd.begin() + 20));
  EXPECT_EQ(std::vector<uint8_t>(cut.begin() + 20, cut.begin() + 40),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0}));
  EXPECT_EQ(cut[40], 0);
}

TEST(Models, SignaturesAndExtensionsOfFiles) {
  const std::pair<const char*, std::optional<Model>> signatures[] = {
      {"**TI92**", Model::kTi92}, {"**TI92P*", Model::kTi92Plus}, {"**V200**", Model::kVoyage200},
      {"**TI89**", Model::kTi89}, {"**TI83F*", std::nullopt},    {"**TI92*", std::nullopt},
      {"**TIFL**", std::nullopt}};
  for (auto [signature, model] : signatures) EXPECT_EQ(ModelOfSignature(Bytes(signature)), model) << signature;

  // The text after the last dot decides, in either case, and must be three characters long:
  // a.b.V2G passes, while 92P has no dot, .92 is too short and .89pp too long.
  const std::pair<const char*, std::optional<Model>> names[] = {
      {"prog1.92P", Model::kTi92}, {"prog1.9xp", Model::kTi92Plus}, {"a.b.V2G", Model::kVoyage200},
      {"x.89z", Model::kTi89},     {"prog1.92", std::nullopt},      {"prog1.TXT", std::nullopt},
      {"92P", std::nullopt},       {"x.89pp", std::nullopt}};
  for (auto [name, model] : names) EXPECT_EQ(ModelOfFileName(name), model) << name;
}

TEST(TypeLetter, TheNewerModelsNameMoreTypes) {
  struct Row {
    uint8_t type;
    char ti92, newer;
  } rows[] = {{0x12, 'P', 'P'}, {0x13, 'F', 'F'}, {0x0F, 'F', 'F'}, {0x0B, 'T', 'T'}, {0x0E, '#', 'A'},
              {0x1C, '#', 'Y'}, {0x21, '#', 'Z'}, {0x24, '#', 'K'}, {0x1F, '#', '#'}, {0xFF, '#', '#'}};
  for (const Row& r : rows) {
    EXPECT_EQ(TypeLetter(Model::kTi92, r.type), r.ti92) << int(r.type);
    // Without a model, TypeLetter answers as for the TI-92.
    EXPECT_EQ(TypeLetter(r.type), r.ti92) << int(r.type);
    for (Model m : {Model::kTi92Plus, Model::kVoyage200, Model::kTi89})
      EXPECT_EQ(TypeLetter(m, r.type), r.newer) << int(r.type);
  }
  // The order is part of the check: the newer list puts A between D and F, adds YZK after X, and
  // keeps # last.
  EXPECT_EQ(TypeLetters(), "ELMCTSDFIPX#");
  EXPECT_EQ(TypeLetters(Model::kTi89), "ELMCTSDAFIPXYZK#");
}

TEST(TypeExistsOn, OnlyTheTi92LacksTheNewerTypes) {
  for (uint8_t type : std::initializer_list<uint8_t>{0x18, 0x1C, 0x22, 0x23, 0x24, 0x25}) {
    EXPECT_FALSE(TypeExistsOn(Model::kTi92, type)) << int(type);
    EXPECT_TRUE(TypeExistsOn(Model::kTi89, type)) << int(type);
  }
  // Having a type is not the same as having a letter for it: 0x0E and 0x21 exist on the TI-92
  // although TypeLetter gives # for them there.
  for (uint8_t type : std::initializer_list<uint8_t>{0x00, 0x0B, 0x0E, 0x12, 0x13, 0x21}) {
    for (const ModelFacts& m : Models()) EXPECT_TRUE(TypeExistsOn(m.model, type)) << m.name << int(type);
  }
}

}  // namespace
