// Joining token items into the shown text and the spans of changed words.
#include <gtest/gtest.h>

#include "result_assembly.h"
#include "rewriter.h"
#include "test_support.h"

namespace slovomol {
namespace {

using test::W;

const std::string kEnd(1, kEndMark);

TEST(ResultAssembly, SpansCoverExactlyTheChangedWords) {
  struct Case {
    TokenItems items;
    std::string text;
    std::vector<ChangeSpan> spans;
  };
  const Case cases[] = {
      {{{kEnd}, {false}}, "", {}},
      {{{"|b| ", "a\r", "\n", "|cd|" + kEnd, kEnd}, {true, false, false, true, false}}, "B a\r\ncd", {{0, 1}, {5, 2}}},
      {{{"a ", "|b c|, ", "d" + kEnd, kEnd}, {false, true, false, false}}, "A b c, d", {{2, 4}}},  // comma step
      {{{"(", "|x|" + kEnd, kEnd}, {false, true, false}}, "(x", {{1, 1}}},
      // A "|" of the source text is text, not a mark.
      {{{"|a|b ", kEnd}, {false, false}}, "|a|b ", {}},
      {{{"a|b ", kEnd}, {false, false}}, "A|b ", {}},
      {{{"| ", "|x|" + kEnd, kEnd}, {false, true, false}}, "| x", {{2, 1}}},
      {{{"||||||", " ", "|x|" + kEnd, kEnd}, {false, false, true, false}}, "|||||| x", {{7, 1}}},
      {{{std::string("a\0b ", 4), "|c|" + kEnd, kEnd}, {false, true, false}}, "A", {}},  // code 0 ends the text
  };
  for (const Case& c : cases) {
    const AssembledResult result = AssembleResult(c.items);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.spans, c.spans) << c.text;
  }
}

TEST(ResultAssembly, OnlySoundSpansReachTheControl) {
  struct Case {
    std::vector<ChangeSpan> spans;
    std::vector<ChangeSpan> sound;
  };
  const Case cases[] = {
      {{{0, 2}, {2, 3}}, {{0, 2}, {2, 3}}},
      {{{0, 3}, {1, 2}, {3, 1}}, {{0, 3}, {3, 1}}},  // overlapping the one before
      {{{-6, 8}, {4, 9}}, {{4, 6}}},                 // before the text; beyond its end
      {{{10, 1}, {2, 0}, {3, -1}}, {}},              // outside or empty
  };
  for (const Case& c : cases) EXPECT_EQ(SoundSpans(c.spans, 10), c.sound);
}

TEST(ResultAssembly, UnmarkedJoinKeepsSourcePipesAndCase) {
  const TokenItems items{{"|b|, ", "a|b ", "|", "|c|" + kEnd, kEnd}, {true, false, false, true, false}};
  EXPECT_EQ(JoinUnmarkedItems(items), "b, a|b |c");
}

TEST(ResultAssembly, MarkedJoinKeepsMarksAndCase) {
  EXPECT_EQ(JoinMarkedItems({{W("|дом| "), W("стоит."), kEnd}, {true, false, false}}), W("|дом| стоит."));
}

}  // namespace
}  // namespace slovomol
