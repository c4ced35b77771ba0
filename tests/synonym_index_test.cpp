// The index must give every word exactly the line that a plain scan gives.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "string_list.h"
#include "synonym_index.h"
#include "working_dictionary.h"

namespace slovomol {
namespace {

int PlainScan(const std::vector<std::string_view>& lines, const std::string& word) {
  const std::string key = "|" + word + "|";
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].find(key) != std::string_view::npos) return static_cast<int>(n);
  }
  return -1;
}

// Short texts over a tiny alphabet, so words repeat across lines and "|"
// lands everywhere: inside words, doubled, at the ends or missing.
std::string RandomText(std::mt19937& rng, int max_length) {
  static const char alphabet[] = {'a', 'b', '|', '|', ' ', '\0', '\xE0'};
  std::uniform_int_distribution<int> length(0, max_length);
  std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
  std::string text(static_cast<std::size_t>(length(rng)), ' ');
  for (char& c : text) c = alphabet[pick(rng)];
  return text;
}

TEST(SynonymIndex, AgreesWithThePlainScanOnRandomDictionaries) {
  std::mt19937 rng(20261215);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> owned(static_cast<std::size_t>(rng() % 40));
    for (std::string& line : owned) line = RandomText(rng, 14);
    const std::vector<std::string_view> lines(owned.begin(), owned.end());
    const SynonymIndex index(lines);
    std::vector<std::string> words(200);
    for (std::string& word : words) word = RandomText(rng, 5);
    const std::vector<std::string_view> batch(words.begin(), words.end());
    std::vector<int> found(batch.size());
    index.FirstLinesHolding(batch, found);
    for (std::size_t i = 0; i < words.size(); ++i) {
      ASSERT_EQ(index.FirstLineHolding(words[i]), PlainScan(lines, words[i]))
          << "round " << round << " word '" << words[i] << "'";
      ASSERT_EQ(found[i], PlainScan(lines, words[i])) << "batched, round " << round;
    }
  }
}

// Large enough for the index to be built by two threads.
TEST(SynonymIndex, LargeDictionaryAgreesWithThePlainScan) {
  std::mt19937 rng(99);
  std::vector<std::string> owned(50000);
  for (std::string& line : owned) {
    line = "|";
    for (int word = 0; word < 5; ++word) line += "w" + std::to_string(rng() % 60000) + "|";
  }
  const std::vector<std::string_view> lines(owned.begin(), owned.end());
  const SynonymIndex index(lines);
  for (int probe = 0; probe < 300; ++probe) {
    const std::string word = "w" + std::to_string(rng() % 70000);
    ASSERT_EQ(index.FirstLineHolding(word), PlainScan(lines, word)) << word;
  }
}

// A dictionary large enough to be indexed in parts: every word of every line,
// the lines around the middle included, whose words stand nowhere else, gets
// the first line that holds it.
TEST(SynonymIndex, EveryWordOfALargeDictionaryFindsItsFirstLine) {
  std::mt19937 rng(5);
  std::vector<std::string> owned(40001);
  for (std::size_t n = 0; n < owned.size(); ++n) {
    owned[n] = "|only" + std::to_string(n) + "|";
    for (int word = 0; word < 3; ++word) owned[n] += "w" + std::to_string(rng() % 50000) + "|";
  }
  const std::vector<std::string_view> lines(owned.begin(), owned.end());
  const SynonymIndex index(lines);
  std::unordered_map<std::string_view, int> first;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    for (std::size_t open = 0, close; (close = lines[n].find('|', open + 1)) != std::string_view::npos; open = close) {
      first.try_emplace(lines[n].substr(open + 1, close - open - 1), static_cast<int>(n));
    }
  }
  std::vector<std::string_view> words;
  for (const auto& [word, line] : first) {
    ASSERT_EQ(index.FirstLineHolding(word), line) << word;
    words.push_back(word);
  }
  std::vector<int> found(words.size());
  index.FirstLinesHolding(words, found);
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(found[i], first[words[i]]) << words[i];
  for (std::size_t n = lines.size() / 2 - 2; n <= lines.size() / 2 + 2; ++n) {
    EXPECT_EQ(index.FirstLineHolding("only" + std::to_string(n)), static_cast<int>(n));
  }
}

TEST(SynonymIndex, FirstLineInListOrderWins) {
  const std::vector<std::string_view> lines = {"x|a|", "|b|a|", "|a|c|", "|a|b|"};
  const SynonymIndex index(lines);
  EXPECT_EQ(index.FirstLineHolding("a"), 0);
  EXPECT_EQ(index.FirstLineHolding("x"), -1);
  EXPECT_EQ(index.FirstLineHolding("b|a"), 1);  // spans two words of a line
  EXPECT_EQ(index.FirstLineHolding("a|b"), 3);
  EXPECT_EQ(index.FirstLineHolding("c"), 2);
}

// Lengths close together are counted; a few far apart (one long line) are compared.
TEST(SortByLength, MatchesAStableSortWithTheComparisonFunctions) {
  std::mt19937 rng(7);
  std::vector<std::string> lines(500);
  for (std::string& line : lines) line = std::string(rng() % 30, 'a') + std::to_string(rng() % 10);
  std::vector<std::string> sparse = {std::string(5000, 'x'), "b", std::string(3000, 'y'), "a", "", "c"};
  for (const bool longest_first : {false, true}) {
    StringList list(sparse);
    list.CustomSort(longest_first ? CompareLengthDescending : CompareLengthAscending);
    std::vector<std::string> fast = sparse;
    SortByLength(fast, longest_first);
    EXPECT_EQ(fast, list.Lines());
  }
  for (const bool longest_first : {false, true}) {
    StringList list(lines);
    list.CustomSort(longest_first ? CompareLengthDescending : CompareLengthAscending);
    std::vector<std::string> fast = lines;
    SortByLength(fast, longest_first);
    EXPECT_EQ(fast, list.Lines());
  }
}

}  // namespace
}  // namespace slovomol
