// Windows-1251 <-> UTF-8 at the edges of the core.
#include <gtest/gtest.h>

#include "cp1251_codec.h"
#include "text_decoding.h"

namespace slovomol {
namespace {

TEST(Codec, EveryByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    // This includes 0x98, which has no Windows-1251 character and must still survive the round
    // trip.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << b;
  }
}

TEST(Codec, KnownCharactersAndReplacements) {
  EXPECT_EQ(Cp1251ToUtf8("\xCC\xE0\xEC\xE0 \xA8\xB8 \xB9 \x97"), "Мама Ёё № —");
  EXPECT_EQ(Utf8ToCp1251("Ґ€…«»"), "\xA5\x88\x85\xAB\xBB");
  // No Windows-1251 form, and malformed UTF-8: one "?" each.
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c"), "a?b?c");
  // A lead byte cut short by "y" gives one "?", and the "y" is kept, not swallowed.
  EXPECT_EQ(Utf8ToCp1251("x\xD0y\xFF"), "x?y?");
  // C0 can never begin valid UTF-8, so each of the two bytes gives its own "?".
  EXPECT_EQ(Utf8ToCp1251("\xC0\xAF"), "??");
}

TEST(Codec, StressMarksAreDroppedSoTheWordKeepsItsLetters) {
  // U+0301 and U+0300, composed after the vowel, and the other combining marks.
  EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251("Бо\u0301льшие и ме\u0300ньшие")), "Большие и меньшие");
  // A mark with no letter before it leaves nothing.
  EXPECT_EQ(Utf8ToCp1251("\u0301"), "");
  // U+0302 is not dropped: it turns into a "?" like any character with no Windows-1251 form.
  EXPECT_EQ(Utf8ToCp1251("й\u0302"), Utf8ToCp1251("й?"));
}

// Outside text as the file loader and the command line take it: "Мама"
// in each encoding, recognised or given.
TEST(TextDecoding, RecognisedOrGivenEncodings) {
  const std::string cp1251 = "\xCC\xE0\xEC\xE0";
  const std::string utf8 = "Мама";
  const std::string utf16le("\xFF\xFE\x1C\x04\x30\x04\x3C\x04\x30\x04", 10);
  const std::string utf16be("\xFE\xFF\x04\x1C\x04\x30\x04\x3C\x04\x30", 10);
  struct Case {
    const char* name;
    std::string bytes;
    MarkedText detected;
  };
  // In the detected form, each character without a Windows-1251 form leaves byte 0x98 in the text
  // and is kept, in order, in the second member. A UTF-16 surrogate pair is one such character,
  // and an odd last byte gives "?".
  const Case cases[] = {
      {"Windows-1251", cp1251, {cp1251}},
      {"UTF-8", utf8, {cp1251}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, {cp1251}},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", {""}},
      {"UTF-8 beyond Windows-1251", "Mu\u0308ller \u00BD\U0001F600", {"Mu\x98ller \x98\x98", U"\u0308\u00BD\U0001F600"}},
      {"UTF-16 little end first", utf16le, {cp1251}},
      {"UTF-16 big end first", utf16be, {cp1251}},
      {"UTF-16 beyond Windows-1251, odd last byte", std::string("\xFF\xFEx\x00\x2D\x4E\x3D\xD8\x00\xDEy", 11),
       {"x\x98\x98?", U"\u4E2D\U0001F600"}},
      {"UTF-16 lone surrogates and a stress mark",
       std::string("\xFF\xFE\x00\xDC\x3E\x04\x01\x03\x00\xD8", 10), {"?\xEE\x98?", U"\u0301"}},
      {"ASCII", "plain", {"plain"}},
      {"Windows-1251 that is not UTF-8", "\xC4\xEE\xEC", {"\xC4\xEE\xEC"}},
      {"Windows-1251 with its unassigned byte", "\xE4\xEE\x98", {"\xE4\xEE\x98"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.detected) << c.name;
  // A forced UTF-8 still drops its byte-order mark.
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + utf8, TextEncoding::kUtf8).text, cp1251);
  EXPECT_EQ(DecodeText(cp1251, TextEncoding::kCp1251).text, cp1251);
  // A forced Windows-1251 takes UTF-8 bytes one by one, unchanged.
  EXPECT_EQ(DecodeText(utf8, TextEncoding::kCp1251).text, utf8);
}

// What Windows-1251 lacks comes back exactly as it was; what it has, and its
// own unassigned byte with nothing waiting for it, as they were too.
TEST(Codec, CharactersWithoutWindows1251FormComeBackAsTheyWere) {
  const char* const texts[] = {
      "M\u00FCller 5 \u00BD \u2248",
      "\u0411\u043E\u0301\u043B\u044C\u0448\u0438\u0435",  // Бо́льшие
      "\U0001F600 \u4E2D \u00E9t\u00E9 \u2028 \u0098",
      "\u041C\u0430\u043C\u0430 \u00AB\u00BB \u2116",
  };
  for (const char* utf8 : texts) EXPECT_EQ(MarkedToUtf8(Utf8ToMarked(utf8)), utf8) << utf8;
  const MarkedText marked = Utf8ToMarked("\u00FC\u00BD\U0001F600\u0301\u0098");
  // Five foreign characters give five marks, with the stress mark counted among them.
  EXPECT_EQ(marked.text, std::string(5, kForeignMark));
  // A mark byte with nothing listed for it reads back as Windows-1251's own 0x98.
  EXPECT_EQ(Cp1251ToUtf8("\x98"), MarkedToUtf8(MarkedText{"\x98"}));
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    // Every Windows-1251 byte, 0x98 included, comes back without a foreign character.
    EXPECT_EQ(Utf8ToMarked(Cp1251ToUtf8(byte)).text, byte) << b;
  }
}

TEST(TextDecoding, BytesInvalidInTheGivenEncodingNameTheFirst) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::size_t offset;
    const char* message;
  };
  // The offset is that of the first bad byte. In the third case it counts the three-byte mark, so
  // "ok" ends at 5 and \xFF sits there.
  const Case cases[] = {
      {"\xCC\xE0\xEC\xE0", TextEncoding::kUtf8, 0, "not valid UTF-8 at byte 0"},
      {"ab \xD0\x9C\xD0", TextEncoding::kUtf8, 5, "not valid UTF-8 at byte 5"},
      {"\xEF\xBB\xBFok\xFF", TextEncoding::kUtf8, 5, "not valid UTF-8 at byte 5"},
      {"\xED\xA0\x80", TextEncoding::kUtf8, 0, "not valid UTF-8 at byte 0"},  // a surrogate
      {"abc\x98", TextEncoding::kCp1251, 3, "not valid Windows-1251 at byte 3"},
  };
  for (const Case& c : cases) {
    try {
      DecodeText(c.bytes, c.encoding);
      ADD_FAILURE() << c.message;
    } catch (const InvalidEncodingError& error) {
      EXPECT_EQ(error.offset(), c.offset);
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  EXPECT_EQ(FirstInvalidUtf8("Мама"), std::nullopt);
}

}  // namespace
}  // namespace slovomol
