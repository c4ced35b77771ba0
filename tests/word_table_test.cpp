// The flat word table under every lookup: growth, first value kept, long words.
#include <gtest/gtest.h>

#include <set>

#include "word_table.h"

namespace slovomol {
namespace {

// One table takes 20000 distinct words, then one duplicate attempt per word, then checks lookups,
// the empty word and the count. Each step relies on the ones before it.
TEST(WordTable, GrowsKeepsTheFirstValueAndHoldsLongWords) {
  WordTable table;  // sized for nothing, so it grows many times
  std::vector<std::string> words;
  // Every third word (i % 3 == 0) gets the long prefix. For example, i = 3 gives "a much longer
  // word than sixteen bytes 3" and i = 4 gives "w4", so all words stay distinct.
  for (int i = 0; i < 20000; ++i) words.push_back((i % 3 ? "w" : "a much longer word than sixteen bytes ") + std::to_string(i));
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_TRUE(table.Insert(words[i], static_cast<int>(i)));
  // A second insert of a word reports false and must not overwrite: the lookups below still expect
  // i, never -5.
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_FALSE(table.Insert(words[i], -5));
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(table.Find(words[i]), static_cast<int>(i)) << words[i];
  // The loop stopped at i = 19999, so "w20000" was never stored.
  EXPECT_EQ(table.Find("w20000"), -1);
  // The empty word is an ordinary key: absent until it is inserted, after which it is kept like
  // any other.
  EXPECT_EQ(table.Find(""), -1);
  EXPECT_TRUE(table.Insert("", 7));
  EXPECT_FALSE(table.Insert("", 8));
  EXPECT_EQ(table.Find(""), 7);
  // 20000 words plus the empty one give 20001.
  EXPECT_EQ(table.Count(), words.size() + 1);
  std::set<std::string> visited;
  table.ForEachWord([&](std::string_view word) { visited.emplace(word); });
  // The set removes repeats, so this shows that every stored word, the empty one included, was
  // visited.
  EXPECT_EQ(visited.size(), words.size() + 1);
  EXPECT_TRUE(visited.count(words.back()));
}

TEST(WordTable, WordsDifferingOnlyInTheirTailOrLengthStayApart) {
  // A capacity of 4 with eight words forces growth while the words are close together.
  WordTable table(4);
  // The words share their first eight bytes, differ only in length, or hold an embedded zero byte.
  // The (pointer, 3) constructor keeps that byte, which a plain C string would cut off.
  const std::vector<std::string> words = {"abcdefgh", "abcdefgh1", "abcdefghabcdefgh", "abcdefghabcdefgi",
                                          std::string("a\0b", 3), std::string("a\0c", 3), "a", "b"};
  for (std::size_t i = 0; i < words.size(); ++i) table.Insert(words[i], static_cast<int>(i));
  for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(table.Find(words[i]), static_cast<int>(i));
}

}  // namespace
}  // namespace slovomol
