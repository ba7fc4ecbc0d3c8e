#include "editor/text_buffer.h"

#include <gtest/gtest.h>

#include "editor/text_lines.h"

namespace {

using editor::TextBuffer;

TEST(TextBuffer, EditsAnywhereMatchAPlainString) {
  struct Step {
    size_t pos, count;
    std::string text;
  } steps[] = {
      {0, 0, "hello world"}, {5, 0, ","},  {0, 0, ">> "},      {100, 0, "!"},
      {3, 5, "H"},           {2, 1, ""},   {6, 0, std::string(3000, 'x')},
      {10, 2990, "y"},       {0, 3, "ab"}, {7, 100, "tail"},
  };
  TextBuffer buffer;
  std::string model;
  for (const auto& step : steps) {
    ASSERT_TRUE(buffer.Replace(step.pos, step.count, step.text));
    size_t pos = std::min(step.pos, model.size());
    model.replace(pos, std::min(step.count, model.size() - pos), step.text);
    ASSERT_EQ(buffer.Text(), model) << "after replacing at " << step.pos;
    ASSERT_EQ(buffer.size(), model.size());
  }
  for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(buffer[i], uint8_t(model[i])) << i;
  EXPECT_EQ(buffer.Slice(4, 6), model.substr(4, 6));
  EXPECT_EQ(std::string(buffer.Before()) + std::string(buffer.After()), model);
}

TEST(TextBuffer, RefusesToPassTheLimitAndChangesNothing) {
  TextBuffer buffer;
  ASSERT_TRUE(buffer.Assign(std::string(TextBuffer::kMaxBytes - 1, 'a')));
  EXPECT_TRUE(buffer.Insert(10, "b"));
  EXPECT_EQ(buffer.size(), TextBuffer::kMaxBytes);
  std::string before = buffer.Text();
  EXPECT_FALSE(buffer.Insert(0, "c"));
  EXPECT_FALSE(buffer.Replace(5, 1, "cd"));
  EXPECT_EQ(buffer.Text(), before);
  EXPECT_TRUE(buffer.Replace(5, 2, "cd"));  // same size still fits
  EXPECT_FALSE(buffer.Assign(std::string(TextBuffer::kMaxBytes + 1, 'a')));
  EXPECT_EQ(buffer.size(), TextBuffer::kMaxBytes);
}

struct LineCase {
  std::string text;
  size_t pos;
  size_t start, end;
  int line, column;
};

TEST(TextLines, LinesAndColumns) {
  const LineCase cases[] = {
      {"", 0, 0, 0, 0, 0},
      {"abc", 2, 0, 3, 0, 2},
      {"ab\r\ncd", 4, 4, 6, 1, 0},
      {"ab\r\ncd", 2, 0, 2, 0, 2},
      {"ab\r\ncd\r\n", 8, 8, 8, 2, 0},
      {"ab\ncd", 5, 3, 5, 1, 2},     // lone LF
      {"ab\rcd", 4, 3, 5, 1, 1},     // lone CR
      {"\t", 1, 0, 1, 0, 8},
      {"a\tb", 2, 0, 3, 0, 8},
      {"1234567\tx", 8, 0, 9, 0, 8},
      {"12345678\tx", 9, 0, 10, 0, 16},
      {"a\r\n\r\n\tb", 7, 5, 7, 2, 9},
  };
  for (const auto& c : cases) {
    editor::TextBuffer text;
    text.Assign(c.text);
    SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\" at " << c.pos);
    EXPECT_EQ(editor::LineStart(text, c.pos), c.start);
    EXPECT_EQ(editor::LineEnd(text, c.pos), c.end);
    EXPECT_EQ(editor::LineNumber(text, c.pos), c.line);
    EXPECT_EQ(editor::ColumnOf(text, c.pos), c.column);
    EXPECT_EQ(editor::LineAt(text, c.line), c.start);
  }
}

TEST(TextLines, CountsNavigationAndColumnsBack) {
  editor::TextBuffer text;
  text.Assign("one\r\n\ttwo three\r\nfour_5 six");
  EXPECT_EQ(editor::LineCount(text), 3);
  EXPECT_EQ(editor::LineAt(text, 1), 5u);
  EXPECT_EQ(editor::LineAt(text, 9), 17u);  // past the end: the last line
  EXPECT_EQ(editor::NextLineStart(text, 1), 5u);
  EXPECT_EQ(editor::PrevLineStart(text, 20), 5u);
  EXPECT_EQ(editor::PrevLineStart(text, 2), 0u);
  // Columns inside a tab belong to the tab; past the end, the line's end.
  EXPECT_EQ(editor::PosAtColumn(text, 5, 0), 5u);
  EXPECT_EQ(editor::PosAtColumn(text, 5, 7), 5u);
  EXPECT_EQ(editor::PosAtColumn(text, 5, 8), 6u);
  EXPECT_EQ(editor::PosAtColumn(text, 5, 60), 15u);
  // A CR LF pair is one step.
  EXPECT_EQ(editor::NextCharPos(text, 3), 5u);
  EXPECT_EQ(editor::PrevCharPos(text, 5), 3u);
  EXPECT_EQ(editor::NextCharPos(text, 27), 27u);
  EXPECT_EQ(editor::PrevCharPos(text, 0), 0u);
  // Words: letters, digits and underscores.
  EXPECT_EQ(editor::NextWordPos(text, 0), 6u);
  EXPECT_EQ(editor::NextWordPos(text, 6), 10u);
  EXPECT_EQ(editor::NextWordPos(text, 17), 24u);
  EXPECT_EQ(editor::PrevWordPos(text, 24), 17u);
  EXPECT_EQ(editor::PrevWordPos(text, 6), 0u);
  EXPECT_EQ(editor::NextWordPos(text, 24), 27u);
}

}  // namespace
