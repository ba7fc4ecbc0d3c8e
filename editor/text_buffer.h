// The bytes of one text, held as they are (CR LF line ends, tabs, UTF-8 and
// any other byte), in a gap buffer so that an edit anywhere costs the same:
// only the distance the gap moves, never the whole text. The line index
// beside it follows every edit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/line_index.h"

namespace editor {

class TextBuffer {
 public:
  static constexpr size_t kMaxBytes = 65520;

  size_t size() const { return storage_.size() - (gapEnd_ - gapStart_); }
  bool empty() const { return size() == 0; }
  uint8_t operator[](size_t pos) const {
    return storage_[pos < gapStart_ ? pos : pos + (gapEnd_ - gapStart_)];
  }

  // Whether replacing `count` bytes by `length` bytes keeps the text within
  // kMaxBytes.
  bool Fits(size_t count, size_t length) const { return size() - count + length <= kMaxBytes; }
  // Replaces the `count` bytes at `pos` by `text`. False, with nothing
  // changed, when the result would pass kMaxBytes. A failed allocation
  // throws std::bad_alloc, also with nothing changed.
  bool Replace(size_t pos, size_t count, std::string_view text);
  bool Insert(size_t pos, std::string_view text) { return Replace(pos, 0, text); }
  void Erase(size_t pos, size_t count) { Replace(pos, count, {}); }
  // The whole text is replaced; false (nothing changed) beyond kMaxBytes.
  bool Assign(std::string_view text) { return Replace(0, size(), text); }

  const LineIndex& lines() const { return lines_; }
  // Changes with every edit, so that what was worked out from the text can
  // tell whether it still holds.
  uint64_t version() const { return version_; }

  std::string Slice(size_t pos, size_t count) const;
  std::string Text() const { return Slice(0, size()); }
  // The text as its two stored runs, before and after the gap.
  std::string_view Before() const;
  std::string_view After() const;

 private:
  void MoveGap(size_t pos);
  void Grow(size_t needed);

  std::vector<uint8_t> storage_;
  LineIndex lines_;
  size_t gapStart_ = 0;
  size_t gapEnd_ = 0;
  uint64_t version_ = 0;
};

}  // namespace editor
