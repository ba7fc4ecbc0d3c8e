// Every function on every model of the family and every cable: the virtual
// calculator of the model on the two-wire cable (serial and parallel), the
// Graph Link and the emulated USB cable, driven as the full screen drives it. The files the
// functions write are read back by the readers, which must name the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "calculator_on_cable.h"
#include "kit/status_row.h"
#include "screens/backup_screens.h"
#include "screens/family_transfers.h"
#include "screens/receives.h"
#include "screens/screen_capture.h"
#include "screens/sends.h"
#include "screens/text_sends.h"
#include "support/console_fixture.h"
#include "support/files.h"
#include "support/raw_packets.h"
#include "support/recording_report.h"
#include "support/temp_directory.h"
#include "text/text_variable.h"
#include "ti92/backup_file.h"
#include "ti92/type_letter.h"
#include "transfer/calculator_requests.h"
#include "transfer/family_requests.h"
#include "transfer/group_members.h"
#include "transfer/recorded_transfer.h"
#include "transfer/send_grouped_file.h"
#include "transfer/variable_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ti92::Model;
using Param = std::tuple<int, Model>;
using testing_support::Cat;

Bytes Block(const Bytes& contents) {
  uint16_t sum = 0;
  for (uint8_t b : contents) sum = static_cast<uint16_t>(sum + b);
  return Cat({{0, 0, 0, 0}, contents, {static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8)}});
}

// One record of a grouped file.
Bytes Record(const Bytes& bytes) {
  return Cat({{static_cast<uint8_t>(bytes.size()), static_cast<uint8_t>(bytes.size() >> 8)}, bytes});
}

// What a receive of these variables from a calculator of `id` records.
Bytes RecordingFrom(uint8_t id, const std::vector<sim::Variable>& vars) {
  auto from = [id](Bytes packet) {
    packet[0] = id;
    return packet;
  };
  Bytes out;
  for (const sim::Variable& v : vars) {
    const Bytes var = testing_support::RawVar(v.folder + "\\" + v.name, v.type, static_cast<uint32_t>(v.contents.size()));
    out = Cat({out, Record(from(var)), Record({}),
               Record(Cat({from(testing_support::RawAck()), from(testing_support::RawData(v.contents))}))});
  }
  return Cat({out, Record(from(testing_support::RawEot()))});
}

class FamilyMatrixTest : public testing_support::ConsoleTest, public ::testing::WithParamInterface<Param> {
 protected:
  void SetUp() override {
    if (port == testing_support::kUsbPort && !testing_support::UsbTestbed::InMockEnvironment())
      GTEST_SKIP() << "needs umockdev-wrapper";
    cable.emplace(port, terminal);
    calc().SetModel(model);
    calc().memory() = kMemory;
    link().calculator = model;
    link().choice = {model};
  }

  tilink::Link& link() { return cable->link(); }
  sim::VirtualTi92& calc() { return cable->calc(); }

  template <typename Send>
  void SendFile(Send send, const std::string& name) {
    platform::ByteFile file;
    file.OpenForReading(name);
    send(link(), file);
    file.Close();
  }

  // The machine id of every packet the PC sends in a variable's exchange;
  // its RDY carries the TI-92's 0x09 there.
  uint8_t PcId(uint8_t command) const {
    if (model != Model::kTi92) return 0x08;
    return command == ti92::kCmdRdy ? 0x09 : 0x89;
  }
  void ExpectEveryPacketFromThePcCarriesItsId(const char* what) {
    for (const Bytes& packet : calc().packetsFromPc())
      ASSERT_EQ(packet[0], PcId(packet[1])) << what << ": the PC's packets carry the model's id";
  }

  // A calculator that has seen nothing yet.
  void EmptyCalculator() {
    calc().memory().clear();
    calc().ForgetTraffic();
  }

  std::string VariableFile(const std::string& name, uint8_t type, Model of) const {
    return name + ti92::VariableExtension(of, ti92::TypeLetter(of, type));
  }

  const std::vector<sim::Variable> kMemory = {{"main", "prog1", 0x12, {1, 2, 3, 4}},
                                              {"work", "t", 0x0B, {0, 1, 0x20, 'h', 'i', 0, 0xE0}},
                                              {"main", "zz", 0x00, Bytes(300, 7)}};
  const int port = std::get<0>(GetParam());
  const Model model = std::get<1>(GetParam());
  const ti92::ModelFacts& facts = ti92::FactsOf(model);
  testing_support::TempDirectory dir;
  std::optional<testing_support::CalculatorOnCable> cable;
};

TEST_P(FamilyMatrixTest, TheProbeFindsTheModel) {
  // The TI-92 leaves the probe's first RDY unanswered: nobody presses a key
  // while the probe waits for it.
  cable->PressKeyWhenIdle(platform::MakeKeyCode(platform::scan::kEsc, 0x1B), 100'000'000);
  link().calculator = Model::kTi92;
  link().choice = {std::nullopt};
  ASSERT_TRUE(transfer::ChooseModel(link()));
  EXPECT_EQ(link().calculator, model);
}

// A variable file of the model, and one of another model (a TI-92 Plus file
// to the TI-92, a TI-92 file to the others), goes to the calculator and
// comes back as the model's file, the variable's bytes unchanged.
TEST_P(FamilyMatrixTest, AVariableGoesAndComesBackInTheModelsFile) {
  const Model other = model == Model::kTi92 ? Model::kTi92Plus : Model::kTi92;
  const Bytes block = Block({5, 6, 7});
  for (const Model from : {model, other}) {
    EmptyCalculator();
    testing_support::WriteBytes(VariableFile("prog2", 0x12, from),
                                transfer::VariableFileImage("main", "prog2", 0x12, block, from));
    SendFile(screens::SendVariableFile, VariableFile("prog2", 0x12, from));
    ExpectEveryPacketFromThePcCarriesItsId("the send");
    ASSERT_EQ(calc().memory(), (std::vector<sim::Variable>{{"main", "prog2", 0x12, {5, 6, 7}}}))
        << "a file of the " << ti92::FactsOf(from).name;
    calc().ForgetTraffic();
    calc().QueueSend(calc().memory());
    screens::ReceiveToIndividualFiles(link());
    ExpectEveryPacketFromThePcCarriesItsId("the receive");
    const Bytes back = testing_support::ReadBytes(VariableFile("prog2", 0x12, model));
    EXPECT_EQ(back, transfer::VariableFileImage("main", "prog2", 0x12, block, model));
    const transfer::VariableFileContents read = transfer::ReadVariableFileImage(back, [](std::string_view) {});
    EXPECT_EQ(read.header.model, ti92::ModelOfSignature(std::span(back).first(8)));
    EXPECT_EQ(std::string(back.begin(), back.begin() + 8), facts.signature);
  }
}

// A group file of the model goes variable by variable; the calculator sends
// them back to a grouped file, which plays back to an empty calculator.
TEST_P(FamilyMatrixTest, AGroupGoesComesBackGroupedAndPlaysBack) {
  EmptyCalculator();
  const std::vector<transfer::GroupMember> members = {{"main", "a", 0x12, Block({1, 1})},
                                                      {"work", "b", 0x0B, Block({2, 2})}};
  const std::vector<sim::Variable> stored = {{"main", "a", 0x12, {1, 1}}, {"work", "b", 0x0B, {2, 2}}};
  testing_support::WriteBytes("g" + ti92::GroupExtension(model), *transfer::BuildGroupFile(members, model));
  SendFile(screens::SendGroupFile, "g" + ti92::GroupExtension(model));
  ASSERT_EQ(calc().memory(), stored);

  calc().ForgetTraffic();
  calc().QueueSend(stored);
  terminal.PushText("rec\r");
  screens::ReceiveToGroupedFile(link());
  ExpectEveryPacketFromThePcCarriesItsId("the grouped receive");
  const transfer::RecordedTransfer recorded = transfer::ReadRecordedTransfer(testing_support::ReadBytes("rec.92_"));
  ASSERT_EQ(recorded.variables.size(), 2u);
  EXPECT_EQ(recorded.variables[1].var.fullName, "work\\b");
  EXPECT_EQ(recorded.variables[1].data, Cat({Block({2, 2})}));

  EmptyCalculator();
  SendFile(screens::SendGroupedFile, "rec.92_");
  ExpectEveryPacketFromThePcCarriesItsId("the playback");
  EXPECT_EQ(calc().memory(), stored);
}

// A grouped file recorded from a TI-92 plays to every model with the link's
// ids; to a TI-92 it goes byte for byte as recorded.
TEST_P(FamilyMatrixTest, ATi92RecordingPlaysWithTheModelsIds) {
  EmptyCalculator();
  const std::vector<sim::Variable> vars = {{"main", "p", 0x12, {1, 2}}, {"work", "big", 0x0B, Bytes(3000, 9)}};
  const Bytes recording = RecordingFrom(0x89, vars);
  testing_support::WriteBytes("old.92_", recording);
  SendFile(screens::SendGroupedFile, "old.92_");
  ExpectEveryPacketFromThePcCarriesItsId("the playback");
  EXPECT_EQ(calc().memory(), vars);
  if (model != Model::kTi92) return;
  Bytes records;
  for (size_t at = 0; at < recording.size(); at += 2 + (recording[at] | recording[at + 1] << 8))
    records.insert(records.end(), recording.begin() + static_cast<long>(at) + 2,
                   recording.begin() + static_cast<long>(at) + 2 + (recording[at] | recording[at + 1] << 8));
  Bytes sent;
  for (const Bytes& packet : calc().packetsFromPc()) sent.insert(sent.end(), packet.begin(), packet.end());
  EXPECT_EQ(sent, records);
}

// A refused variable of a playback is acknowledged with the link's id too.
TEST_P(FamilyMatrixTest, APlaybackRefusalIsAcknowledgedWithTheModelsId) {
  EmptyCalculator();
  calc().RefuseNextVariables(1, {0x02});
  testing_support::WriteBytes("r.92_", RecordingFrom(0x89, {{"main", "a", 0, {1}}, {"main", "b", 0, {2}}}));
  SendFile(screens::SendGroupedFile, "r.92_");
  ExpectEveryPacketFromThePcCarriesItsId("the playback");
  EXPECT_EQ(calc().memory(), (std::vector<sim::Variable>{{"main", "b", 0, {2}}}));
}

// A recording of a TI-89 holding a type the TI-92 lacks: said as a warning
// on the TI-92, and played all the same; the other models have the type.
TEST_P(FamilyMatrixTest, ARecordingOfAnotherModelWarnsOfATypeTheModelLacks) {
  EmptyCalculator();
  const std::vector<sim::Variable> vars = {{"main", "zip1", 0x1C, {4, 4}}};
  testing_support::WriteBytes("z.92_", RecordingFrom(0x98, vars));
  platform::ByteFile file;
  file.OpenForReading("z.92_");
  testing_support::RecordingReport report;
  transfer::SendGroupedFile(link(), file, report);
  const std::string warning = "warning main\\zip1: the TI-92 has no variables of type 0x1C";
  const bool warned = std::find(report.events.begin(), report.events.end(), warning) != report.events.end();
  EXPECT_EQ(warned, model == Model::kTi92);
  EXPECT_EQ(calc().memory(), vars);
}

// A PC text goes as a TEXT variable (the newer models take it in a folder
// too) and comes back in the model's text file, the same text.
TEST_P(FamilyMatrixTest, ATextGoesAndComesBack) {
  struct Row {
    std::string typed, folder;
  } rows[] = {{"notes", "main"}, {"work\\notes", "work"}};
  const std::string text = "first line\nsecond: caf\u00e9\n";
  testing_support::WriteFile("notes.txt", text);
  for (const Row& r : rows) {
    if (model == Model::kTi92 && r.folder != "main") continue;
    EmptyCalculator();
    terminal.PushText(r.typed + "\r");
    SendFile(screens::SendTextFile, "notes.txt");
    ExpectEveryPacketFromThePcCarriesItsId("the text send");
    const sim::Variable* sent = calc().Find(r.folder, "notes");
    ASSERT_NE(sent, nullptr) << r.typed;
    EXPECT_EQ(sent->type, 0x0B);
    EXPECT_EQ(text::PcTextOfTextVariable(sent->contents), text);

    const std::string file = VariableFile("notes", 0x0B, model);
    std::remove(file.c_str());
    calc().QueueSend({*sent});
    screens::ReceiveToIndividualFiles(link());
    const transfer::VariableFileContents read =
        transfer::ReadVariableFileImage(testing_support::ReadBytes(file), [](std::string_view) {});
    EXPECT_EQ(read.header.folder, r.folder);
    ASSERT_GT(read.block.size(), 6u);
    EXPECT_EQ(text::PcTextOfTextVariable(std::span(read.block).subspan(4, read.block.size() - 6)), text);
  }
}

// The longest names every model takes, 8 characters in a folder of 8
// (folder\name: 17), go whole through the send, the receive and the get.
TEST_P(FamilyMatrixTest, TheLongestNamesGoWhole) {
  EmptyCalculator();
  const std::string file = VariableFile("abcdefgh", 0x12, model);
  testing_support::WriteBytes(file, transfer::VariableFileImage("folder12", "abcdefgh", 0x12, Block({3}), model));
  SendFile(screens::SendVariableFile, file);
  ASSERT_FALSE(calc().packetsFromPc().empty());
  const Bytes& var = calc().packetsFromPc().front();
  ASSERT_GT(var.size(), 10u + 17u);
  EXPECT_EQ(std::string(var.begin() + 10, var.begin() + 10 + var[9]), "folder12\\abcdefgh");
  ASSERT_EQ(calc().memory(), (std::vector<sim::Variable>{{"folder12", "abcdefgh", 0x12, {3}}}));

  transfer::FetchedVariable fetched;
  testing_support::RecordingReport report;
  ASSERT_TRUE(transfer::GetVariable(link(), 0x12, "folder12\\abcdefgh", fetched, report));
  EXPECT_TRUE(fetched.found);

  std::remove(file.c_str());
  calc().QueueSend(calc().memory());
  screens::ReceiveToIndividualFiles(link());
  const transfer::VariableFileContents read =
      transfer::ReadVariableFileImage(testing_support::ReadBytes(file), [](std::string_view) {});
  EXPECT_EQ(read.header.folder, "folder12");
  EXPECT_EQ(read.header.name, "abcdefgh");
}

// The newer models' VAR may carry one more byte after the name: the
// receives and the grouped file's reader take the name without it.
TEST_P(FamilyMatrixTest, AVarWithOneMoreByteAfterTheName) {
  const std::string fullName = "work\\q";
  Bytes data = {1, 0, 0, 0, 0x12, static_cast<uint8_t>(fullName.size())};
  data.insert(data.end(), fullName.begin(), fullName.end());
  data.push_back(0x03);
  testing_support::Turns turns = {sim::MakePacket(ti92::kCmdVar, data),
                                  Cat({testing_support::RawAck(), testing_support::RawData({9})}),
                                  testing_support::RawEot()};
  for (Bytes& turn : turns) {
    turn[0] = facts.calculatorId;
    if (turn.size() > 4 && turn[1] == ti92::kCmdAck) turn[4] = facts.calculatorId;
  }
  testing_support::Say(calc(), turns);
  screens::ReceiveToIndividualFiles(link());
  const std::string file = VariableFile("q", 0x12, model);
  ASSERT_TRUE(testing_support::Exists(file)) << file;
  EXPECT_EQ(testing_support::ReadBytes(file), transfer::VariableFileImage("work", "q", 0x12, Block({9}), model));

  testing_support::Say(calc(), turns);
  terminal.PushText("one\r");
  screens::ReceiveToGroupedFile(link());
  const transfer::RecordedTransfer recorded = transfer::ReadRecordedTransfer(testing_support::ReadBytes("one.92_"));
  ASSERT_EQ(recorded.variables.size(), 1u);
  EXPECT_EQ(recorded.variables[0].var.fullName, fullName);
  EXPECT_EQ(recorded.variables[0].var.variableSize, 1u);
}

TEST_P(FamilyMatrixTest, TheListAndAVariableByName) {
  std::vector<transfer::CalculatorEntry> entries;
  testing_support::RecordingReport report;
  ASSERT_TRUE(transfer::ReadVariableList(link(), entries, report));
  std::vector<std::string> names;
  for (const transfer::CalculatorEntry& e : entries)
    if (!e.isFolder()) names.push_back(e.folder + "\\" + e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"main\\prog1", "main\\zz", "work\\t"}));
  transfer::FetchedVariable fetched;
  ASSERT_TRUE(transfer::GetVariable(link(), 0x0B, "work\\t", fetched, report));
  ASSERT_TRUE(fetched.found);
  EXPECT_EQ(fetched.dataAndChecksum, Block(kMemory[1].contents));
}

TEST_P(FamilyMatrixTest, TheScreenIsAPngOfTheModelsSize) {
  terminal.PushAfterPolls(100'000, platform::InputEvent::Char(' '));  // the key the preview waits for
  screens::CaptureScreenToPng(link());
  const Bytes png = testing_support::ReadBytes("SCREEN01.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(Bytes(png.begin() + 16, png.begin() + 24),
            (Bytes{0, 0, 0, static_cast<uint8_t>(facts.screenWidth), 0, 0, 0, static_cast<uint8_t>(facts.screenHeight)}));
  // The TI-92's line as it always was; a newer model's says where it came from.
  const std::string size = " (" + std::to_string(facts.screenWidth) + "x" + std::to_string(facts.screenHeight) + ")";
  EXPECT_EQ(kit::StandingFinal(), "Saved SCREEN01.png" + (model == Model::kTi92 ? "" : " from the " + std::string(facts.name)) +
                                      size + " \u2013 press a key");
}

// The preview's box holds the model's shown screen only: the TI-92's 60x16
// braille characters, the TI-89's 40x13 with the memory beside and below
// its screen left out.
TEST_P(FamilyMatrixTest, ThePreviewIsOfTheShownScreen) {
  Bytes pixels(sim::kScreenBytes, 0);
  pixels[0] = 0x80;                           // (0,0)
  pixels[20] = 0xFF;                          // (160..167,0)
  std::fill_n(pixels.begin() + 30 * 100, 30, 0xFF);  // row 100
  calc().SetScreen(pixels);
  terminal.PushAfterPolls(100'000, platform::InputEvent::Char(' '));
  screens::CaptureScreenToPng(link());
  auto repeated = [](const char* cell, int count) {
    std::string row;
    for (int k = 0; k < count; ++k) row += cell;
    return row;
  };
  if (facts.screenWidth == 240) {
    EXPECT_EQ(ShownRow(5, 10, 69), "\u2801" + repeated("\u2800", 39) + "\u2809\u2809" + repeated("\u2800", 18));
    EXPECT_EQ(ShownRow(17, 10, 69), repeated("\u2824", 60));
  } else {
    EXPECT_EQ(ShownRow(5, 10, 49), "\u2801" + repeated("\u2800", 39));
    EXPECT_EQ(ShownRow(17, 10, 49), repeated("\u2800", 40));
    EXPECT_NE(ShownRow(5, 50, 50), "\u2800") << "the box ends after 40 columns";
    EXPECT_NE(ShownRow(18, 10, 10), "\u2800") << "and after 13 rows";
  }
}

// The TI-92's backup is its memory image; the others' is a group file of
// every variable, and restoring it is sending that group back.
TEST_P(FamilyMatrixTest, TheBackupComesAndIsRestored) {
  const Bytes image = testing_support::Counting(5000);
  calc().SetBackupImage("2.1", image);
  terminal.PushText("bk\r");
  terminal.Push(platform::InputEvent::Char(' '));  // the key the final line waits for
  screens::ReceiveBackupToFile(link());
  if (model == Model::kTi92) {
    const ti92::BackupParse parsed = ti92::ParseBackupFile(testing_support::ReadBytes("bk.92B"));
    ASSERT_TRUE(parsed.backup) << parsed.fault;
    EXPECT_EQ(parsed.backup->memory, image);
    calc().SetBackupImage("2.1", {});
    terminal.PushText("y");
    SendFile(screens::SendBackupFile, "bk.92B");
    EXPECT_EQ(calc().backupImage(), image);
    return;
  }
  const std::string name = "bk" + ti92::GroupExtension(model);
  const std::vector<transfer::GroupMember> members =
      transfer::ReadGroupMembers(testing_support::ReadBytes(name), [](std::string_view) {});
  ASSERT_EQ(members.size(), 3u);
  EmptyCalculator();
  SendFile(screens::SendGroupFile, name);
  ExpectEveryPacketFromThePcCarriesItsId("the restore");
  EXPECT_EQ(calc().memory(), (std::vector<sim::Variable>{kMemory[0], kMemory[2], kMemory[1]}))
      << "folder by folder";
}

// Send BACKUP given a newer model's backup, its group file, sends the
// group once the user says yes; No sends nothing. A TI-92's memory image
// is refused by a model that has none.
TEST_P(FamilyMatrixTest, SendBackupRestoresAGroupBackupOnceTheUserSaysYes) {
  if (model == Model::kTi92) GTEST_SKIP() << "the TI-92's backup is its memory image";
  terminal.PushText("bk\r");
  terminal.Push(platform::InputEvent::Char(' '));
  screens::ReceiveBackupToFile(link());
  const std::string name = "bk" + ti92::GroupExtension(model);
  EXPECT_TRUE(screens::IsGroupBackup(name));
  EmptyCalculator();
  std::vector<std::string> asked;
  // The box's two rows, its frame and padding left out, as one text.
  terminal.atWait = [&](int) {
    std::string words;
    for (int row : {10, 11}) {
      std::istringstream in(ShownRow(row));
      for (std::string word; in >> word;)
        if (word != "\u2551") words += (words.empty() ? "" : " ") + word;
    }
    asked.push_back(words);
  };
  terminal.PushText("n");
  SendFile(screens::SendBackupFile, name);
  EXPECT_TRUE(calc().packetsFromPc().empty()) << "No: nothing sent";
  ASSERT_FALSE(asked.empty());
  const std::string question = "Restore " + name + "? Its variables will be sent to the " + facts.name +
                               ", replacing those of the same names. (Y/N)";
  EXPECT_EQ(asked.front(), question);
  terminal.PushText("y");
  SendFile(screens::SendBackupFile, name);
  ExpectEveryPacketFromThePcCarriesItsId("the restore");
  EXPECT_EQ(calc().memory(), (std::vector<sim::Variable>{kMemory[0], kMemory[2], kMemory[1]}));
  EXPECT_EQ(kit::StandingFinal().substr(0, 16), "Sent 3 variables");

  testing_support::WriteBytes("old.92B", ti92::BuildBackupFile({"2.1", testing_support::Counting(100)}));
  EmptyCalculator();
  asked.clear();
  terminal.Push(platform::InputEvent::Char(' '));
  SendFile(screens::SendBackupFile, "old.92B");
  EXPECT_TRUE(calc().packetsFromPc().empty()) << "a memory image is not sent to a model without one";
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "old.92B is a TI-92's memory image: the " + std::string(facts.name) +
                               " takes none; its backups are *" + ti92::GroupExtension(model) + " files");
}

TEST_P(FamilyMatrixTest, AFlashApplicationWhereTheModelTakesThem) {
  const std::string app = "geo" + ti92::FlashAppExtension(model == Model::kTi92 ? Model::kTi89 : model);
  const ti92::FlashFile flash{"geo", ti92::DeviceTypeOf(model), ti92::kFlashAppType, testing_support::Counting(70000)};
  testing_support::WriteBytes(app, ti92::BuildFlashFile(flash));
  SendFile(screens::SendFlashFile, app);
  if (!facts.flashApps) {
    EXPECT_EQ(kit::StandingFinal(), "The TI-92 takes no Flash applications");
    EXPECT_TRUE(calc().packetsFromPc().empty());
    return;
  }
  ASSERT_EQ(calc().flashApps().size(), 1u);
  EXPECT_EQ(calc().flashApps()[0], flash);
  std::vector<transfer::CalculatorEntry> entries;
  testing_support::RecordingReport report;
  ASSERT_TRUE(transfer::ReadVariableList(link(), entries, report));
  const auto listed = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "geo"; });
  ASSERT_NE(listed, entries.end());
  EXPECT_EQ(listed->folder, "main") << "the applications are listed in main";
  EXPECT_EQ(listed->size, 70000u);
  EXPECT_EQ(ti92::TypeLetter(model, listed->type), 'K') << "the list's letter, as the file's";
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  const int port = std::get<0>(info.param);
  std::string name = (port == testing_support::kUsbPort ? std::string("USB") : testing_support::CableNameOfPort(port)) +
                     "_" + ti92::FactsOf(std::get<1>(info.param)).option;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(ModelsAndCables, FamilyMatrixTest,
                         ::testing::Combine(::testing::Values(1, 5, 6, testing_support::kUsbPort),
                                            ::testing::Values(Model::kTi92, Model::kTi92Plus, Model::kVoyage200,
                                                              Model::kTi89, Model::kTi89Titanium)),
                         ParamName);

}  // namespace
