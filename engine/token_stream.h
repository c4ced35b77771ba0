// TokenStream: cuts a text into tokens at the delimiters and looks the
// upcoming tokens up in the dictionary a batch at a time, so that the memory
// accesses of many lookups overlap instead of waiting one after another.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "working_dictionary.h"

namespace slovomol {

struct Token {
  std::string_view text;              // empty between two delimiters in a row
  char terminator;                    // the delimiter, or the end mark at the end of the text
  std::size_t cut;                    // characters taken from the text; 0 only for the last token
  std::string lower;                  // the lower-cased text
  bool word;                          // not empty, no "|" nor foreign mark: only words are looked up and rewritten
  const std::string_view* line;       // the first dictionary line holding it, or null
};

class TokenStream {
 public:
  TokenStream(std::string_view text, std::string_view delimiters, const DictionaryView& dictionary);

  // The next token; the one whose cut is 0 ends the text.
  const Token& Next();

 private:
  void Refill();

  std::string_view text_;
  std::array<bool, 256> is_delimiter_{};
  const DictionaryView& dictionary_;
  std::size_t pos_ = 0;
  std::vector<Token> batch_;
  std::size_t next_ = 0;
};

}  // namespace slovomol
