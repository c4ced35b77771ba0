/*
 * Implements WordTable as a linear-probing table. The top bits of a word's 64-bit hash choose its
 * home slot, the low 32 bits are its slot tag, and other bits choose a filter block and two bits
 * in it. Insert marks the filter and stores the word inline or in long_words_, and Find checks the
 * filter before probing. Nothing is ever removed, so a probe may stop at the first empty slot.
 * Grow rebuilds the slots and the filter together.
 */
#include "word_table.h"

#include <bit>
#include <cstring>

namespace slovomol {
namespace {

constexpr std::uint64_t kSecret1 = 0xA0761D6478BD642Full;
constexpr std::uint64_t kSecret2 = 0xE7037ED1A0B428DBull;

std::uint64_t WideMix(std::uint64_t a, std::uint64_t b) {
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

template <typename Word>
Word Load(const char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace

// Two bits in one 64-bit block per word, about 16 bits per word in all:
// a few per cent of absent words pass the filter.
WordTable::WordTable(std::size_t expected_words)
    : slots_(std::bit_ceil(std::max<std::size_t>(16, expected_words + expected_words / 2))),
      filter_(slots_.size() / 4) {
  // For example, 1000 expected words ask for 1500 slots, rounded up to 2048, with 512 filter
  // blocks. A shift of 53 makes Home the top 11 bits of the hash.
  shift_ = 64 - std::countr_zero(slots_.size());
}

std::size_t WordTable::FilterBlock(std::uint64_t hash) const {
  return static_cast<std::size_t>(hash >> 32) & (filter_.size() - 1);
}

std::uint64_t WordTable::FilterBits(std::uint64_t hash) {
  return (1ull << (hash & 63)) | (1ull << ((hash >> 6) & 63));
}

bool WordTable::MayHold(std::uint64_t hash) const {
  return (filter_[FilterBlock(hash)] & FilterBits(hash)) == FilterBits(hash);
}

void WordTable::Mark(std::uint64_t hash) { filter_[FilterBlock(hash)] |= FilterBits(hash); }

std::uint64_t WordTable::Hash(std::string_view word) {
  // wyhash-style: fixed-size, overlapping loads and one wide multiply per 16
  // bytes; nearly every word takes a single round.
  const char* p = word.data();
  const std::size_t n = word.size();
  // The length enters the seed, so two words whose loads read the same bytes but whose lengths
  // differ still feed different inputs to the mix.
  std::uint64_t seed = 0x9E3779B97F4A7C15ull ^ n;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n >= 8) {
    std::size_t i = 0;
    // Each round mixes 16 bytes while more than 16 remain, and the tail is then read as two 8-byte
    // loads that may overlap. For 20 bytes the round takes bytes 0 to 15 and both loads read bytes
    // 12 to 19. For 16 bytes there is no round, and the loads read 0 to 7 and 8 to 15.
    for (; i + 16 < n; i += 16) seed = WideMix(Load<std::uint64_t>(p + i) ^ kSecret1, Load<std::uint64_t>(p + i + 8) ^ seed);
    a = Load<std::uint64_t>(p + std::min(i, n - 8));
    b = Load<std::uint64_t>(p + n - 8);
  } else if (n >= 4) {
    a = Load<std::uint32_t>(p);
    b = Load<std::uint32_t>(p + n - 4);
  } else if (n > 0) {
    const auto byte = [p](std::size_t k) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[k])); };
    // Under 4 bytes, the first, middle and last bytes are combined, so a 1-byte word repeats its
    // byte three times.
    a = (byte(0) << 16) | (byte(n >> 1) << 8) | byte(n - 1);
  }
  return WideMix(a ^ kSecret1, b ^ seed ^ kSecret2);
}

// Both the filter block and the slot are asked for: an insertion needs both,
// and a prefetch never waits.
void WordTable::Prefetch(std::uint64_t hash) const {
  __builtin_prefetch(&filter_[FilterBlock(hash)]);
  __builtin_prefetch(&slots_[Home(hash)]);
}

bool WordTable::Holds(const Slot& slot, std::string_view word, std::uint32_t tag) const {
  if (slot.tag != tag || slot.length != word.size()) return false;
  if (word.size() <= kInlineBytes) return std::memcmp(slot.bytes, word.data(), word.size()) == 0;
  std::uint64_t offset;
  std::memcpy(&offset, slot.bytes, sizeof offset);
  return std::memcmp(long_words_.data() + offset, word.data(), word.size()) == 0;
}

std::string_view WordTable::WordOf(const Slot& slot) const {
  if (slot.length <= kInlineBytes) return std::string_view(slot.bytes, slot.length);
  std::uint64_t offset;
  std::memcpy(&offset, slot.bytes, sizeof offset);
  return std::string_view(long_words_).substr(offset, slot.length);
}

bool WordTable::Insert(std::string_view word, std::uint64_t hash, std::int32_t value) {
  if (word.empty()) {
    const bool added = empty_word_value_ < 0;
    if (added) empty_word_value_ = value;
    return added;
  }
  // Grows before the home slot is computed, since Grow changes shift_. With 16 slots the 11th word
  // triggers it, as 11 times 3 exceeds 32. The load therefore stays at most two thirds, and a
  // probe always meets an empty slot.
  if ((used_ + 1) * 3 > slots_.size() * 2) Grow();
  const auto tag = static_cast<std::uint32_t>(hash);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(hash);
  for (; slots_[i].length != 0; i = (i + 1) & mask) {
    if (Holds(slots_[i], word, tag)) return false;
  }
  Slot& slot = slots_[i];
  slot.length = static_cast<std::uint32_t>(word.size());
  slot.tag = tag;
  slot.value = value;
  Mark(hash);
  if (word.size() <= kInlineBytes) {
    std::memcpy(slot.bytes, word.data(), word.size());
  } else {
    const std::uint64_t offset = long_words_.size();
    std::memcpy(slot.bytes, &offset, sizeof offset);
    long_words_.append(word);
  }
  ++used_;
  return true;
}

std::int32_t WordTable::Find(std::string_view word, std::uint64_t hash) const {
  if (word.empty()) return empty_word_value_;
  if (!MayHold(hash)) return -1;
  const auto tag = static_cast<std::uint32_t>(hash);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(hash); slots_[i].length != 0; i = (i + 1) & mask) {
    if (Holds(slots_[i], word, tag)) return slots_[i].value;
  }
  return -1;
}

void WordTable::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  filter_.assign(slots_.size() / 4, 0);
  --shift_;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.length == 0) continue;
    // The hash is recomputed from the word's bytes, since slots keep only its tag. The slot is
    // copied whole, so a long word's offset into long_words_ stays valid.
    const std::uint64_t hash = Hash(WordOf(slot));
    Mark(hash);
    std::size_t i = Home(hash);
    while (slots_[i].length != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace slovomol
