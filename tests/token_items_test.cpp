// TokenItems: items kept one after another with a length byte each, long ones
// (255 bytes and more) with their length kept apart.
#include <gtest/gtest.h>

#include "token_items.h"

namespace slovomol {
namespace {

// With its terminator, the longest item whose length fits the length byte.
const std::string kLong254(253, 'a');
const std::string kLong300(300, 'b');

TEST(TokenItems, ItemsReadBackForwardAndBackward) {
  const exparr cases[] = {
      {},
      {"x "},
      {" ", " ", "a,", std::string(1, '\0')},
      {kLong254 + " ", "c ", kLong300 + ".", "d ", std::string(1, '\0')},
      {kLong300 + " ", kLong254 + ".", kLong300 + "\n"},
  };
  for (const exparr& texts : cases) {
    const TokenItems items(texts, std::vector<bool>(texts.size(), false));
    EXPECT_EQ(items.Texts(), texts);
    std::string joined;
    for (const std::string& text : texts) joined += text;
    EXPECT_EQ(items.Joined(), joined);
    // Backward, every item in turn as the first one taken.
    for (std::size_t n = 0; n < texts.size(); ++n) {
      std::size_t seen = 0;
      const auto item = items.FindFromBack([&](std::string_view) { return seen++ == texts.size() - 1 - n; });
      ASSERT_TRUE(item);
      EXPECT_EQ(item->index, n);
      EXPECT_EQ(item->text, texts[n]);
      EXPECT_EQ(joined.substr(item->start, item->text.size()), texts[n]);
    }
    EXPECT_FALSE(items.FindFromBack([](std::string_view) { return false; }));
  }
}

// Inserting into an item, short or long or one that becomes long, leaves
// every other item as it was.
TEST(TokenItems, InsertGrowsOneItemOnly) {
  struct Case {
    exparr texts;
    std::size_t target;
  };
  const Case cases[] = {
      {{"a ", "b ", " "}, 1},
      {{kLong300 + " ", "b ", " "}, 1},
      {{kLong300 + " ", kLong300 + " ", kLong300 + " "}, 1},
      {{"a ", kLong254 + " ", kLong300 + " ", " "}, 1},  // 254 bytes, one more makes it long
      {{kLong254 + " ", kLong254 + " ", kLong300 + " "}, 0},
  };
  for (const Case& c : cases) {
    TokenItems items(c.texts, std::vector<bool>(c.texts.size(), false));
    std::size_t index = c.texts.size();
    const auto item = items.FindFromBack([&](std::string_view) { return --index == c.target; });
    ASSERT_TRUE(item);
    items.Insert(*item, item->text.size() - 1, ',');
    exparr expected = c.texts;
    expected[c.target].insert(expected[c.target].size() - 1, 1, ',');
    EXPECT_EQ(items.Texts(), expected);
    // Walking back still finds every item where it is.
    for (std::size_t n = 0; n < expected.size(); ++n) {
      std::size_t seen = 0;
      const auto back = items.FindFromBack([&](std::string_view) { return seen++ == expected.size() - 1 - n; });
      ASSERT_TRUE(back);
      EXPECT_EQ(back->text, expected[n]);
    }
  }
}

TEST(TokenItems, ChangedFlagsStayWithTheirItems) {
  const TokenItems items({"a ", "|b| ", std::string(1, '\0')}, {false, true, false});
  std::vector<bool> changed;
  items.ForEach([&](const TokenItems::Item& item) { changed.push_back(item.changed); });
  EXPECT_EQ(changed, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(items.FindFromBack([](std::string_view text) { return text == "|b| "; })->changed);
}

}  // namespace
}  // namespace slovomol
