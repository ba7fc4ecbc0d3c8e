/*
 * Formats progress texts and keeps one of them standing on the error stream. Started fixes the
 * label, total and start time, and Progress redraws from them through Show, which records the
 * width drawn. Finished, Warning and Error wipe that line through ClearLine first, so a lasting
 * line begins in the first column.
 */
#include "cli/report.h"

#include <cstdio>

#include "platform/utf8.h"

namespace cli {

namespace {

constexpr auto kUpdateInterval = std::chrono::milliseconds(100);  // ten a second
constexpr size_t kLineWidth = 79;  // a line of an 80-column terminal, its last column left free

std::string SecondsLeft(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, seconds < 10 ? "%.1f s left" : "%.0f s left", seconds);
  return text;
}

}  // namespace

std::string GroupedNumber(size_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so commas already set do not shift the places to come: 1234567 gets one
  // at 4, then at 1.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string ProgressText(const std::string& what, size_t bytes, size_t total,
                         std::chrono::duration<double> elapsed) {
  std::string text = what + "  " + GroupedNumber(bytes);
  if (total == 0) return text + " bytes";
  text += " / " + GroupedNumber(total) + " bytes  " + std::to_string(bytes >= total ? 100 : bytes * 100 / total) + "%";
  // No estimate here: zero bytes would divide by zero, and bytes past the total would wrap the
  // unsigned subtraction.
  if (bytes == 0 || bytes >= total || elapsed.count() <= 0) return text;
  // Assumes the average pace so far: 2 s for 12,288 of 60,000 bytes leaves 2 * 47,712 / 12,288,
  // about 7.8 s.
  const double left = elapsed.count() * static_cast<double>(total - bytes) / static_cast<double>(bytes);
  return text + "  " + SecondsLeft(left);
}

StderrReport::StderrReport(std::ostream& err, Settings settings, Clock clock)
    : err_(err), settings_(std::move(settings)), clock_(std::move(clock)) {}

void StderrReport::Status(const std::string& text) {
  if (settings_.terminal && !settings_.quiet) Show(text);
}

void StderrReport::Started(std::string what, size_t total) {
  what_ = std::move(what);
  total_ = total;
  start_ = clock_();
  if (settings_.terminal && !settings_.quiet) Show(ProgressText(what_, 0, total_, {}));
}

void StderrReport::Progress(size_t bytes) {
  if (!settings_.terminal || settings_.quiet) return;
  const auto now = clock_();
  // With no line standing the text is drawn at once, however recent the last one.
  if (shownWidth_ != 0 && now - shown_ < kUpdateInterval) return;
  Show(ProgressText(what_, bytes, total_, now - start_));
}

void StderrReport::Finished(const std::string& line) {
  if (settings_.quiet) return;
  ClearLine();
  err_ << line << '\n' << std::flush;
}

void StderrReport::Warning(const std::string& message) {
  if (settings_.quiet) return;
  ClearLine();
  err_ << settings_.program << ": " << message << '\n' << std::flush;
}

void StderrReport::Error(const std::string& message) {
  ClearLine();
  err_ << settings_.program << ": " << message << '\n' << std::flush;
}

void StderrReport::Show(const std::string& text) {
  const std::string_view line = platform::Utf8Head(text, kLineWidth);
  const size_t width = platform::Utf8Count(line);
  err_ << '\r' << line;
  // Spaces cover the tail of a longer old line: 40 characters after 50 need 10.
  if (shownWidth_ > width) err_ << std::string(shownWidth_ - width, ' ');
  err_ << std::flush;
  shownWidth_ = width;
  shown_ = clock_();
}

void StderrReport::ClearLine() {
  if (shownWidth_ == 0) return;
  err_ << '\r' << std::string(shownWidth_, ' ') << '\r';
  shownWidth_ = 0;
}

}  // namespace cli
