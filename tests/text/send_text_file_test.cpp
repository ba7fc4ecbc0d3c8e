// The text sends against the virtual TI-92 on each cable: what the
// calculator ends up holding, the packets it was sent and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/status_row.h"
#include "platform/byte_file.h"
#include "support/sim_fixture.h"
#include "support/temp_directory.h"
#include "screens/text_sends.h"
#include "text/text_image.h"
#include "support/text_variable_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::TextVariableOf;
using platform::InputEvent;

const Bytes kRdy = {0x09, 0x68, 0x00, 0x00};
const Bytes kAck = {0x89, 0x56, 0x00, 0x00};
const Bytes kEot = {0x89, 0x92, 0x00, 0x00};

std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

class SendTextTest : public testing_support::SimTest {
 protected:

  // Writes the file, types the name and Enter, and sends it.
  // `then` is typed after the name, for a question that follows.
  void Send(const Bytes& contents, const std::string& name, bool hp48 = false, const std::string& then = "") {
    std::ofstream("in.txt", std::ios::binary).write(reinterpret_cast<const char*>(contents.data()),
                                                    static_cast<std::streamsize>(contents.size()));
    terminal.PushText(name + "\r" + then);
    platform::ByteFile file;
    file.OpenForReading("in.txt");
    hp48 ? screens::SendHp48TextFile(link, file) : screens::SendTextFile(link, file);
    EXPECT_TRUE(file.isOpen());
  }

  std::vector<uint8_t> Commands() {
    std::vector<uint8_t> commands;
    for (const auto& packet : calc.packetsFromPc()) commands.push_back(packet[1]);
    return commands;
  }

  testing_support::TempDirectory dir;
};

TEST_P(SendTextTest, WorkedExampleArrivesAsTextVariable) {
  const Bytes file = {'A', 'B', 0x0D, 0x0A, 'C'};
  Send(file, "abc");
  const sim::Variable* v = calc.Find("main", "abc");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, 0x0B);
  EXPECT_EQ(v->contents, TextVariableOf({'A', 'B', 0x0D, 0x20, 'C'}));

  const Bytes data = text::BuildDataImage(Bytes{'A', 'B', 0x0D, 0x20, 'C'});
  const auto& packets = calc.packetsFromPc();
  ASSERT_EQ(packets.size(), 5u);
  EXPECT_EQ(packets[0], kRdy);
  EXPECT_EQ(packets[1], text::BuildHeaderImage("abc", 5));
  EXPECT_EQ(packets[2], kAck);
  EXPECT_EQ(packets[3], Bytes(data.begin() + 4, data.end()));
  EXPECT_EQ(packets[4], kEot);
  EXPECT_TRUE(calc.remoteKeys().empty());
  EXPECT_FALSE(link.stopped());
}

TEST_P(SendTextTest, ScreenOfACompleteSend) {
  struct Case {
    bool hp48;
    const char* title;
  } rows[] = {{false, " SEND TEXT to TI92"}, {true, " SEND TEXT in HP48 format to TI92"}};
  for (const Case& r : rows) {
    Send({'h', 'i'}, "hi", r.hp48);
    EXPECT_EQ(Row(1), Padded(r.title));
    EXPECT_EQ(Row(2), Padded("   File ok ...      "));
    EXPECT_EQ(Row(3), Padded("   File converted ...      "));
    EXPECT_EQ(Row(4), Padded("   TI 92 ok         "));
    EXPECT_EQ(Row(5), Padded("    Sending ..."));
    for (int row = 6; row <= 24; ++row) EXPECT_EQ(Row(row), Padded("")) << row;
    EXPECT_EQ(Row(25), Padded("Sent hi (9 bytes)"));
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(AttrAt(col, 3), 0x07) << col;
  }
}

TEST_P(SendTextTest, Hp48TextIsTranslated) {
  Send({0x8C, 0x0D, 0x0A, 0x8D, 0x86}, "hp", true);
  const sim::Variable* v = calc.Find("main", "hp");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, TextVariableOf({0x80, 0x0D, 0x20, 0x16, 0x86}));
}

TEST_P(SendTextTest, EdgeFilesArriveWhole) {
  struct Case {
    const char* name;
    Bytes file;
    Bytes text;
  } rows[] = {
      {"empty", {}, {}},
      {"finalcr", {'a', 'b', 0x0D}, {'a', 'b', 0x0D}},
      {"crlfend", {'a', 0x0D, 0x0A}, {'a', 0x0D, 0x20}},
      {"eofmark", {'a', 0x1A}, {'a', 0x1A}},
  };
  for (const Case& r : rows) {
    Send(r.file, r.name);
    const sim::Variable* v = calc.Find("main", r.name);
    ASSERT_NE(v, nullptr) << r.name;
    EXPECT_EQ(v->contents, TextVariableOf(r.text)) << r.name;
  }
}

TEST_P(SendTextTest, RefusedVariableGetsAckAndEotButNoData) {
  calc.RefuseNextVariables(1);
  Send({'x'}, "x");
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{0x68, 0x06, 0x56, 0x92}));
  EXPECT_EQ(calc.packetsFromPc()[2], kAck);
  EXPECT_EQ(calc.Find("main", "x"), nullptr);
  // The refusal's reason is read off the cable, so nothing is left half sent.
  EXPECT_EQ(calc.timeouts(), 0);
}

TEST_P(SendTextTest, BusyCalculatorGetsTheResetKeysFirst) {
  calc.SetBusy(true);
  Send({'x'}, "x");
  EXPECT_EQ(calc.remoteKeys(), (std::vector<uint16_t>{0x010B, 0x0108, 0x1108, 0x2071}));
  EXPECT_NE(calc.Find("main", "x"), nullptr);
}

TEST_P(SendTextTest, LongestTextArrives) {
  Bytes file(text::kMaxTextLength, 'z');
  Send(file, "big");
  const sim::Variable* v = calc.Find("main", "big");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, TextVariableOf(file));
}

TEST_P(SendTextTest, TooLongFileIsRefusedAfterAKey) {
  Bytes oneLoneLineFeed(text::kMaxTextLength, 'a');
  oneLoneLineFeed[10] = 0x0A;  // sent as CR and a line start: one byte more
  struct Case {
    const char* what;
    Bytes file;
    size_t nameLength;
    const char* message;
    const char* row3;  // the counter while reading, or the conversion
  } rows[] = {
      {"one byte too long", Bytes(text::kMaxTextLength + 1, 'a'), 3,
       "   File too long (at most 65524 bytes) - press a key", "     Converting ...."},
      {"a lone LF makes it too long", oneLoneLineFeed, 3,
       "   File too long (at most 65524 bytes) - press a key", "     Converting ...."},
      {"too long to convert: refused by its size, unread", Bytes(300000, 'a'), 3,
       "   File too long (at most 65524 bytes) - press a key", ""},
  };
  for (const Case& r : rows) {
    // The key after the message is read, not left for the selector.
    Send(r.file, std::string(r.nameLength, 'n'), false, "\r");
    EXPECT_EQ(Row(2), Padded(r.message)) << r.what;
    EXPECT_EQ(Row(3), Padded(r.row3)) << r.what;
    EXPECT_TRUE(calc.packetsFromPc().empty()) << r.what;
    EXPECT_TRUE(terminal.scriptEmpty()) << r.what;
    EXPECT_FALSE(console.KeyWaiting()) << r.what;
  }
}

TEST_P(SendTextTest, LinuxTextsArriveAsTheCalculatorShowsThem) {
  struct Case {
    const char* name;
    std::string file;
    Bytes text;
  } rows[] = {
      {"lf", "ab\nc\n", {'a', 'b', 0x0D, 0x20, 'c', 0x0D, 0x20}},
      {"mixed", "a\r\nb\nc", {'a', 0x0D, 0x20, 'b', 0x0D, 0x20, 'c'}},
      {"utf8", "\xC3\xA9t\xC3\xA9 \xCF\x80\n", {0xE9, 't', 0xE9, ' ', 0x8C, 0x0D, 0x20}},
      {"latin1", "\xE9t\xE9", {0xE9, 't', 0xE9}},
  };
  for (const Case& r : rows) {
    Send(Bytes(r.file.begin(), r.file.end()), r.name);
    const sim::Variable* v = calc.Find("main", r.name);
    ASSERT_NE(v, nullptr) << r.name;
    EXPECT_EQ(v->contents, TextVariableOf(r.text)) << r.name;
  }
}

TEST_P(SendTextTest, CharactersWithoutATi92FormAreCountedOnTheFinalLine) {
  struct Case {
    std::string file;
    const char* line;
  } rows[] = {
      {"1 \xE2\x82\xAC 2 \xE2\x82\xAC 3 \xE2\x82\xAC", "Sent eur (18 bytes); 3 characters have no TI-92 form; sent as ?"},
      {"\xE4\xB8\xAD", "Sent eur (8 bytes); 1 character has no TI-92 form; sent as ?"},
      {"caf\xC3\xA9", "Sent eur (11 bytes)"},
  };
  for (const Case& r : rows) {
    Send(Bytes(r.file.begin(), r.file.end()), "eur");
    EXPECT_EQ(Row(25), Padded(r.line)) << r.line;
  }
  EXPECT_EQ(calc.Find("main", "eur")->contents, TextVariableOf({'c', 'a', 'f', 0xE9}));
}

TEST_P(SendTextTest, SizeLimitCountsTheBytesSent) {
  // 65,524 accented letters are 131,048 bytes of UTF-8 and 65,524 sent.
  Bytes file;
  for (size_t k = 0; k < text::kMaxTextLength; ++k) file.insert(file.end(), {0xC3, 0xA9});
  Send(file, "accents");
  const sim::Variable* v = calc.Find("main", "accents");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, TextVariableOf(Bytes(text::kMaxTextLength, 0xE9)));
}

// A key pressed after `polls` polls of a send of "y", to a calculator of
// its own: how far the send came and what it left.
struct KeyedSend {
  bool pastReadiness = false;  // the box said the calculator was ready
  std::string row4, row5;
  bool onlyReadinessChecks = true;  // every packet the calculator took whole was RDY
  bool stored = false;
};

class KeyedTextSendTest : public SendTextTest {
 protected:
  KeyedSend SendWithKeyAfter(long polls) {
    sim::VirtualTi92 fresh;
    fresh.SetAnswerDelay(2);  // so that the Graph Link polls the keyboard too
    sim::SimulatedPorts cable(fresh);
    testing_support::PlugPort(cable, GetParam());
    cable.RouteAll();
    link.Reset();
    link.ClearStop();
    terminal.PushText("y\r");
    terminal.PushAfterPolls(polls, InputEvent::Char('q'));
    platform::ByteFile file;
    file.OpenForReading("in.txt");
    screens::SendTextFile(link, file);
    EXPECT_TRUE(link.stopped()) << polls;
    EXPECT_TRUE(console.KeyWaiting()) << "the key stays for the selector";
    console.DiscardWaitingKeys();
    KeyedSend sent;
    sent.row4 = Row(4);
    sent.row5 = Row(5);
    sent.pastReadiness = sent.row4 == Padded("   TI 92 ok         ");
    for (const auto& packet : fresh.packetsFromPc()) sent.onlyReadinessChecks &= packet[1] == 0x68;
    sent.stored = fresh.Find("main", "y") != nullptr;
    return sent;
  }

  // The fewest polls after which a key no longer lands in the readiness check.
  long FirstPollsPastReadiness() {
    for (long polls = 1; polls < 100000; ++polls) {
      if (SendWithKeyAfter(polls).pastReadiness) return polls;
    }
    ADD_FAILURE() << "no key got past the readiness check";
    return 0;
  }
};

// Every poll count at which a key press still lands in the readiness check
// stops the send there, with nothing of the variable sent.
TEST_P(KeyedTextSendTest, KeyDuringReadinessCheckStopsBeforeTheVariable) {
  std::ofstream("in.txt") << "y";
  for (long polls = 1; polls < 100000; ++polls) {
    const KeyedSend sent = SendWithKeyAfter(polls);
    if (sent.pastReadiness) {
      EXPECT_GT(polls, 1) << "the readiness check never looked at the keyboard";
      return;
    }
    EXPECT_EQ(sent.row4, Padded("   Testing TI 92 ...      ")) << polls;
    EXPECT_EQ(sent.row5, Padded("")) << polls;
    EXPECT_TRUE(sent.onlyReadinessChecks) << polls;
    EXPECT_FALSE(sent.stored) << polls;
  }
  ADD_FAILURE() << "no key got past the readiness check";
}

INSTANTIATE_TEST_SUITE_P(Cables, KeyedTextSendTest, testing_support::AllCables(), testing_support::CableName);

// On the two-wire cables the first key past the readiness check lands in
// the VAR packet, which stops there: its bytes go one at a time, each
// waiting on the lines. (A Graph Link whose transmitter is always ready
// never waits, so never looks at the keyboard, while it sends.)
class TwoWireKeyedTextSendTest : public KeyedTextSendTest {};

TEST_P(TwoWireKeyedTextSendTest, KeyDuringTheVarPacketStopsItThere) {
  std::ofstream("in.txt") << "y";
  const KeyedSend sent = SendWithKeyAfter(FirstPollsPastReadiness());
  EXPECT_EQ(sent.row5, Padded(""));
  EXPECT_TRUE(sent.onlyReadinessChecks) << "the VAR packet is not complete";
  EXPECT_FALSE(sent.stored);
}

INSTANTIATE_TEST_SUITE_P(Cables, TwoWireKeyedTextSendTest, ::testing::Values(1, 5), testing_support::CableName);

TEST_P(SendTextTest, StatusRowSaysHowTheSendEnded) {
  struct Case {
    const char* what;
    std::function<void(sim::VirtualTi92&)> setUp;
    const char* final;
  } cases[] = {
      {"accepting", [](sim::VirtualTi92&) {}, "Sent abc (10 bytes)"},
      {"busy", [](sim::VirtualTi92& c) { c.SetBusy(true); }, "Sent abc (10 bytes)"},
      {"refusing", [](sim::VirtualTi92& c) { c.RefuseNextVariables(1, {0x03}); },
       "The TI-92 refused abc: out of memory"},
      {"refusing as a full TI-92 does", [](sim::VirtualTi92& c) { c.RefuseNextVariables(1, {5, 0, 1, 0, 0}); },
       "The TI-92 refused abc: out of memory"},
      {"refusing for a reason of its own", [](sim::VirtualTi92& c) { c.RefuseNextVariables(1, {0x09}); },
       "The TI-92 refused abc: reason 9"},
      {"silent", [](sim::VirtualTi92& c) { c.SetSilent(true); }, "Stopped by a key after 0 of 1 variable"},
  };
  for (const Case& c : cases) {
    calc = sim::VirtualTi92();
    c.setUp(calc);
    std::string waiting;
    calc.SetIdleHandler(
        [&] {
          waiting = ShownRow(25);
          waiting.erase(waiting.find_last_not_of(' ') + 1);
          terminal.PushAfterPolls(1, InputEvent::Char('q'));
        },
        200);
    link.ClearStop();
    Send({'a', 'b', 'c'}, "abc");
    EXPECT_EQ(Row(25), Padded(c.final)) << c.what;
    if (std::string(c.what) == "silent") {
      const std::string port = testing_support::IsParallelPort(GetParam()) ? "LPT1" : "COM1";
      EXPECT_EQ(waiting, "Waiting for the TI-92 on " + port + " (virtual TI-92) \u2013 any key stops");
      console.DiscardWaitingKeys();
    }
  }
}

// The box takes a folder for the newer models, and the box and the final
// line name the model the text went to.
TEST_P(SendTextTest, ANewerModelTakesTheTextIntoTheFolderTypedAndIsNamed) {
  calc.SetModel(ti92::Model::kTi89);
  link.calculator = ti92::Model::kTi89;
  Send({'h', 'i'}, "work\\hi");
  const sim::Variable* v = calc.Find("work", "hi");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, TextVariableOf({'h', 'i'}));
  EXPECT_EQ(Row(1), Padded(" SEND TEXT to TI-89"));
  EXPECT_EQ(Row(4), Padded("   TI-89 ok         "));
  EXPECT_EQ(Row(25), Padded("Sent work\\hi (9 bytes) to the TI-89"));
  calc.RefuseNextVariables(1);
  Send({'h', 'i'}, "work\\hi");
  EXPECT_EQ(Row(25), Padded("The TI-89 refused work\\hi: out of memory"));
}

TEST_P(SendTextTest, TheBytesAreCountedAndTheFinalLineSaysHowLongItTook) {
  // The status row's clock moves only when the calculator stores the text.
  std::chrono::steady_clock::time_point now{};
  kit::SetStatusClock([&now] { return now; });
  std::string atStore;
  calc.SetOnStored([&](const sim::Variable&) {
    atStore = Row(25);
    now += std::chrono::seconds{2};
  });
  Send(Bytes(3000, 'x'), "big");
  kit::SetStatusClock(nullptr);
  // With the clock standing still only the first count, after 1,024 bytes
  // of the data, shows while the text moves.
  EXPECT_EQ(atStore, Padded("Sending big: 1,019 of 3,007 bytes  34%"));
  EXPECT_EQ(Row(25), Padded("Sent big (3,007 bytes) in 2.0 s, 1.5 KB/s"));
}

INSTANTIATE_TEST_SUITE_P(Cables, SendTextTest, testing_support::AllCables(), testing_support::CableName);

}  // namespace
