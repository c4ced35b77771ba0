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
    exparr items;
    std::string text;
    std::vector<ChangeSpan> spans;
  };
  const Case cases[] = {
      {{kEnd}, "", {}},
      {{"|b| ", "a\r", "\n", "|cd|" + kEnd, kEnd}, "B a\r\ncd", {{0, 1}, {5, 2}}},
      {{"a ", "|b c|, ", "d" + kEnd, kEnd}, "A b c, d", {{2, 4}}},  // comma from the comma step
      {{"(", "|x|" + kEnd, kEnd}, "(x", {{1, 1}}},
      {{"|a|b ", kEnd}, "Ab ", {{0, 2}}},   // a token that begins with "|"
      {{"a|b ", kEnd}, "A|b ", {}},
      {{"| ", "|x|" + kEnd, kEnd}, " x", {{1, 1}}},
      {{std::string("a\0b ", 4), "|c|" + kEnd, kEnd}, "A", {}},  // a code-0 byte ends the text
  };
  for (const Case& c : cases) {
    const AssembledResult result = AssembleResult(c.items);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.spans, c.spans) << c.text;
  }
}

TEST(ResultAssembly, MarkedJoinKeepsMarksAndCase) {
  EXPECT_EQ(JoinMarkedItems({W("|дом| "), W("стоит.") , kEnd}), W("|дом| стоит."));
}

}  // namespace
}  // namespace slovomol
