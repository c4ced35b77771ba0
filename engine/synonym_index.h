// SynonymIndex: answers "which is the first line, in list order, that contains
// '|' + word + '|'" without scanning every line for every token.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

class SynonymIndex {
 public:
  // Indexes every word that stands between two "|" of a line; the lines must
  // outlive the index and stay unchanged.
  explicit SynonymIndex(const std::vector<std::string_view>& lines);

  // Index of the first line that contains "|" + word + "|", or -1.
  int FirstLineHolding(std::string_view word) const;
  // The same for many words at once, with their memory accesses overlapped.
  void FirstLinesHolding(std::span<const std::string_view> words, std::span<int> lines) const;

 private:
  // Word -> its first line, keeping only each word's 64-bit hash: twelve
  // bytes a slot rather than the word, so that the index of a large
  // dictionary is small and built without reading a word twice. A found line
  // is checked for the word; should two words share a hash, the later one
  // is left to the plain scan.
  class LineTable {
   public:
    explicit LineTable(std::size_t expected_words);
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[Home(hash)]); }
    // Keeps the first line stored under a hash.
    void Insert(std::uint64_t hash, int line);
    // The line stored under the hash, or -1.
    int Find(std::uint64_t hash) const;

   private:
    struct Slot {
      std::uint32_t low, high;
      std::int32_t line_after;  // the line + 1; 0 marks an empty slot
    };
    std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }
    void Grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    int shift_ = 0;
  };

  static bool Indexed(std::string_view word);
  static bool Holds(std::string_view line, std::string_view word);
  int Lookup(std::string_view word, std::uint64_t hash) const;
  int ScanFor(std::string_view word) const;

  const std::vector<std::string_view>& lines_;
  LineTable table_;
};

}  // namespace slovomol
