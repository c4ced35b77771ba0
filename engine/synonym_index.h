// SynonymIndex: answers "which is the first line, in list order, that contains
// '|' + word + '|'" without scanning every line for every token.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "word_table.h"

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
  static bool Indexed(std::string_view word);
  int ScanFor(std::string_view word) const;

  const std::vector<std::string_view>& lines_;
  WordTable table_;  // word -> its first line
};

}  // namespace slovomol
