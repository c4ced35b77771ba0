#include "synonym_index.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace slovomol {
namespace {

std::size_t CountPipes(const std::vector<std::string_view>& lines) {
  std::size_t pipes = 0;
  for (const std::string_view line : lines) pipes += static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
  return pipes;
}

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

}  // namespace

SynonymIndex::SynonymIndex(const std::vector<std::string_view>& lines)
    : lines_(lines), table_(CountPipes(lines) / 2) {
  BatchedInserter inserter(table_);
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

int SynonymIndex::FirstLineHolding(std::string_view word) const {
  // A word with "|" inside can match across neighbouring words of a line,
  // which the index does not record; such rare words take the plain scan.
  if (word.empty() || word.find('|') != std::string_view::npos) return ScanFor(word);
  return table_.Find(word);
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
