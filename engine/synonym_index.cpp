#include "synonym_index.h"

#include <algorithm>
#include <array>
#include <cstring>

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
class BatchedInserter {
 public:
  explicit BatchedInserter(WordTable& table) : table_(table) {}
  ~BatchedInserter() { Flush(); }
  BatchedInserter(const BatchedInserter&) = delete;
  BatchedInserter& operator=(const BatchedInserter&) = delete;

  void Add(std::string_view word, int line) {
    const std::uint64_t hash = WordTable::Hash(word);
    table_.Prefetch(hash);
    batch_[size_++] = Pending{word, hash, line};
    if (size_ == batch_.size()) Flush();
  }

 private:
  struct Pending {
    std::string_view word;
    std::uint64_t hash;
    int line;
  };

  void Flush() {
    for (std::size_t i = 0; i < size_; ++i) table_.Insert(batch_[i].word, batch_[i].hash, batch_[i].line);
    size_ = 0;
  }

  WordTable& table_;
  std::array<Pending, 32> batch_{};
  std::size_t size_ = 0;
};

// One table over all lines: a word keeps the first line it is met in. Two
// half-tables built by two threads cost a second table's memory and a second
// lookup for every word found only in the later half.
// The guess is generous, so the table is sized to hold it at its highest
// load rather than with room to spare: a table of tens of megabytes would
// otherwise round up to twice the memory it needs.
WordTable IndexLines(const std::vector<std::string_view>& lines) {
  WordTable table(ExpectedWords(Measure(lines)) * 2 / 3);
  BatchedInserter inserter(table);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    ForEachIndexedWord(lines[n], [&](std::string_view word) { inserter.Add(word, static_cast<int>(n)); });
  }
  return table;
}

}  // namespace

SynonymIndex::SynonymIndex(const std::vector<std::string_view>& lines) : lines_(lines), table_(IndexLines(lines)) {}

// A word with "|" inside can match across neighbouring words of a line,
// which the index does not record; such rare words take the plain scan.
bool SynonymIndex::Indexed(std::string_view word) {
  return !word.empty() && word.find('|') == std::string_view::npos;
}

int SynonymIndex::FirstLineHolding(std::string_view word) const {
  return Indexed(word) ? table_.Find(word, WordTable::Hash(word)) : ScanFor(word);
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
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view word = words[base + i];
      lines[base + i] = Indexed(word) ? table_.Find(word, hashes[i]) : ScanFor(word);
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
