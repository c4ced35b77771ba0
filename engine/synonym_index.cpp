#include "synonym_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace slovomol {
namespace {

std::uint64_t HashWord(std::string_view word) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ word.size();
  std::size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, word.data() + i, 8);
    h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, word.data() + i, word.size() - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 29);
}

constexpr std::uint32_t kMaxIndexedLength = std::numeric_limits<std::uint32_t>::max();

}  // namespace

SynonymIndex::SynonymIndex(const std::vector<std::string>& lines) : lines_(lines) {
  std::size_t pipes = 0;
  for (const std::string& line : lines) pipes += static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, pipes + pipes / 2));
  slots_.assign(capacity, Slot{0, 0, 0, 0});
  mask_ = capacity - 1;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    std::size_t open = line.find('|');
    while (open != std::string::npos) {
      const std::size_t close = line.find('|', open + 1);
      if (close == std::string::npos) break;
      if (close > open + 1) {
        Insert(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(open + 1),
               static_cast<std::uint32_t>(close - open - 1));
      }
      open = close;
    }
  }
}

std::string_view SynonymIndex::KeyOf(const Slot& slot) const {
  return std::string_view(lines_[slot.line]).substr(slot.offset, slot.length);
}

void SynonymIndex::Insert(std::uint32_t line, std::uint32_t offset, std::uint32_t length) {
  const std::string_view word = std::string_view(lines_[line]).substr(offset, length);
  const auto hash = static_cast<std::uint32_t>(HashWord(word));
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      slot = Slot{line, offset, length, hash};
      return;
    }
    // Lines arrive in list order, so a word already present keeps its first line.
    if (slot.hash == hash && KeyOf(slot) == word) return;
  }
}

int SynonymIndex::FirstLineHolding(std::string_view word) const {
  if (word.empty() || word.size() >= kMaxIndexedLength) return ScanFor(word);
  // A word with "|" inside can match across neighbouring words of a line,
  // which the index does not record; such rare words take the plain scan.
  if (word.find('|') != std::string_view::npos) return ScanFor(word);
  const auto hash = static_cast<std::uint32_t>(HashWord(word));
  for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.length == 0) return -1;
    if (slot.hash == hash && KeyOf(slot) == word) return static_cast<int>(slot.line);
  }
}

int SynonymIndex::ScanFor(std::string_view word) const {
  std::string key;
  key.reserve(word.size() + 2);
  key.append("|").append(word).append("|");
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    if (lines_[n].find(key) != std::string::npos) return static_cast<int>(n);
  }
  return -1;
}

}  // namespace slovomol
