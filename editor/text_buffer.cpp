#include "editor/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace editor {

namespace {
constexpr size_t kFirstCapacity = 1024;
}

bool TextBuffer::Replace(size_t pos, size_t count, std::string_view text) {
  pos = std::min(pos, size());
  count = std::min(count, size() - pos);
  if (!Fits(count, text.size())) return false;
  lines_.Reserve(text.size());  // may throw; nothing changed yet
  size_t gap = gapEnd_ - gapStart_;
  if (text.size() > gap + count) Grow(size() - count + text.size());
  MoveGap(pos);
  gapEnd_ += count;  // the erased bytes join the gap
  if (!text.empty()) std::memcpy(storage_.data() + gapStart_, text.data(), text.size());
  gapStart_ += text.size();
  lines_.Update(*this, pos, count, text.size());
  ++version_;
  return true;
}

void TextBuffer::MoveGap(size_t pos) {
  uint8_t* data = storage_.data();
  if (pos < gapStart_) {
    size_t n = gapStart_ - pos;
    std::memmove(data + gapEnd_ - n, data + pos, n);
    gapStart_ -= n;
    gapEnd_ -= n;
  } else if (pos > gapStart_) {
    size_t n = pos - gapStart_;
    std::memmove(data + gapStart_, data + gapEnd_, n);
    gapStart_ += n;
    gapEnd_ += n;
  }
}

void TextBuffer::Grow(size_t needed) {
  // Doubling keeps typing cheap; the cap keeps a full text at its limit.
  size_t capacity = std::max(kFirstCapacity, storage_.size());
  while (capacity < needed) capacity *= 2;
  capacity = std::max(needed, std::min(capacity, kMaxBytes));
  std::vector<uint8_t> grown(capacity);  // may throw; nothing changed yet
  size_t after = storage_.size() - gapEnd_;
  std::copy(storage_.begin(), storage_.begin() + gapStart_, grown.begin());
  std::copy(storage_.begin() + gapEnd_, storage_.end(), grown.end() - after);
  gapEnd_ = capacity - after;
  storage_.swap(grown);
}

std::string TextBuffer::Slice(size_t pos, size_t count) const {
  pos = std::min(pos, size());
  count = std::min(count, size() - pos);
  std::string out;
  out.reserve(count);
  std::string_view before = Before(), after = After();
  if (pos < before.size()) out.append(before.substr(pos, count));
  size_t rest = count - out.size();
  if (rest > 0) out.append(after.substr(pos + out.size() - before.size(), rest));
  return out;
}

std::string_view TextBuffer::Before() const {
  return {reinterpret_cast<const char*>(storage_.data()), gapStart_};
}

std::string_view TextBuffer::After() const {
  return {reinterpret_cast<const char*>(storage_.data()) + gapEnd_, storage_.size() - gapEnd_};
}

}  // namespace editor
