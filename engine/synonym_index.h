// SynonymIndex: answers "which is the first line, in list order, that contains
// '|' + word + '|'" without scanning every line for every token.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

class SynonymIndex {
 public:
  // Indexes every word that stands between two "|" of a line; the lines must
  // outlive the index and stay unchanged.
  explicit SynonymIndex(const std::vector<std::string>& lines);

  // Index of the first line that contains "|" + word + "|", or -1.
  int FirstLineHolding(std::string_view word) const;

 private:
  struct Slot {
    std::uint32_t line;
    std::uint32_t offset;
    std::uint32_t length;  // 0 marks an empty slot: indexed words are never empty
    std::uint32_t hash;
  };

  void Insert(std::uint32_t line, std::uint32_t offset, std::uint32_t length);
  std::string_view KeyOf(const Slot& slot) const;
  int ScanFor(std::string_view word) const;

  const std::vector<std::string>& lines_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace slovomol
