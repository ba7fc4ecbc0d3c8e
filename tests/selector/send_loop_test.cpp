// The Send loop: the selector picks each file, the kind's procedure sends
// it to the virtual TI-92, until the selector is left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/sim_fixture.h"
#include "tilink/link.h"
#include "console/console.h"
#include "console/keys.h"
#include "devices/ports.h"
#include "support/files.h"
#include "support/temp_directory.h"
#include "kit/status_row.h"
#include "shell/marked_sends.h"
#include "shell/send_function.h"
#include "sim/simulated_ports.h"
#include "sim/variable_file.h"
#include "sim/virtual_ti92.h"
#include "ti92/models.h"

namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using testing_support::WriteFile;

InputEvent Down() { return InputEvent::Key(platform::MakeKeyCode(platform::scan::kDown, 0)); }
InputEvent Char(char c) { return InputEvent::Char(static_cast<uint8_t>(c)); }

class SendLoopTest : public testing_support::ConsoleTest {
 protected:
  void Press(std::initializer_list<InputEvent> keys) {
    for (const InputEvent& key : keys) terminal.Push(key);
  }
  void Type(const std::string& text) { terminal.PushText(text); }

  testing_support::TempDirectory dir{testing_support::TempDirectory::Use::kNestedWork};
  // The Graph Link cable on COM1.
  testing_support::SimLink sim{6, terminal};
  tilink::Link& link = sim.link;
  sim::VirtualTi92& calc = sim.calc;
};

TEST_F(SendLoopTest, FileInASubdirectoryIsPickedAndSent) {
  fs::create_directory("notes");
  WriteFile("notes/hello.txt", "Hi\r\n");
  Press({Down(), Char('\r'), Down(), Char('\r')});  // "notes", then "hello.txt"
  Type("hello\r");
  Press({Char(0x1B)});
  shell::SendFiles(link, 1);
  const sim::Variable* v = calc.Find("main", "hello");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, (std::vector<uint8_t>{0x00, 0x09, 0x00, 0x05, 0x20, 'H', 'i', 0x0D, 0x20, 0x00, 0xE0}));
  EXPECT_EQ(fs::current_path(), dir.path() / "notes");
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST_F(SendLoopTest, EachKindGoesToItsProcedure) {
  const sim::Variable prog{"main", "prog1", 0x12, {0x00, 0x02, 0xAB, 0xCD}};
  WriteFile("prog1.92p", std::string(reinterpret_cast<const char*>(sim::EncodeVariableFile(prog).data()),
                                     sim::EncodeVariableFile(prog).size()));
  WriteFile("calc.48", "\x8C");
  Press({Down(), Char('\r'), Char(0x1B)});
  shell::SendFiles(link, 3);
  Press({Down(), Char('\r')});
  Type("hp\r");
  Press({Char(0x1B)});
  shell::SendFiles(link, 6);
  ASSERT_NE(calc.Find("main", "prog1"), nullptr);
  EXPECT_EQ(*calc.Find("main", "prog1"), prog);
  ASSERT_NE(calc.Find("main", "hp"), nullptr);
  EXPECT_EQ(calc.Find("main", "hp")->contents, (std::vector<uint8_t>{0x00, 0x06, 0x00, 0x02, 0x20, 0x80, 0x00, 0xE0}));
}

// With Automatic chosen the model is asked for before the name box, so the
// box takes what that model takes: a 92 Plus's folder.
TEST_F(SendLoopTest, AutomaticFindsTheModelBeforeATextsNameIsAsked) {
  calc.SetModel(ti92::Model::kTi92Plus);
  link.choice = {};
  WriteFile("hello.txt", "Hi");
  Press({Down(), Char('\r')});
  Type("work\\hello\r");
  Press({Char(0x1B)});
  shell::SendFiles(link, 1);
  EXPECT_EQ(link.calculator, ti92::Model::kTi92Plus);
  const sim::Variable* v = calc.Find("work", "hello");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->contents, (std::vector<uint8_t>{0x00, 0x07, 0x00, 0x03, 0x20, 'H', 'i', 0x00, 0xE0}));
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST_F(SendLoopTest, TheSendsLastLineStandsInTheSelectorUntilTheNextKey) {
  const sim::Variable prog{"main", "prog1", 0x12, {0x00, 0x02, 0xAB, 0xCD}};
  const std::vector<uint8_t> bytes = sim::EncodeVariableFile(prog);
  testing_support::WriteBytes("prog1.92P", bytes);
  WriteFile("prog2.92P", "x");
  std::vector<std::string> rows;  // row 25 at each wait for a key
  terminal.atWait = [&](int) { rows.push_back(Row(25)); };
  Press({Down(), Char('\r'), Down(), Down(), Char(0x1B)});
  shell::SendFiles(link, 3);
  kit::ClearFinal();
  ASSERT_EQ(rows.size(), 5u);
  auto padded = [](const std::string& s) { return s + std::string(80 - s.size(), ' '); };
  EXPECT_EQ(rows[0], padded("..")) << "the selected entry's whole name";
  EXPECT_EQ(rows[1], padded("prog1.92P"));
  EXPECT_EQ(rows[2], padded("Sent main\\prog1 (4 bytes)")) << "the selector again, the line standing";
  EXPECT_EQ(rows[3], padded("prog2.92P")) << "gone at the next key; the bar went on from prog1";
  EXPECT_EQ(rows[4], padded("prog2.92P"));
}

TEST_F(SendLoopTest, AFileThatCannotBeOpenedBeepsAndTheSelectorComesBack) {
  WriteFile("gone.txt", "x");
  WriteFile("ro.txt", "x");
  ::chmod("ro.txt", 0444);  // read-only files are sent all the same
  terminal.atWait = [](int wait) {
    if (wait == 2) fs::remove("gone.txt");  // between the listing and Enter
  };
  Press({Down(), Char('\r')});
  Press({Down(), Down(), Char('\r')});  // the list is built again without gone.txt: ro.txt is second
  Type("ro\r");
  Press({Char(0x1B)});
  shell::SendFiles(link, 1);
  EXPECT_EQ(terminal.tones(), (std::vector<int>{1000, 0}));
  EXPECT_NE(calc.Find("main", "ro"), nullptr);
  EXPECT_EQ(calc.memory().size(), 1u);
}

TEST_F(SendLoopTest, AnEarlierAbortDoesNotSilenceTheNextFile) {
  WriteFile("a.txt", "x");
  link.cancel().Raise(platform::CancelReason::kCaller);  // left raised by a send aborted earlier in this visit
  Press({Down(), Char('\r')});
  Type("a\r");
  Press({Char(0x1B)});
  shell::SendFiles(link, 1);
  EXPECT_NE(calc.Find("main", "a"), nullptr);
}

// Four variable files marked with Space and Ins, sent in list order with
// one final line for all; the selector comes back with the bar where it was.
TEST_F(SendLoopTest, MarkedFilesAreSentInListOrderWithOneFinalLine) {
  const InputEvent ins = InputEvent::Key(platform::MakeKeyCode(platform::scan::kIns, 0));
  std::vector<sim::Variable> vars;
  for (const char* name : {"a", "b", "c", "d"}) {
    vars.push_back({"main", name, 0x12, {0x00, 0x02, static_cast<uint8_t>(name[0]), 0xCD}});
    testing_support::WriteBytes(std::string(name) + ".92P", sim::EncodeVariableFile(vars.back()));
  }
  struct Case {
    int refused;  // how many of the first files the calculator refuses
    std::string line;
  } cases[] = {
      {0, "Sent 4 files: a.92P, b.92P, c.92P, d.92P"},
      {1, "Sent 3 of 4 files; a.92P refused: out of memory"},
  };
  for (const Case& c : cases) {
    calc = sim::VirtualTi92();
    calc.RefuseNextVariables(c.refused);
    std::string rowAfter;  // row 25 at the last wait: the selector back for Esc
    terminal.atWait = [&](int) { rowAfter = Row(25, 1, 79); };
    Press({Down(), Char(' '), ins, Char(' '), Char(' '), Char('\r'), Char(0x1B)});
    shell::SendFiles(link, 3);
    EXPECT_EQ(rowAfter, c.line + std::string(79 - c.line.size(), ' ')) << c.refused;
    for (size_t k = static_cast<size_t>(c.refused); k < vars.size(); ++k) {
      ASSERT_NE(calc.Find("main", vars[k].name), nullptr) << vars[k].name;
      EXPECT_EQ(*calc.Find("main", vars[k].name), vars[k]);
    }
    EXPECT_EQ(calc.memory().size(), vars.size() - static_cast<size_t>(c.refused));
    EXPECT_EQ(AttrAt(1, 6), 0x0F) << "the bar where it was, on d";
    EXPECT_TRUE(terminal.scriptEmpty());
    kit::ClearFinal();
  }
}

// A key pressed during the first of three marked files stops them all; the
// key then reaches the selector, which it does not move.
TEST_F(SendLoopTest, AKeyStopsTheMarkedFilesStillToGo) {
  for (const char* name : {"a", "b", "c"}) {
    const sim::Variable v{"main", name, 0x12, {0x00, 0x02, 0xAB, 0xCD}};
    testing_support::WriteBytes(std::string(name) + ".92P", sim::EncodeVariableFile(v));
  }
  std::string rowAfter;
  terminal.atWait = [&](int) { rowAfter = Row(25, 1, 79); };
  calc.SetAnswerDelay(50);  // so that the link waits, and looks at the keyboard
  Press({Down(), Char(' '), Char(' '), Char(' '), Char('\r')});
  terminal.PushAfterPolls(20, Char('q'));  // past the selector's dropping of waiting keys
  Press({Char(0x1B)});
  shell::SendFiles(link, 3);
  const std::string line = "Stopped by a key after 0 of 3 files";
  EXPECT_EQ(rowAfter, line + std::string(79 - line.size(), ' '));
  EXPECT_EQ(calc.Find("main", "b"), nullptr);
  EXPECT_EQ(calc.Find("main", "c"), nullptr);
  EXPECT_TRUE(terminal.scriptEmpty());
}

TEST(MarkedSendLine, NamesEachFileThatDidNotGo) {
  using shell::FileOutcome;
  const struct {
    std::vector<FileOutcome> outcomes;
    std::string line;
  } cases[] = {
      {{{"a.92P", "Sent main\\a (4 bytes) in 0.1 s"}, {"b.92G", "Sent 3 variables (12 bytes)"}},
       "Sent 2 files: a.92P, b.92G"},
      {{{"a.92P", "Sent main\\a (4 bytes)"}, {"c.92P", "The TI-92 refused main\\c: out of memory"}},
       "Sent 1 of 2 files; c.92P refused: out of memory"},
      {{{"g.92G", "Sent 1 of 2 variables; the TI-92 refused main\\y: skipped by its user"},
        {"n.txt", ""},
        {"e.92_", "Nothing sent: the file holds no variables"}},
       "Sent 0 of 3 files; g.92G refused: skipped by its user; n.txt not sent; "
       "e.92_ not sent: Nothing sent: the file holds no variables"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::MarkedSendLine(c.outcomes), c.line);
}

TEST_F(SendLoopTest, NoKindNoLoop) {
  for (int kind : {0, 8}) shell::SendFiles(link, kind);
  EXPECT_TRUE(calc.packetsFromPc().empty());
}

}  // namespace
