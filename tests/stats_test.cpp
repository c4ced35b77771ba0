// Character and word counts, shingles and the similarity figure.
#include <gtest/gtest.h>

#include <set>

#include "shingles.h"
#include "test_support.h"
#include "text_counts.h"

namespace slovomol {
namespace {

using test::W;

// Per the table, the figure in brackets leaves out only spaces, so tabs and line breaks count.
// Runs of spaces add no words, and a text of spaces alone counts one word.
TEST(TextCounts, CharacterAndWordLabels) {
  struct Case {
    std::string text, characters, words;
  };
  const Case cases[] = {
      {"", "0 (0)", "0"},
      {"   ", "3 (0)", "1"},
      {"\r\n", "2 (2)", "1"},
      {"a\tb", "3 (3)", "1"},
      {"a  b", "4 (2)", "2"},
      {" a b ", "5 (2)", "2"},
      {"a b\r\nc d", "8 (6)", "3"},  // a line break does not separate words
      {W("Мама мыла раму."), "15 (13)", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterLabel(c.text), c.characters) << c.text;
    EXPECT_EQ(WordLabel(c.text), c.words) << c.text;
  }
}

TEST(TextCounts, LineBreaksBecomeCrLf) {
  // Every lone \n, lone \r and existing \r\n comes out as exactly one \r\n.
  EXPECT_EQ(WithCrLfLineBreaks("a\nb\r\nc\rd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
}

// Per these cases a shingle is three consecutive pieces, lower-cased with punctuation and line
// breaks removed. Repeats are dropped, and a text of fewer than three pieces gives none.
TEST(Shingles, PiecesAndShingles) {
  struct Case {
    std::string text;
    std::vector<std::string> shingles;
  };
  const Case cases[] = {
      {"a b\r\nc d", {"a bc d"}},
      {"a b c a b c", {"a b c", "b c a", "c a b"}},
      {"a  b", {"a  b"}},                 // an empty piece between two spaces
      {" b c", {"b c"}},                  // an empty first piece
      {"A, B. \"C\"", {"a b c"}},
      {"a b", {}},
      {"abc", {}},
      {"\ta\t b c", {"a b c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildShingles(c.text, kShingleLength), c.shingles) << c.text;
  EXPECT_EQ(ShinglePieces("abc"), (std::vector<std::string_view>{"", "abc"}));
  EXPECT_EQ(StripPunctuation("a,b.c:d;e'f\"g\\h/i\r\nj!k-(l)"), "abcdefghij!k-(l)");
}

TEST(Shingles, Similarity) {
  std::string source, result;
  // Source has 18 words, so 16 shingles. Result shares only "x0 x1 x2" and has 19 words, so 17
  // shingles. The union is 16 + 17 − 1 = 32, and 1/32 = 3.125% prints as 3.13%.
  for (int i = 0; i < 18; ++i) source += (i ? " x" : "x") + std::to_string(i);
  result = "x0 x1 x2";
  for (int i = 0; i < 16; ++i) result += " y" + std::to_string(i);
  struct Case {
    std::string a, b, figure;
  };
  const Case cases[] = {
      {"", "", "0.00%"},
      {"a b", "a b", "0.00%"},
      {"a b c d", "a b c d", "100.00%"},
      {W("Мама мыла раму"), W("МАМА, мыла: раму."), "100.00%"},
      {"a b c d", "", "0.00%"},
      {"a b c d", "a b c x", "33.33%"},
      {source, result, "3.13%"},  // one shared shingle among 32
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSimilarity(ShingleSimilarity(c.a, c.b), '.'), c.figure) << c.a << " | " << c.b;
    // The figure must not depend on which text is given first.
    EXPECT_EQ(ShingleSimilarity(c.a, c.b), ShingleSimilarity(c.b, c.a));
  }
}

// The sets keep hashes of the shingles: on texts of many shingles, with
// repeats, case and punctuation, they count what the shingles themselves give.
TEST(Shingles, HashedSetsCountAsTheShinglesThemselves) {
  const auto text = [](unsigned seed, int words) {
    static const char* const kWords[] = {"Дом", "дом,", "кот", "Кот.", "", "река", "лес", "мост", "a", "b"};
    std::string made;
    for (int i = 0; i < words; ++i) {
      // A fixed linear congruential step makes each seed's text repeatable. About one separator in
      // thirteen is a CRLF, and the word list includes an empty word, capitals and punctuation.
      seed = seed * 1103515245 + 12345;
      made += W(kWords[(seed >> 16) % 10]);
      made += (seed >> 8) % 13 == 0 ? "\r\n" : " ";
    }
    return made;
  };
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const std::string a = text(seed, 3000);
    // For seeds divisible by four, b is the first 2000 words of a, so most shingles are shared;
    // other seeds give unrelated texts.
    const std::string b = text(seed % 4 == 0 ? seed : seed + 100, 2000);
    const std::vector<std::string> of_a = BuildShingles(a, kShingleLength);
    const std::vector<std::string> of_b = BuildShingles(b, kShingleLength);
    const std::set<std::string> in_b(of_b.begin(), of_b.end());
    long double common = 0;
    for (const std::string& shingle : of_a) common += in_b.count(shingle);
    // Shared shingles over the size of the union, times 100, worked in long double; the hashed
    // sets must give exactly this double.
    const auto expected =
        static_cast<double>(common / static_cast<long double>(of_a.size() + of_b.size() - common) * 100.0L);
    EXPECT_EQ(ShingleSet(a).Count(), of_a.size()) << seed;
    EXPECT_EQ(ShingleSimilarity(a, b), expected) << seed;
  }
}

TEST(Shingles, FigureRoundsHalfUpOnTheDecimalForm) {
  struct Case {
    double value;
    char separator;
    std::string text;
  };
  // These values sit on or near a half hundredth; 2.675 must print as 2.67 while 99.995 must reach
  // 100.00%.
  const Case cases[] = {
      {3.125, '.', "3.13%"},   {3.125, ',', "3,13%"},     {0.0, '.', "0.00%"},
      {100.0, '.', "100.00%"}, {2.675, '.', "2.67%"},     {200.0 / 3, '.', "66.67%"},
      {0.005, '.', "0.01%"},   {0.0049, '.', "0.00%"},    {99.995, '.', "100.00%"},
      {0.0005, '.', "0.00%"},  {1e-20, '.', "0.00%"},     {9.995000000000001, '.', "10.00%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSimilarity(c.value, c.separator), c.text) << c.value;
}

}  // namespace
}  // namespace slovomol
