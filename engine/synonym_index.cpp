#include "synonym_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "word_table.h"

namespace slovomol {
namespace {

// Calls visit with every word that stands between two "|" of the line.
template <typename Visit>
void ForEachIndexedWord(std::string_view line, Visit visit) {
  const char* next = line.data();
  const char* const end = next + line.size();
  const char* open = nullptr;
  while (const auto* pipe = static_cast<const char*>(std::memchr(next, '|', static_cast<std::size_t>(end - next)))) {
    if (open != nullptr && pipe > open + 1) visit(std::string_view(open + 1, static_cast<std::size_t>(pipe - open - 1)));
    open = pipe;
    next = pipe + 1;
  }
}

struct Extent {
  std::size_t words = 0;
  std::size_t bytes = 0;
};

Extent Measure(std::span<const std::string_view> lines) {
  Extent extent;
  for (const std::string_view line : lines) {
    extent.bytes += line.size();
    ForEachIndexedWord(line, [&](std::string_view) { ++extent.words; });
  }
  return extent;
}

// Words stand in several groups, so half of them is a generous guess at the
// number of different ones; a word takes at least two bytes, so from a
// sixteenth of the bytes on the guess comes from repeats, not from words, and
// the table grows instead when it is short.
std::size_t ExpectedWords(const Extent& extent) { return std::min(extent.words / 2, extent.bytes / 16); }

// Words wait in a small batch so that their slots can be prefetched: building
// the index of a large dictionary is bound by cache misses otherwise.
template <typename Table>
class BatchedInserter {
 public:
  explicit BatchedInserter(Table& table) : table_(table) {}
  ~BatchedInserter() { Flush(); }
  BatchedInserter(const BatchedInserter&) = delete;
  BatchedInserter& operator=(const BatchedInserter&) = delete;

  void Add(std::string_view word, int line) {
    const std::uint64_t hash = WordTable::Hash(word);
    table_.Prefetch(hash);
    batch_[size_++] = Pending{hash, line};
    if (size_ == batch_.size()) Flush();
  }

 private:
  struct Pending {
    std::uint64_t hash;
    int line;
  };

  void Flush() {
    for (std::size_t i = 0; i < size_; ++i) table_.Insert(batch_[i].hash, batch_[i].line);
    size_ = 0;
  }

  Table& table_;
  std::array<Pending, 32> batch_{};
  std::size_t size_ = 0;
};

// One table over all lines: a word keeps the first line it is met in. Two
// half-tables built by two threads cost a second table's memory and a second
// lookup for every word found only in the later half.
// The guess is generous, so the table is sized to hold it at its highest
// load rather than with room to spare: a table of tens of megabytes would
// otherwise round up to twice the memory it needs.
template <typename Table>
Table IndexLines(const std::vector<std::string_view>& lines) {
  Table table(ExpectedWords(Measure(lines)) * 2 / 3);
  BatchedInserter<Table> inserter(table);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    ForEachIndexedWord(lines[n], [&](std::string_view word) { inserter.Add(word, static_cast<int>(n)); });
  }
  return table;
}

}  // namespace

SynonymIndex::LineTable::LineTable(std::size_t expected_words)
    : slots_(std::bit_ceil(std::max<std::size_t>(16, expected_words + expected_words / 2))) {
  shift_ = 64 - std::countr_zero(slots_.size());
}

void SynonymIndex::LineTable::Insert(std::uint64_t hash, int line) {
  if ((used_ + 1) * 3 > slots_.size() * 2) Grow();
  const auto low = static_cast<std::uint32_t>(hash);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(hash);
  for (; slots_[i].line_after != 0; i = (i + 1) & mask) {
    if (slots_[i].low == low && slots_[i].high == high) return;
  }
  slots_[i] = Slot{low, high, line + 1};
  ++used_;
}

int SynonymIndex::LineTable::Find(std::uint64_t hash) const {
  const auto low = static_cast<std::uint32_t>(hash);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Home(hash); slots_[i].line_after != 0; i = (i + 1) & mask) {
    if (slots_[i].low == low && slots_[i].high == high) return slots_[i].line_after - 1;
  }
  return -1;
}

// Only for a dictionary of far more different words than its size suggests.
void SynonymIndex::LineTable::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  --shift_;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.line_after == 0) continue;
    std::size_t i = Home((std::uint64_t{slot.high} << 32) | slot.low);
    while (slots_[i].line_after != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

SynonymIndex::SynonymIndex(const std::vector<std::string_view>& lines)
    : lines_(lines), table_(IndexLines<LineTable>(lines)) {}

// A line stored under the word's hash holds the word itself unless another
// word of the same hash came first; that one line of the plain scan decides.
int SynonymIndex::Lookup(std::string_view word, std::uint64_t hash) const {
  if (!Indexed(word)) return ScanFor(word);
  const int line = table_.Find(hash);
  if (line < 0 || Holds(lines_[static_cast<std::size_t>(line)], word)) return line;
  return ScanFor(word);
}

bool SynonymIndex::Holds(std::string_view line, std::string_view word) {
  for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
    if (at > 0 && line[at - 1] == '|' && at + word.size() < line.size() && line[at + word.size()] == '|') return true;
  }
  return false;
}

// A word with "|" inside can match across neighbouring words of a line,
// which the index does not record; such rare words take the plain scan.
bool SynonymIndex::Indexed(std::string_view word) {
  return !word.empty() && word.find('|') == std::string_view::npos;
}

int SynonymIndex::FirstLineHolding(std::string_view word) const {
  return Lookup(word, WordTable::Hash(word));
}

void SynonymIndex::FirstLinesHolding(std::span<const std::string_view> words, std::span<int> lines) const {
  constexpr std::size_t kChunk = 64;
  std::array<std::uint64_t, kChunk> hashes;
  for (std::size_t base = 0; base < words.size(); base += kChunk) {
    const std::size_t count = std::min(kChunk, words.size() - base);
    for (std::size_t i = 0; i < count; ++i) {
      hashes[i] = WordTable::Hash(words[base + i]);
      table_.Prefetch(hashes[i]);
    }
    // The lines found are checked for their words only once all of them
    // are on their way in, so that those reads overlap too.
    std::array<int, kChunk> found;
    for (std::size_t i = 0; i < count; ++i) {
      found[i] = Indexed(words[base + i]) ? table_.Find(hashes[i]) : -1;
      if (found[i] >= 0) __builtin_prefetch(&lines_[static_cast<std::size_t>(found[i])]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (found[i] >= 0) __builtin_prefetch(lines_[static_cast<std::size_t>(found[i])].data());
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view word = words[base + i];
      const bool confirmed = found[i] >= 0 && Holds(lines_[static_cast<std::size_t>(found[i])], word);
      lines[base + i] = confirmed || (Indexed(word) && found[i] < 0) ? found[i] : ScanFor(word);
    }
  }
}

int SynonymIndex::ScanFor(std::string_view word) const {
  std::string key;
  key.reserve(word.size() + 2);
  key.append("|").append(word).append("|");
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    if (lines_[n].find(key) != std::string_view::npos) return static_cast<int>(n);
  }
  return -1;
}

}  // namespace slovomol
