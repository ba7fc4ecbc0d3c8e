#include "kit/status_row.h"

#include <any>
#include <utility>

#include "kit/palette.h"
#include "kit/status_texts.h"
#include "console/console.h"
#include "platform/utf8.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kProgressEvery{100};
constexpr uint8_t kStatusColors = AttributeOf(palette::kPlain);

struct StatusState {
  StatusClock clock;
  bool progressShown = false;
  Clock::time_point lastProgress{};
  // The count under way: what it counts, since when and from which byte.
  std::string counting;
  Clock::time_point countStart{};
  uint32_t countStartDone = 0, lastDone = 0;
  std::string finalLine;
  std::string nextRemarks;  // for the next final line
  uint64_t standsUntilKeysTaken = 0;  // keys taken when the next one clears it
};

// The state is kept with the console the row is drawn on, so that no line
// outlives its screen; with no console there is none.
StatusState* State() {
  if (!platform::HasConsole()) return nullptr;
  std::any& slot = platform::TheConsole().statusRowState();
  if (!slot.has_value()) slot = StatusState{};
  return std::any_cast<StatusState>(&slot);
}

Clock::time_point Now() {
  const StatusState* state = State();
  return state != nullptr && state->clock ? state->clock() : Clock::now();
}

// The time left of the count under way, which starts anew with another
// name or size, or when the count goes back.
std::string TimeLeft(StatusState& state, std::string counting, uint32_t done, uint32_t total,
                     Clock::time_point now) {
  if (counting != state.counting || done < state.lastDone) {
    state.counting = std::move(counting);
    state.countStart = now;
    state.countStartDone = done;
  }
  state.lastDone = done;
  const std::string left = TimeLeftText(done - state.countStartDone, total > done ? total - done : 0, now - state.countStart);
  return left.empty() ? "" : "  " + left;
}

// Written cell by cell, whatever the console window is, so that UTF-8 text
// shows as itself; the last cell is left alone as everywhere on row 25.
void WriteRow(std::string text) {
  if (!platform::HasConsole()) return;
  platform::Screen& screen = platform::TheConsole().screen();
  const int row = screen.height() - 1;
  text = FitFinalLine(text, static_cast<size_t>(screen.width() - 1));
  size_t at = 0;
  for (int col = 0; col < screen.width() - 1; ++col) {
    const platform::Utf8Char c = at < text.size() ? platform::DecodeUtf8(text, at) : platform::Utf8Char{};
    at += c.length;
    screen.PutChar(col, row, c.length > 0 ? c.ch : U' ', kStatusColors);
  }
  platform::TheConsole().Present(false);
}

}  // namespace

void SetStatusClock(StatusClock clock) {
  StatusState* state = State();
  if (state == nullptr) return;
  state->clock = std::move(clock);
  state->progressShown = false;  // a count paced by the old clock says nothing
  state->counting.clear();
}

std::chrono::steady_clock::time_point StatusNow() { return Now(); }

void ShowWaiting(std::string_view portLabel, std::string_view calculator) {
  if (StatusState* state = State()) state->progressShown = false;
  WriteRow("Waiting for the " + std::string(calculator) + " on " + std::string(portLabel) + " \u2013 any key stops");
}

void ShowProgress(std::string_view verb, std::string_view name, uint32_t done, uint32_t total) {
  StatusState* state = State();
  if (state == nullptr) return;
  const Clock::time_point now = Now();
  const std::string what = std::string(verb) + " " + std::string(name);
  const std::string left = TimeLeft(*state, what + " " + std::to_string(total), done, total, now);
  // The last count always shows: it stands while the calculator answers.
  if (done < total && state->progressShown && now - state->lastProgress < kProgressEvery) return;
  state->progressShown = true;
  state->lastProgress = now;
  WriteRow(what + ": " + GroupDigits(done) + " of " + GroupDigits(total) + " bytes  " + PercentText(done, total) + left);
}

void ShowStatus(std::string_view line) {
  if (StatusState* state = State()) state->progressShown = false;
  WriteRow(std::string(line));
}

void ShowHint(std::string_view line) {
  if (!RedrawFinal()) ShowStatus(line);
}

void ShowFinal(std::string line) {
  StatusState* state = State();
  if (state == nullptr) return;
  platform::Console& console = platform::TheConsole();
  state->progressShown = false;
  state->finalLine = std::move(line);
  if (!state->nextRemarks.empty()) state->finalLine += "; " + std::exchange(state->nextRemarks, {});
  // Keys already typed (the one that stopped the transfer) do not clear it.
  state->standsUntilKeysTaken = console.keysTaken() + console.KeysWaitingCount();
  WriteRow(state->finalLine);
}

void AddToFinal(std::string_view more) {
  StatusState* state = State();
  if (state == nullptr || state->finalLine.empty()) return;
  state->finalLine += "; ";
  state->finalLine += more;
  WriteRow(state->finalLine);
}

void AddToNextFinal(std::string_view more) {
  StatusState* state = State();
  if (state == nullptr) return;
  if (!state->nextRemarks.empty()) state->nextRemarks += "; ";
  state->nextRemarks += more;
}

std::string StandingFinal() {
  StatusState* state = State();
  if (state == nullptr) return "";
  if (platform::TheConsole().keysTaken() > state->standsUntilKeysTaken) state->finalLine.clear();
  return state->finalLine;
}

bool RedrawFinal() {
  const std::string line = StandingFinal();
  if (line.empty()) return false;
  WriteRow(line);
  return true;
}

void ClearFinal() {
  if (StatusState* state = State()) state->finalLine.clear();
}

}  // namespace kit
