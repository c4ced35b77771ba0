// The words a person may put in place of a word of the result, in the order
// and sections of the result editor's menu. A dictionary line holds one
// grammatical form, so every candidate agrees with the word it stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "working_dictionary.h"

namespace slovomol {

struct CandidateSections {
  std::vector<std::string> line;          // the rest of the line the rewriter drew from
  std::vector<std::string> dictionaries;  // the user's and the built-in lines that hold the word
  std::vector<std::string> suggestions;   // broader: for a person to weigh, never drawn automatically

  bool Empty() const { return line.empty() && dictionaries.empty() && suggestions.empty(); }
};

// A word in many lines (the huge dictionary) would fill the screen: the menu
// shows the first lines and words only.
inline constexpr std::size_t kMaxCandidateLines = 12;
inline constexpr std::size_t kMaxCandidatesPerSection = 20;

// The candidates for `word` as shown, whose source token was `source` and
// whose synonym came from `used_line` (both empty for a word the rewriter
// left alone). `dictionaries` are the lines a rewrite with the same options
// consults; `suggestions` the broader pairs. Neither the word nor its source
// is listed, nor any word twice; letter case is ignored in comparing.
CandidateSections ListCandidates(std::string_view word, std::string_view source, std::string_view used_line,
                                 const DictionaryView& dictionaries, const DictionaryView& suggestions);

// The word of a shown span that candidates stand in for: its last word,
// without an intensifier before it or a comma after it.
std::string_view CandidateKey(std::string_view shown);

}  // namespace slovomol
