// The text screens' colours and boxes by name. Every screen of the shell,
// the selector and the transfers draws with these, so each look is said in
// one place and a call reads as what it draws.
#pragma once

namespace kit {

// The sixteen text-mode colours, by their numbers.
enum Color : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kRed = 4,
  kLightGrey = 7,
  kLightBlue = 9,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A text colour on a background.
struct Colors {
  int text;
  int background;
};

// The screen cell's attribute byte of a pair: background in the high
// nibble, text in the low.
constexpr unsigned char AttributeOf(Colors colors) {
  return static_cast<unsigned char>((colors.background & 0x0F) << 4 | (colors.text & 0x0F));
}

// A line whose box characters (bytes from 0x80) have a colour of their own.
struct LineColors {
  int low;   // bytes below 0x80
  int high;  // bytes from 0x80 up
  int background;
};

// A rectangle of screen cells, 1-based and inclusive; a box's frame lies
// one cell outside it.
struct Area {
  int left, top, right, bottom;
};

namespace palette {
inline constexpr Colors kPlain{kLightGrey, kBlack};     // lists, the receive window, the exit box's question, row 25
inline constexpr Colors kBright{kWhite, kBlack};        // titles, menu items, the port box's question
inline constexpr Colors kMenuBar{kBlack, kGreen};       // the chosen menu item
inline constexpr Colors kHidden{kBlack, kBlack};        // where the cursor rests unseen
inline constexpr Colors kNotice{kYellow, kBlack};       // exit, port, receive and message boxes
inline constexpr Colors kDialog{kWhite, kBlue};         // name, directory, damaged-file and warning boxes
inline constexpr Colors kPortChoices{kLightBlue, kBlack};
inline constexpr Colors kAsking{kLightGrey, kBlue};     // the selector's delete question
inline constexpr Colors kProblem{kWhite, kRed};         // a device problem
inline constexpr Colors kProblemTitle{kYellow, kRed};   // its first line, the device
inline constexpr Colors kLegend{kLightGrey, kBlack};    // the main screen's key legend
inline constexpr Colors kLegendKey{kBlack, kLightGrey}; // its key letters
inline constexpr LineColors kMainFrame{kWhite, kYellow, kBlack};
}  // namespace palette

namespace boxes {
inline constexpr Area kWholeScreen{1, 1, 80, 25};  // no frame: it would not fit
inline constexpr Area kExit{30, 10, 50, 12};
inline constexpr Area kChangeDirectory{20, 9, 60, 13};
inline constexpr Area kChangePort{20, 9, 60, 21};
inline constexpr Area kChangeCalculator{20, 9, 60, 14};
inline constexpr Area kName{30, 10, 50, 13};
inline constexpr Area kReceiving{10, 5, 69, 20};
// A menu of `items` lines.
constexpr Area Menu(int items) { return {15, 8, 65, items + 13}; }
}  // namespace boxes

}  // namespace kit
