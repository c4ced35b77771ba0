// Windows-1251 <-> UTF-8 at the edges of the core.
#include <gtest/gtest.h>

#include "cp1251_codec.h"

namespace slovomol {
namespace {

TEST(Codec, EveryByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << b;
  }
}

TEST(Codec, KnownCharactersAndReplacements) {
  EXPECT_EQ(Cp1251ToUtf8("\xCC\xE0\xEC\xE0 \xA8\xB8 \xB9 \x97"), "Мама Ёё № —");
  EXPECT_EQ(Utf8ToCp1251("Ґ€…«»"), "\xA5\x88\x85\xAB\xBB");
  // No Windows-1251 form, and malformed UTF-8: one "?" each.
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c"), "a?b?c");
  EXPECT_EQ(Utf8ToCp1251("x\xD0y\xFF"), "x?y?");
  EXPECT_EQ(Utf8ToCp1251("\xC0\xAF"), "??");
}

TEST(Codec, StressMarksAreDroppedSoTheWordKeepsItsLetters) {
  // U+0301 and U+0300, composed after the vowel, and the other combining marks.
  EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251("Бо\u0301льшие и ме\u0300ньшие")), "Большие и меньшие");
  EXPECT_EQ(Utf8ToCp1251("\u0301"), "");
  EXPECT_EQ(Utf8ToCp1251("й\u0302"), Utf8ToCp1251("й?"));
}

}  // namespace
}  // namespace slovomol
