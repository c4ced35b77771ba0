// The dictionary resources: the writer's output decodes back, and every
// broken resource fails with its exact message.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "builtin_dictionaries.h"
#include "cp1251.h"
#include "dictionary_errors.h"
#include "dictionary_resource.h"
#include "hex_text.h"
#include "test_support.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

using test::W;

const std::string kKeyText = "0AB7" + std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8) + "90B4BE6F";

class DictionaryResourceTest : public ::testing::Test {
 protected:
  StringList Load(const std::string& text) {
    resources["SYNADJ"] = text;
    return LoadDictionaryResource("SYNADJ", kKeyText, [this](std::string_view name) -> std::optional<std::string_view> {
      const auto it = resources.find(std::string(name));
      if (it == resources.end()) return std::nullopt;
      return std::string_view(it->second);
    });
  }

  std::string Encode(const std::string& plain) { return EncodeDictionaryResource(plain, kKeyText); }

  template <typename Error>
  void ExpectError(const std::string& text, const char* message) {
    try {
      Load(text);
      ADD_FAILURE() << "no error for " << text.substr(0, 40);
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }

  std::map<std::string, std::string> resources;
};

TEST_F(DictionaryResourceTest, WhatTheWriterWritesDecodesBack) {
  const std::vector<std::string> lines = {W("|красивый|прекрасный|"), "", W("|дом|здание|")};
  const std::string plain = W("|красивый|прекрасный|\r\n\n|дом|здание|\r");
  const std::string hex = Encode(plain);
  EXPECT_EQ(hex.size(), 2 * (4 + 48));
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(Load(hex).Lines(), lines);
  EXPECT_EQ(Load(hex + "\r\n").Lines(), lines);
  EXPECT_EQ(Load(hex + "\r\nFFFF").Lines(), lines);  // a second line is ignored
  EXPECT_EQ(Load(LowerCase(hex)).Lines(), lines);
  EXPECT_EQ(Load("FFFFFFFF" + hex.substr(8)).Lines(), lines);  // the plain length is not used
  EXPECT_EQ(Load(Encode(std::string("ab\ncd\0ef\ngh", 11))).Lines(), (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(Load(Encode(std::string("ab\n\0cd", 6))).Lines(), (std::vector<std::string>{"ab"}));
}

TEST_F(DictionaryResourceTest, EveryListRoundTripsTheEmptyOneIncluded) {
  const std::vector<std::string> lists[] = {{}, {""}, {"", ""}, {"0123456789ABCDE"}, {"0123456789ABCDEF"}};
  for (const std::vector<std::string>& lines : lists) {
    std::string plain;
    for (const std::string& line : lines) plain.append(line).append("\r\n");
    EXPECT_EQ(Load(Encode(plain)).Lines(), lines) << plain;
  }
  EXPECT_EQ(Encode("").size(), 2 * (4 + 16));
}

TEST_F(DictionaryResourceTest, BrokenResourcesFailWithTheirMessages) {
  const std::string hex = Encode("|a|b|\r\n");
  ExpectError<AesError>(hex + "0", "Invalid buffer size for decryption");  // one digit too many
  ExpectError<AesError>(hex.substr(0, 8), "Invalid buffer size for decryption");  // the length and no block
  ExpectError<AesError>(hex.substr(0, hex.size() - 2), "Invalid buffer size for decryption");
  ExpectError<ListError>("", "List index out of bounds (0)");
  ExpectError<ListError>(std::string("\0", 1) + hex, "List index out of bounds (0)");
  ExpectError<ConvertError>("0102XY", "'0xXY' is not a valid integer value");
  ExpectError<ConvertError>("01\x01" "8FF", "'0x\x01" "8' is not a valid integer value");
  resources.clear();
  try {
    LoadDictionaryResource("ADJ", kKeyText, [](std::string_view) { return std::optional<std::string_view>(); });
    ADD_FAILURE() << "no error";
  } catch (const ResourceError& error) {
    EXPECT_STREQ(error.what(), "Resource ADJ not found");
  }
}

TEST(HexText, PairsAndALoneLastDigit) {
  EXPECT_EQ(HexToBytes("00ff7Fa"), std::string("\x00\xFF\x7F\x0A", 4));
  EXPECT_EQ(BytesToHex(std::string("\x00\xFF\x7F", 3)), "00FF7F");
}

TEST(DescrambleHexText, XorWithTheCycledKeyAndSpacesForNonNumbers) {
  EXPECT_EQ(DescrambleHexText("", "41424z43"), "AB C");
  EXPECT_EQ(DescrambleHexText("", "414"), "A");
  EXPECT_EQ(DescrambleHexText("\x01\x02", "414141"), "@C@");
  EXPECT_EQ(DescrambleHexText("k", "zz"), std::string(1, static_cast<char>(32 ^ 'k')));
  EXPECT_EQ(DescrambleHexText("ab", "00000000").size(), 4u);
}

TEST(BuiltinDictionaries, DecodeIntoGroupLinesAndAdjectives) {
  BuiltinDictionaries lists;
  LoadBuiltinDictionaries(lists);
  for (const StringList* groups : {&lists.synadj, &lists.syngverbs}) {
    ASSERT_GT(groups->Count(), 100);
    for (const std::string& line : groups->Lines()) {
      ASSERT_TRUE(line.size() > 4 && line.front() == '|' && line.back() == '|') << test::U(line);
      // The rewriter draws until the word differs from the source: a line needs two different words.
      std::vector<std::string> words = SplitByChar(line.substr(1, line.size() - 2), '|');
      std::sort(words.begin(), words.end());
      ASSERT_GE(std::unique(words.begin(), words.end()) - words.begin(), 2) << test::U(line);
    }
  }
  // Lines that share a word are one line; the context check keeps each word
  // to the words it was reviewed with ("необходимо" may become "требуется", not back).
  EXPECT_GE(lists.synadj.IndexOf(W("|гигантская|громадная|огромная|колоссальная|")), 0);
  const std::string text = W("необходимо требуется");
  const std::string_view needed(text.data(), 10), required(text.data() + 11, 9);
  const auto allows = [&](std::string_view token, const std::string& replacement) {
    ContextCheck::Sentence sentence;
    return lists.context.AllowsToken(text, token, token, sentence) &&
           lists.context.AllowsReplacement(sentence, replacement, kFewVariants);
  };
  EXPECT_TRUE(allows(needed, W("требуется")));
  EXPECT_FALSE(allows(required, W("необходимо")));
  // "об огромном" would turn into "об громадном": forms read in a case after о/об stay out.
  EXPECT_LT(lists.synadj.IndexOf(W("|гигантском|громадном|огромном|")), 0);
  // A phrase may stand for a word one way: a text is looked up token by token, so it is never replaced itself.
  const auto& lines = lists.synadj.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with(W("|например|к примеру|")); }));
  // A pair that readers accept less often is drawn in "Много вариантов" only.
  const std::string example = W("например");
  const auto example_allows = [&](const char* replacement, int mode) {
    ContextCheck::Sentence sentence;
    return lists.context.AllowsToken(example, example, example, sentence) &&
           lists.context.AllowsReplacement(sentence, W(replacement), mode);
  };
  EXPECT_FALSE(example_allows("скажем", kFewVariants));
  EXPECT_TRUE(example_allows("скажем", kManyVariants));
  EXPECT_TRUE(example_allows("к примеру", kFewVariants));
  // Intensifier targets: the full and the predicative short forms of evaluative
  // adjectives; not the neuter short form, mostly the adverb of manner
  // ("хитро улыбнулся"), nor comparatives, colours or modal words.
  for (const char* word : {"красива", "красивый", "красивая", "полезных", "сложную", "опасны"}) {
    EXPECT_GE(lists.adjectives.IndexOf(W(word)), 0) << word;
  }
  for (const char* word : {"красивее", "красиво", "зеленый", "необходимый"}) {
    EXPECT_LT(lists.adjectives.IndexOf(W(word)), 0) << word;
  }
}

}  // namespace
}  // namespace slovomol
