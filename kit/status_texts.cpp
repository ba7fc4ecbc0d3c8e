/*
 * Turns byte counts, elapsed times and overlong final lines into short display texts. Nothing is
 * kept between calls, so each result depends on the arguments alone. TookText joins the results of
 * DurationText and SpeedText, and FitFinalLine takes a list apart with Split, rebuilds it with
 * fewer names through Shortened and falls back to Cut. Widths are counted with Utf8Count, not in
 * bytes.
 */
#include "kit/status_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/utf8.h"

namespace kit {

namespace {

using Seconds = std::chrono::duration<double>;
constexpr Elapsed kWorthTiming = std::chrono::seconds{1};
constexpr double kKilobyte = 1024;
constexpr std::string_view kListStart = ": ", kListSeparator = ", ", kRemarkStart = "; ";
constexpr std::string_view kEllipsis = "\u2026";

std::string Fixed1(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string MinutesAndSeconds(long seconds) {
  return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

// The items are views into `list`, whose text must outlive them. An empty list gives one empty
// item, so the result is never empty.
std::vector<std::string_view> Split(std::string_view list) {
  std::vector<std::string_view> items;
  for (size_t at = 0;;) {
    const size_t next = list.find(kListSeparator, at);
    items.push_back(list.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return items;
    at = next + kListSeparator.size();
  }
}

std::string Cut(std::string_view line, size_t width) {
  if (platform::Utf8Count(line) <= width) return std::string(line);
  if (width == 0) return "";
  // One place of the width goes to the ellipsis.
  return std::string(platform::Utf8Head(line, width - 1)) + std::string(kEllipsis);
}

// The first `kept` names, then "… and N more" for the others.
std::string Shortened(const std::vector<std::string_view>& items, size_t kept) {
  std::string list;
  for (size_t i = 0; i < kept; ++i) {
    if (i > 0) list += kListSeparator;
    list += items[i];
  }
  // With no name kept, the space that ends kListStart already stands before the ellipsis.
  if (kept > 0) list += ' ';
  return list + std::string(kEllipsis) + " and " + std::to_string(items.size() - kept) + " more";
}

}  // namespace

std::string PercentText(uint64_t done, uint64_t total) {
  if (total == 0 || done >= total) return "100%";
  // Adding half of the total before dividing rounds: 26,881 of 60,000 is 5,436,200 / 120,000, so
  // 45.
  uint64_t percent = (done * 200 + total) / (2 * total);  // to the nearest
  // 999 of 1,000 rounds to 100, which is kept for the finished count.
  if (percent > 99) percent = 99;
  return std::to_string(percent) + "%";
}

std::string TimeLeftText(uint64_t moved, uint64_t remaining, Elapsed elapsed) {
  if (elapsed < kWorthTiming || moved == 0 || remaining == 0) return "";
  const double seconds = Seconds(elapsed).count() * static_cast<double>(remaining) / static_cast<double>(moved);
  // At least 1, since bytes still remain.
  const long whole = std::max(1L, std::lround(seconds));
  return (whole < 60 ? std::to_string(whole) + " s" : MinutesAndSeconds(whole)) + " left";
}

std::string DurationText(Elapsed elapsed) {
  const double seconds = Seconds(elapsed).count();
  // From 59.95 on, one decimal would print "60.0 s"; 59.96 becomes "1 min 0 s" instead.
  if (seconds < 59.95) return Fixed1(seconds) + " s";
  return MinutesAndSeconds(std::lround(seconds));
}

std::string SpeedText(uint64_t bytes, Elapsed elapsed) {
  // `elapsed` must not be zero; TookText calls this only from one second up.
  const double perSecond = static_cast<double>(bytes) / Seconds(elapsed).count();
  if (perSecond < kKilobyte) return std::to_string(std::lround(perSecond)) + " bytes/s";
  const double kilobytes = perSecond / kKilobyte;
  // 9.96 would print as "10.0", so it goes to the whole-number form, "10 KB/s".
  if (kilobytes < 9.95) return Fixed1(kilobytes) + " KB/s";
  return std::to_string(std::lround(kilobytes)) + " KB/s";
}

std::string TookText(uint64_t bytes, Elapsed elapsed) {
  if (elapsed < kWorthTiming) return "";
  return " in " + DurationText(elapsed) + ", " + SpeedText(bytes, elapsed);
}

std::string FitFinalLine(std::string_view line, size_t width) {
  if (platform::Utf8Count(line) <= width) return std::string(line);
  const size_t listAt = line.find(kListStart);
  if (listAt == std::string_view::npos) return Cut(line, width);
  const size_t namesAt = listAt + kListStart.size();
  // Without a remark, find gives npos and the minimum makes the list run to the end of the line.
  const size_t remarkAt = std::min(line.find(kRemarkStart, namesAt), line.size());
  const std::vector<std::string_view> items = Split(line.substr(namesAt, remarkAt - namesAt));
  if (items.size() < 2) return Cut(line, width);
  const std::string_view head = line.substr(0, namesAt), remark = line.substr(remarkAt);
  // Names are given up before the remark: it is dropped only when it doesn't fit even with no name
  // kept.
  for (std::string_view tail : {remark, std::string_view{}}) {
    for (size_t kept = items.size() - 1;; --kept) {
      std::string fitted = std::string(head) + Shortened(items, kept) + std::string(tail);
      if (platform::Utf8Count(fitted) <= width) return fitted;
      // Leaves before --kept would wrap the unsigned count round.
      if (kept == 0) break;
    }
  }
  return Cut(line, width);
}

}  // namespace kit
