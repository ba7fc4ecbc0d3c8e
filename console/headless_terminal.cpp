/*
 * Plays scripted input back to the program: the push methods fill two queues, and ReadEvents hands
 * over at most one entry a call, a waiting read emptying the script before it turns to the delayed
 * events.
 */
#include "console/headless_terminal.h"

#include "platform/utf8.h"

namespace platform {

void HeadlessTerminal::PushText(const std::string& text) {
  for (char c : text) Push(InputEvent::Char(static_cast<uint8_t>(c)));
}

void HeadlessTerminal::PushUtf8(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    Utf8Char c = DecodeUtf8(text, at);
    Push(InputEvent::Text(c.ch));
    at += c.length;
  }
}

void HeadlessTerminal::PushAfterPolls(long polls, const InputEvent& event) {
  delayed_.push_back(Delayed{polls, event});
}

bool HeadlessTerminal::ReadEvents(std::vector<InputEvent>& out, int timeoutMs) {
  if (gone_) return false;
  if (timeoutMs == 0) {
    ++polls_;
    // Only the front entry counts down, so a later count starts once the one before it is
    // delivered: counts 3 and 2 arrive at polls 3 and 5.
    if (delayed_.empty() || --delayed_.front().polls > 0) return false;
  } else if (!script_.empty()) {
    out.insert(out.end(), script_.front().begin(), script_.front().end());
    script_.pop_front();
    return true;
  } else if (delayed_.empty()) {
    if (timeoutMs < 0) throw HeadlessInputExhausted();
    return false;
  }
  // A delayed key: due after its count of polls, or at once for a read
  // that waits.
  out.push_back(delayed_.front().event);
  delayed_.pop_front();
  return true;
}

}  // namespace platform
