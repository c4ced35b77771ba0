// Synthetic Cyrillic dictionaries and texts of a chosen size for the benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace slovomol::bench {

struct BenchData {
  std::vector<std::string> vocabulary;  // Windows-1251 words
  std::string huge_dictionary;          // synonym-group lines, CR LF
  std::string text;                     // prose made of vocabulary words and others
};

// About dictionary_bytes of group lines and text_bytes of text, always the same for the same sizes.
BenchData MakeBenchData(std::size_t dictionary_bytes, std::size_t text_bytes);

}  // namespace slovomol::bench
