#include "synonym_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>

namespace slovomol {
namespace {

std::size_t CountPipes(const std::vector<std::string_view>& lines) {
  std::size_t pipes = 0;
  for (const std::string_view line : lines) pipes += static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
  return pipes;
}

// The index is split in two by one bit of the hash, so that a large
// dictionary can be indexed by two threads, each scanning every line and
// keeping the words of its half.
constexpr std::size_t kParts = 2;
constexpr std::size_t kParallelFromPipes = 200000;

std::size_t PartOf(std::uint64_t hash) { return (hash >> 31) & 1; }

// Words wait in a small batch so that their slots can be prefetched: building
// the index of a large dictionary is bound by cache misses otherwise.
class BatchedInserter {
 public:
  // part: the half of the words to keep, or kParts for both.
  BatchedInserter(std::array<WordTable, kParts>& tables, std::size_t part) : tables_(tables), part_(part) {}
  ~BatchedInserter() { Flush(); }
  BatchedInserter(const BatchedInserter&) = delete;
  BatchedInserter& operator=(const BatchedInserter&) = delete;

  void Add(std::string_view word, int line) {
    const std::uint64_t hash = WordTable::Hash(word);
    const std::size_t part = PartOf(hash);
    if (part_ != kParts && part != part_) return;
    tables_[part].Prefetch(hash);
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
    for (std::size_t i = 0; i < size_; ++i) {
      tables_[PartOf(batch_[i].hash)].Insert(batch_[i].word, batch_[i].hash, batch_[i].line);
    }
    size_ = 0;
  }

  std::array<WordTable, kParts>& tables_;
  std::size_t part_;
  std::array<Pending, 32> batch_{};
  std::size_t size_ = 0;
};

void IndexWords(const std::vector<std::string_view>& lines, std::array<WordTable, kParts>& tables, std::size_t part) {
  BatchedInserter inserter(tables, part);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const char* next = lines[n].data();
    const char* const end = next + lines[n].size();
    const char* open = nullptr;
    while (const auto* pipe = static_cast<const char*>(std::memchr(next, '|', static_cast<std::size_t>(end - next)))) {
      if (open != nullptr && pipe > open + 1) {
        inserter.Add(std::string_view(open + 1, static_cast<std::size_t>(pipe - open - 1)), static_cast<int>(n));
      }
      open = pipe;
      next = pipe + 1;
    }
  }
}

}  // namespace

SynonymIndex::SynonymIndex(const std::vector<std::string_view>& lines) : lines_(lines) {
  const std::size_t pipes = CountPipes(lines);
  // Each half makes its own table, so that even the page faults of the
  // fresh memory are taken by both threads at once.
  auto index_half = [&](std::size_t part) {
    tables_[part] = WordTable(pipes / 2 / kParts);
    IndexWords(lines, tables_, part);
  };
  if (pipes < kParallelFromPipes) {
    for (WordTable& table : tables_) table = WordTable(pipes / 2 / kParts);
    IndexWords(lines, tables_, kParts);
    return;
  }
  auto second_half = std::async(std::launch::async, index_half, 1);
  index_half(0);
  second_half.get();
}

// A word with "|" inside can match across neighbouring words of a line,
// which the index does not record; such rare words take the plain scan.
bool SynonymIndex::Indexed(std::string_view word) {
  return !word.empty() && word.find('|') == std::string_view::npos;
}

int SynonymIndex::FirstLineHolding(std::string_view word) const {
  if (!Indexed(word)) return ScanFor(word);
  const std::uint64_t hash = WordTable::Hash(word);
  return tables_[PartOf(hash)].Find(word, hash);
}

void SynonymIndex::FirstLinesHolding(std::span<const std::string_view> words, std::span<int> lines) const {
  constexpr std::size_t kChunk = 64;
  std::array<std::uint64_t, kChunk> hashes;
  for (std::size_t base = 0; base < words.size(); base += kChunk) {
    const std::size_t count = std::min(kChunk, words.size() - base);
    for (std::size_t i = 0; i < count; ++i) {
      hashes[i] = WordTable::Hash(words[base + i]);
      tables_[PartOf(hashes[i])].Prefetch(hashes[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view word = words[base + i];
      lines[base + i] = Indexed(word) ? tables_[PartOf(hashes[i])].Find(word, hashes[i]) : ScanFor(word);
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
