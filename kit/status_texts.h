// The texts of the status row that are worked out rather than fixed: how
// far a count has come, how long the rest will take, how long a transfer
// took and how fast it went, and a final line fitted to the row.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

using Elapsed = std::chrono::steady_clock::duration;

// After the name of what arrived with a wrong checksum (kept as it came).
inline constexpr std::string_view kChecksumMark = " (checksum error)";

// 26,881 of 60,000 as "45%": to the nearest percent, but never "100%"
// before the last byte.
std::string PercentText(uint64_t done, uint64_t total);
// "1 s left" once a second of the count has passed: the rest at the speed
// so far (`moved` bytes in `elapsed`); "" before that.
std::string TimeLeftText(uint64_t moved, uint64_t remaining, Elapsed elapsed);
// "2.1 s", "12.0 s", "2 min 5 s".
std::string DurationText(Elapsed elapsed);
// "750 bytes/s", "2.4 KB/s", "28 KB/s" (a KB is 1,024 bytes).
std::string SpeedText(uint64_t bytes, Elapsed elapsed);
// " in 2.1 s, 28 KB/s" for a transfer of at least a second; "" for a
// shorter one, whose speed says little.
std::string TookText(uint64_t bytes, Elapsed elapsed);

// A final line of at most `width` characters. A longer one that lists
// names ("Received 30 variables: a, b, …") keeps the names that fit and
// ends the list with "… and 12 more"; a remark after the list ("; …")
// stays when there is room. Any other long line is cut with "…".
std::string FitFinalLine(std::string_view line, size_t width);

}  // namespace kit
