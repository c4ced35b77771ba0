/*
 * Builds and edits the packed item store. Append keeps each text and its terminator in one buffer
 * and its length in a byte, or in long_lengths_ once the length reaches 255. Insert grows one item
 * in place.
 */
#include "token_items.h"

#include <stdexcept>

namespace slovomol {

TokenItems::TokenItems(const exparr& texts, const std::vector<bool>& changed, std::vector<ChangeSource> sources)
    : sources(std::move(sources)) {
  for (std::size_t n = 0; n < texts.size(); ++n) {
    const std::string_view text = texts[n];
    // Each text's last byte is its terminator, so an empty text cannot be split; items beyond the
    // end of changed count as unchanged.
    if (text.empty()) throw std::invalid_argument("a token item ends in its terminator");
    Append(text.substr(0, text.size() - 1), text.back(), n < changed.size() && changed[n]);
  }
}

void TokenItems::Reserve(std::size_t items, std::size_t bytes) {
  text_.reserve(bytes);
  lengths_.reserve(items);
  changed_.reserve(items);
}

void TokenItems::Append(std::string_view text, char terminator, bool changed) {
  text_.append(text).push_back(terminator);
  const std::size_t length = text.size() + 1;
  if (length < kLong) {
    lengths_.push_back(static_cast<std::uint8_t>(length));
  } else {
    lengths_.push_back(kLong);
    long_lengths_.push_back(length);
  }
  changed_.push_back(changed);
}

exparr TokenItems::Texts() const {
  exparr texts;
  ForEach([&](const Item& item) { texts.emplace_back(item.text); });
  return texts;
}

void TokenItems::Insert(const Item& item, std::size_t at, char c) {
  text_.insert(item.start + at, 1, c);
  std::uint8_t& length = lengths_[item.index];
  if (length == kLong) {
    ++long_lengths_[item.long_index];
  } else if (length + 1 < kLong) {
    ++length;
  } else {
    length = kLong;
    long_lengths_.insert(long_lengths_.begin() + static_cast<std::ptrdiff_t>(item.long_index), item.text.size() + 1);
  }
}

}  // namespace slovomol
