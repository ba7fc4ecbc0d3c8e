/*
 * Feeds raw terminal bytes to an InputDecoder and compares the key, mouse and break events that
 * come out. The table runs through Decode, which feeds a row at time 0 and then flushes, and
 * Describe turns the events into short strings to compare. Tests that depend on how bytes are
 * split between reads, or on the time between clicks, call Feed themselves. A decoder carries
 * state from call to call (an unfinished sequence, an open paste, the last click), so unrelated
 * inputs each get a new one.
 */
#include "console/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using platform::InputDecoder;
using platform::InputEvent;
using platform::MouseEvent;
using namespace platform;

namespace {

// Events as a compact text: "k1C0D" a key code, "+s"/"+c"/"+a" its shift,
// "u20AC" the typed character beside a key, "B" break, mouse "m<action>:<x>,<y>b<buttons>" with "d" for a double.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) {
    char item[48];
    if (e.type == InputEvent::kBreak) {
      snprintf(item, sizeof item, "B ");
    } else if (e.type == InputEvent::kMouse) {
      // Action and buttons print as numbers. As the table shows, action 0 is a press, 1 a release,
      // 2 a move, 3 and 4 the wheel up and down; the buttons still down are bits, 1 left, 2 right,
      // 4 middle.
      snprintf(item, sizeof item, "m%d:%d,%db%d%s ", e.mouse.action, e.mouse.x, e.mouse.y,
               e.mouse.buttons, e.mouse.doubleClick ? "d" : "");
    } else {
      snprintf(item, sizeof item, "k%04X%s%s%s", e.key.code, e.key.shift & kShift ? "+s" : "",
               e.key.shift & kCtrl ? "+c" : "", e.key.shift & kAlt ? "+a" : "");
      // The key part is stored now because `item` is used again for the second part, the typed
      // character or just the space, which the common line below adds.
      text += item;
      if (e.key.text != 0) snprintf(item, sizeof item, "u%04X ", static_cast<unsigned>(e.key.text));
      else snprintf(item, sizeof item, " ");
    }
    text += item;
  }
  // Each item ends in a space, and the last one goes. With no events the text is empty, and
  // pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

// Flush settles what the bytes left open: a lone Esc becomes the key k011B, while an unfinished
// `\x1b[1;` is dropped and gives an empty text.
std::string Decode(const std::string& bytes) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed(bytes, 0, out);
  decoder.Flush(out);
  return Describe(out);
}

struct Row {
  const char* name;
  std::string bytes;
  const char* expected;
};

// A key code has the scan code in its high byte and the character in its low one: 'a' is 1E61, F1
// is 3B00 with no character. The modifier number in a sequence is 1 plus a sum of shift 1, alt 2
// and ctrl 4, so `\x1b[1;6C` holds 5, shift and ctrl, and takes the code of Ctrl+right, 7400.
// Mouse reports count from 1 and events from 0, so 10;5 becomes 9,4.
const Row kRows[] = {
    // function keys: xterm, Linux console, and with modifiers
    {"F1 ss3", "\x1bOP", "k3B00"},
    {"F4 ss3", "\x1bOS", "k3E00"},
    {"F1 csi", "\x1b[11~", "k3B00"},
    {"F5", "\x1b[15~", "k3F00"},
    {"F6", "\x1b[17~", "k4000"},
    {"F10", "\x1b[21~", "k4400"},
    {"F11", "\x1b[23~", "k8500"},
    {"F12", "\x1b[24~", "k8600"},
    {"F1 linux", "\x1b[[A", "k3B00"},
    {"F5 linux", "\x1b[[E", "k3F00"},
    {"Alt+F3", "\x1b[1;3R", "k6A00+a"},
    {"Ctrl+F5", "\x1b[15;5~", "k6200+c"},
    {"Shift+F6", "\x1b[17;2~", "k5900+s"},
    {"Shift+F1 ss3 form", "\x1bO2P", "k5400+s"},
    {"Ctrl+F10", "\x1b[21;5~", "k6700+c"},
    {"Alt+F10", "\x1b[21;3~", "k7100+a"},
    {"Shift+F12", "\x1b[24;2~", "k8800+s"},
    {"Ctrl+F3 (13;5~)", "\x1b[13;5~", "k6000+c"},
    // cursor keys
    {"up", "\x1b[A", "k4800"},
    {"down", "\x1b[B", "k5000"},
    {"right", "\x1b[C", "k4D00"},
    {"left", "\x1b[D", "k4B00"},
    {"up application mode", "\x1bOA", "k4800"},
    {"home", "\x1b[H", "k4700"},
    {"end", "\x1b[F", "k4F00"},
    {"home ss3", "\x1bOH", "k4700"},
    {"home 1~", "\x1b[1~", "k4700"},
    {"end 4~", "\x1b[4~", "k4F00"},
    {"home 7~", "\x1b[7~", "k4700"},
    {"end 8~", "\x1b[8~", "k4F00"},
    {"pgup", "\x1b[5~", "k4900"},
    {"pgdn", "\x1b[6~", "k5100"},
    {"ins", "\x1b[2~", "k5200"},
    {"del", "\x1b[3~", "k5300"},
    {"Ctrl+Ins", "\x1b[2;5~", "k9200+c"},
    {"Shift+Ins", "\x1b[2;2~", "k5200+s"},
    {"Ctrl+Del", "\x1b[3;5~", "k9300+c"},
    {"Shift+Del", "\x1b[3;2~", "k5300+s"},
    {"Shift+up", "\x1b[1;2A", "k4800+s"},
    {"Shift+left", "\x1b[1;2D", "k4B00+s"},
    {"Ctrl+left", "\x1b[1;5D", "k7300+c"},
    {"Ctrl+right", "\x1b[1;5C", "k7400+c"},
    {"Ctrl+up", "\x1b[1;5A", "k8D00+c"},
    {"Ctrl+down", "\x1b[1;5B", "k9100+c"},
    {"Ctrl+home", "\x1b[1;5H", "k7700+c"},
    {"Ctrl+end", "\x1b[1;5F", "k7500+c"},
    {"Ctrl+pgup", "\x1b[5;5~", "k8400+c"},
    {"Ctrl+pgdn", "\x1b[6;5~", "k7600+c"},
    {"Ctrl+Shift+right", "\x1b[1;6C", "k7400+s+c"},
    // plain keys
    {"enter", "\r", "k1C0D"},
    {"esc alone", "\x1b", "k011B"},
    {"backspace 7f", "\x7f", "k0E08"},
    {"backspace 08", "\x08", "k0E08"},
    {"Alt+Backspace", "\x1b\x7f", "k0E00+a"},
    {"tab", "\t", "k0F09"},
    {"Shift+Tab", "\x1b[Z", "k0F00+s"},
    {"letter", "a", "k1E61"},
    {"capital", "S", "k1F53"},
    {"semicolon acts like F1 code", ";", "k273B"},
    {"space", " ", "k3920"},
    {"Alt+x", "\x1bx", "k2D00+a"},
    {"Alt+X", "\x1bX", "k2D00+a"},
    {"Alt+f", "\x1b" "f", "k2100+a"},
    {"Alt+Space", "\x1b ", "k3900+a"},
    {"Alt+1", "\x1b" "1", "k7800+a"},
    {"Alt+9", "\x1b" "9", "k8000+a"},
    {"Alt+0", "\x1b" "0", "k8100+a"},
    {"Ctrl+A", "\x01", "k1E01+c"},
    {"Ctrl+Z", "\x1a", "k2C1A+c"},
    {"Ctrl+Y", "\x19", "k1519+c"},
    {"Ctrl+C is a break", "\x03", "B"},
    {"two escapes", "\x1b\x1b", "k011B k011B"},
    // UTF-8: the character, and its code page 437 byte where it has one
    {"e acute", "\xc3\xa9", "k0082u00E9"},
    {"box corner", "\xe2\x95\x94", "k00C9u2554"},
    {"euro sign has no byte", "\xe2\x82\xac", "k0000u20AC"},
    {"emoji", "\xf0\x9f\x98\x80", "k0000u1F600"},
    {"smiley glyph is no control", "\xe2\x98\xba", "k0000u263A"},
    {"overlong slash dropped", "\xe0\x80\xaf" "a", "k1E61"},
    {"surrogate dropped", "\xed\xa0\x80" "a", "k1E61"},
    {"stray continuation", "\x80" "a", "k1E61"},
    {"broken sequence", "\xc3" "a", "k1E61"},
    // sequences we do not know are swallowed whole
    {"unknown csi", "\x1b[99~x", "k2D78"},
    {"private csi", "\x1b[?1;2cq", "k1071"},
    {"unknown final", "\x1b[5Xz", "k2C7A"},
    {"unknown ss3", "\x1bOzq", "k1071"},
    {"keypad enter", "\x1bOM", "k1C0D"},
    {"unfinished csi dropped", "\x1b[1;", ""},
    {"csi broken by a control byte", "\x1b[1\r", "k1C0D"},
    {"old mouse report", "\x1b[M !!a", "k1E61"},
    // bracketed paste
    {"paste", "\x1b[200~ab\x1b[201~", "k1E61 k3062"},
    {"paste newlines", "\x1b[200~a\r\nb\nc\rd\x1b[201~", "k1E61 k1C0D k3062 k1C0D k2E63 k1C0D k2064"},
    {"paste drops controls and escapes", "\x1b[200~\x03\x1b[A\x7f" "x\x1b[201~", "k1A5B k1E41 k2D78"},
    {"paste utf-8", "\x1b[200~\xc3\xa9\xe2\x82\xac\x1b[201~", "k0082u00E9 k0000u20AC"},
    {"keys after paste", "\x1b[200~a\x1b[201~\x1b[A", "k1E61 k4800"},
    // mouse (SGR)
    {"left press", "\x1b[<0;10;5M", "m0:9,4b1"},
    {"left release", "\x1b[<0;10;5m", "m1:9,4b0"},
    {"right press", "\x1b[<2;1;1M", "m0:0,0b2"},
    {"middle press", "\x1b[<1;1;1M", "m0:0,0b4"},
    {"drag", "\x1b[<0;3;3M\x1b[<32;4;3M", "m0:2,2b1 m2:3,2b1"},
    {"move without buttons", "\x1b[<35;4;3M", "m2:3,2b0"},
    {"wheel up", "\x1b[<64;4;3M", "m3:3,2b0"},
    {"wheel down", "\x1b[<65;4;3M", "m4:3,2b0"},
};

// Decode makes a new decoder for each row, so an open paste or a held button does not reach the
// next. In the paste rows control bytes are dropped one at a time, which leaves the `[A` of an
// arrow key as typed text, while CR, LF and CR LF each give one Enter.
TEST(InputDecoder, Table) {
  for (const Row& row : kRows) EXPECT_EQ(Decode(row.bytes), row.expected) << row.name;
}

TEST(InputDecoder, EveryPrintableIsItsCharacter) {
  // The range stops at 0x7E because 0x7F is Backspace. No Flush is needed: a printable byte comes
  // out of the Feed that brought it.
  for (int c = 0x20; c < 0x7F; ++c) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    decoder.Feed(std::string(1, static_cast<char>(c)), 0, out);
    ASSERT_EQ(out.size(), 1u) << c;
    EXPECT_EQ(out[0].key.character(), c);
  }
}

TEST(InputDecoder, MouseModifiers) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed("\x1b[<20;1;1M", 0, out);  // 4 shift | 16 ctrl, left
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].mouse.shift, kShift | kCtrl);
}

TEST(InputDecoder, LoneEscWaitsForMoreBytes) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed("\x1b", 0, out);
  EXPECT_TRUE(out.empty());
  // An Esc may be a key or the start of a sequence. The decoder holds it and reports it as
  // pending, and it is for the caller to wait a while and then Flush.
  EXPECT_TRUE(decoder.pending());
  decoder.Feed("[B", 1, out);  // the rest of the sequence in a later read
  EXPECT_EQ(Describe(out), "k5000");
  EXPECT_FALSE(decoder.pending());
}

TEST(InputDecoder, SequenceSplitAcrossReads) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  // Single bytes cut through the middle of a function key, a three-byte UTF-8 character and a
  // mouse report; each has to be kept until its last byte arrives.
  for (char c : std::string("\x1b[15;5~\xe2\x95\x94\x1b[<0;2;3M")) decoder.Feed(std::string(1, c), 0, out);
  EXPECT_EQ(Describe(out), "k6200+c k00C9u2554 m0:1,2b1");
}

TEST(InputDecoder, PasteSpansReadsAndIsNeverFlushed) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  // The mark that ends the paste, `\x1b[201~`, is cut after its 2.
  decoder.Feed("\x1b[200~ab\x1b[2", 0, out);
  EXPECT_FALSE(decoder.pending());  // no Esc timeout inside a paste
  // This must leave the half mark alone. Were it given out or dropped here, the `01~` of the next
  // read would count as pasted text and the paste would never end.
  decoder.Flush(out);
  decoder.Feed("01~c", 100, out);
  EXPECT_EQ(Describe(out), "k1E61 k3062 k2E63");
}

TEST(InputDecoder, DoubleClickByTimeAndPlace) {
  struct Case {
    const char* name;
    // The first press is at time 0, so this is also the gap between the presses: 200 ms still
    // makes a double click and 401 ms no longer does.
    int64_t secondAtMs;
    const char* second;
    bool doubleClick;
  };
  const Case cases[] = {
      {"same place, soon", 200, "\x1b[<0;5;5M", true},
      {"same place, late", 401, "\x1b[<0;5;5M", false},
      {"other place", 100, "\x1b[<0;6;5M", false},
      {"other button", 100, "\x1b[<2;5;5M", false},
  };
  for (const Case& c : cases) {
    InputDecoder decoder;
    std::vector<InputEvent> out;
    // Press and release are events 0 and 1, which makes the second press number 2.
    decoder.Feed("\x1b[<0;5;5M\x1b[<0;5;5m", 0, out);
    decoder.Feed(c.second, c.secondAtMs, out);
    ASSERT_EQ(out.size(), 3u) << c.name;
    EXPECT_FALSE(out[0].mouse.doubleClick) << c.name;
    EXPECT_EQ(out[2].mouse.doubleClick, c.doubleClick) << c.name;
  }
}

TEST(InputDecoder, ThirdClickStartsAfresh) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  // The presses come at 0, 100 and 200 ms. The second is a double click and uses up the first; the
  // third is just as close to the second but counts as single, or three clicks would act as two
  // doubles.
  for (int i = 0; i < 3; ++i) decoder.Feed("\x1b[<0;5;5M\x1b[<0;5;5m", i * 100, out);
  EXPECT_EQ(Describe(out), "m0:4,4b1 m1:4,4b0 m0:4,4b1d m1:4,4b0 m0:4,4b1 m1:4,4b0");
}

TEST(InputDecoder, RunawaySequenceIsDroppedWhole) {
  // A hundred digits are more than a real sequence has. Even where the decoder stops collecting
  // them it must go on swallowing up to the end, or the remaining digits would come out as typed
  // keys.
  const std::string runaway = "\x1b[" + std::string(100, '1');
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  // The a in "ab" is itself a final byte, so it goes with the sequence and just the b is a key.
  // Enter is a control byte: it breaks the sequence off and still counts as a key.
  const Case cases[] = {
      {"ended by a final byte", runaway + "~a", "k1E61"},
      {"ended by a letter", runaway + "ab", "k3062"},
      {"broken by Enter", runaway + "\r", "k1C0D"},
  };
  for (const Case& c : cases) {
    // Both ways of feeding must agree, so the state of swallowing has to outlast a single Feed
    // call.
    InputDecoder whole, pieces;
    std::vector<InputEvent> a, b;
    whole.Feed(c.bytes, 0, a);
    for (char ch : c.bytes) pieces.Feed(std::string(1, ch), 0, b);
    EXPECT_EQ(Describe(a), c.expected) << c.name;
    EXPECT_EQ(Describe(b), c.expected) << c.name << ", a byte at a time";
  }
}

}  // namespace
