// WordTable: a flat open-addressing hash table from a word to the first value
// stored for it. Words of up to 16 bytes (nearly all) live in their slot, so
// a lookup usually touches one cache line; longer ones go to a side buffer.
// A small Bloom filter in front answers most lookups of absent words (most
// tokens of a text) from cache, without touching the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

class WordTable {
 public:
  explicit WordTable(std::size_t expected_words = 0);

  static std::uint64_t Hash(std::string_view word);

  // Keeps the value of the first insertion of a word; true when the word is new.
  bool Insert(std::string_view word, std::int32_t value) { return Insert(word, Hash(word), value); }
  bool Insert(std::string_view word, std::uint64_t hash, std::int32_t value);
  // Hints the processor to load the slot that Insert or Find will touch first.
  void Prefetch(std::uint64_t hash) const;

  std::size_t Count() const { return used_ + (empty_word_value_ >= 0 ? 1 : 0); }

  // Calls visit with every word held, in no particular order.
  template <typename Visit>
  void ForEachWord(Visit visit) const {
    if (empty_word_value_ >= 0) visit(std::string_view());
    for (const Slot& slot : slots_) {
      if (slot.length != 0) visit(WordOf(slot));
    }
  }

  // The value stored for the word, or -1.
  std::int32_t Find(std::string_view word) const { return Find(word, Hash(word)); }
  std::int32_t Find(std::string_view word, std::uint64_t hash) const;

 private:
  static constexpr std::size_t kInlineBytes = 16;

  struct alignas(32) Slot {
    char bytes[kInlineBytes];  // the word itself, or its offset in long_words_
    std::uint32_t length;      // 0 marks an empty slot; the empty word is kept apart
    std::uint32_t tag;
    std::int32_t value;
  };

  bool Holds(const Slot& slot, std::string_view word, std::uint32_t tag) const;
  std::string_view WordOf(const Slot& slot) const;

  std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }
  std::size_t FilterBlock(std::uint64_t hash) const;
  static std::uint64_t FilterBits(std::uint64_t hash);
  bool MayHold(std::uint64_t hash) const;
  void Mark(std::uint64_t hash);
  void Grow();

  std::vector<Slot> slots_;
  std::vector<std::uint64_t> filter_;
  std::string long_words_;
  std::size_t used_ = 0;
  int shift_ = 0;
  std::int32_t empty_word_value_ = -1;
};

}  // namespace slovomol
