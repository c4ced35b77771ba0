// Casing, trimming, collation and the two general text routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cp1251.h"
#include "cp1251_codec.h"
#include "test_support.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

using test::W;

// Every byte that ToLowerChar changes is counted as the upper member of a pair, and ToUpperChar
// must map its lower form back to it. The code point gap must be 0x20, 0x50 or 1. For example, Ё
// and ё are U+0401 and U+0451, which are 0x50 apart.
TEST(Casing, ExactlySeventyThreePairsEachTheUnicodeCasePartner) {
  int pairs = 0;
  for (int b = 0; b < 256; ++b) {
    const char upper = static_cast<char>(b);
    const char lower = ToLowerChar(upper);
    if (lower == upper) continue;
    ++pairs;
    EXPECT_EQ(ToUpperChar(lower), upper) << b;
    const char32_t distance = Cp1251ToCodePoint(lower) - Cp1251ToCodePoint(upper);
    EXPECT_TRUE(distance == 0x20 || distance == 0x50 || distance == 1) << b;
  }
  EXPECT_EQ(pairs, 73);
  EXPECT_EQ(UpperCase(W("ёж, Ёлка 12!")), W("ЁЖ, ЁЛКА 12!"));
  EXPECT_EQ(LowerCase(W("ЇЖАК Іван")), W("їжак іван"));
}

TEST(Trim, RemovesEveryControlCharacterAndSpaceAtBothEnds) {
  // The literal holds a NUL, so its length of 13 is passed explicitly. NUL through space are
  // stripped from both ends. 0x7F is not stripped, so it stops the trim at the back and keeps the
  // 0x1F and the space before it.
  EXPECT_EQ(Trim(std::string("\0 \t\r\nab c\x1f \x7f", 13)), std::string("ab c\x1f \x7f"));
  EXPECT_EQ(Trim(" \r\n "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(Collation, RussianAlphabeticalOrderWithCaseIgnored) {
  std::vector<std::string> words = {W("Яма"), W("ёж"), W("ель"), W("Жук"), W("апрель"), "zoo",
                                    "Apple", "42", W("Ель")};
  // The sort is stable, so words that CompareText calls equal (ель, Ель) keep their input order.
  // Digits sort before Latin, Latin before Cyrillic, and ё falls between е and ж.
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return CompareText(a, b) < 0; });
  const std::vector<std::string> expected = {"42", "Apple", "zoo", W("апрель"), W("ель"), W("Ель"),
                                             W("ёж"), W("Жук"), W("Яма")};
  EXPECT_EQ(words, expected);
  EXPECT_EQ(CompareText(W("ДОМ"), W("дом")), 0);
  EXPECT_LT(CompareText(W("дом"), W("дома")), 0);
}

TEST(SplitByChar, DropsEmptyPiecesButKeepsTheRemainder) {
  struct Case {
    std::string text;
    exparr pieces;
  };
  // A leading separator and empty pieces between separators are dropped, but a trailing separator
  // adds one empty piece. Empty input yields one empty piece, and an embedded NUL is ordinary
  // data.
  const Case cases[] = {
      {"|a|b|c|", {"a", "b", "c", ""}},
      {"|a|b|c", {"a", "b", "c"}},
      {"||a||b|", {"a", "b", ""}},
      {"x|a|", {"x", "a", ""}},
      {"abc", {"abc"}},
      {"", {""}},
      {std::string("a\0|b", 4), {std::string("a\0", 2), "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitByChar(c.text, '|'), c.pieces) << c.text;
}

TEST(ReplaceEvery, LeftToRightWithoutOverlapOrRescanning) {
  struct Case {
    std::string text, find, replacement, expected;
  };
  // For "aaa" with "aa"→"a", the match at 0 is replaced and the scan resumes at 2, giving "a"+"a".
  // A replacement containing the search text is not searched again, and an empty search text
  // leaves the text unchanged.
  const Case cases[] = {
      {W("|красивый| "), "|", "", W("красивый ")},
      {"aaa", "aa", "a", "aa"},
      {"abab", "ab", "abab", "abababab"},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
      {"a.b.c", ".", "", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceEvery(c.text, c.find, c.replacement), c.expected) << c.text;
}

}  // namespace
}  // namespace slovomol
