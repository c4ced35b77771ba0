// TokenItems: the token items of a rewrite, one per token: its new text (in
// change marks when the word was changed) followed by the delimiter that
// ended it, or by the end mark (code 0) at the end of the text.
//
// The items' texts follow one another in one buffer with a byte of length
// each, so that a text of nothing but delimiters, one item per byte, takes a
// few bytes per byte rather than a string per byte.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolfunc.h"

namespace slovomol {

class DictionaryView;

// Where a changed word came from: its source token and the dictionary line
// its synonym was drawn from (empty when only an intensifier was added).
struct ChangeSource {
  std::string token;
  std::string_view line;
  bool operator==(const ChangeSource&) const = default;
};

class TokenItems {
 public:
  struct Item {
    std::size_t index;  // among the items
    std::size_t start;  // of its text in Joined()
    std::string_view text;
    bool changed;
    std::size_t long_index;  // long items before this one
  };

  TokenItems() = default;
  // Items given as they are, and for each whether the rewriter changed its word.
  TokenItems(const exparr& texts, const std::vector<bool>& changed, std::vector<ChangeSource> sources = {});

  void Reserve(std::size_t items, std::size_t bytes);
  void Append(std::string_view text, char terminator, bool changed);

  std::size_t size() const { return changed_.size(); }
  bool empty() const { return changed_.empty(); }
  // For each item whether the rewriter changed its word.
  const std::vector<bool>& Changed() const { return changed_; }
  // Every item's text, one after another, change marks kept.
  const std::string& Joined() const { return text_; }
  // The texts one by one, for comparing.
  exparr Texts() const;

  // Calls visit with every item, in order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    std::size_t start = 0;
    std::size_t long_index = 0;
    for (std::size_t n = 0; n < lengths_.size(); ++n) {
      const bool is_long = lengths_[n] == kLong;
      const std::size_t length = is_long ? long_lengths_[long_index] : lengths_[n];
      visit(Item{n, start, std::string_view(text_).substr(start, length), changed_[n], long_index});
      start += length;
      long_index += is_long ? 1 : 0;
    }
  }

  // The nearest item, from the last one back, that `take` accepts; nothing when none does.
  template <typename Take>
  std::optional<Item> FindFromBack(Take take) const {
    std::size_t end = text_.size();
    std::size_t long_index = long_lengths_.size();
    for (std::size_t n = lengths_.size(); n-- > 0;) {
      const bool is_long = lengths_[n] == kLong;
      const std::size_t length = is_long ? long_lengths_[--long_index] : lengths_[n];
      const Item item{n, end - length, std::string_view(text_).substr(end - length, length), changed_[n], long_index};
      if (take(item.text)) return item;
      end -= length;
    }
    return std::nullopt;
  }

  // Inserts a character into an item's text, `at` bytes from its start.
  void Insert(const Item& item, std::size_t at, char c);

  // One per changed item, in order; their lines are kept alive by `lines`.
  std::vector<ChangeSource> sources{};
  std::shared_ptr<const DictionaryView> lines{};

 private:
  // A length byte of kLong: the item's length is the next of long_lengths_.
  static constexpr std::uint8_t kLong = 0xFF;

  std::string text_;
  std::vector<std::uint8_t> lengths_;
  std::vector<std::size_t> long_lengths_;
  std::vector<bool> changed_;
};

}  // namespace slovomol
