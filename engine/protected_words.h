// The words and phrases that no rewrite touches: a user's list (brand names,
// the product, the search words a text was written for), matched in any case
// and in every form of the word, and on request everything in quotation
// marks (cross-referenced titles, quoted labels, names).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "string_list.h"

namespace slovomol {

// Byte ranges of one text, ascending and apart.
class KeptSpans {
 public:
  void Add(std::size_t begin, std::size_t end);
  // Whether [begin, end) overlaps a kept range.
  bool Covers(std::size_t begin, std::size_t end) const;
  bool Empty() const { return spans_.empty(); }
  const std::vector<std::pair<std::size_t, std::size_t>>& Spans() const { return spans_; }

 private:
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

// The stem that every form of a word shares, by stripping one inflection
// ending: "словомолом" and "словомола" give "словомол". Lower-cased
// Windows-1251; ё counts as е. Short words stay whole.
std::string WordStem(std::string_view lower_word);

class ProtectedWords {
 public:
  ProtectedWords() = default;
  // One word or phrase a line (Windows-1251); blank lines are ignored.
  explicit ProtectedWords(const StringList& lines);

  bool Empty() const { return phrases_.empty(); }
  // Whether the word, in any form, is a listed word or a word of a listed phrase.
  bool Holds(std::string_view word) const;
  // The ranges of `text` to keep: every listed word or phrase in any form,
  // and with `quoted` everything from an opening quotation mark to its
  // closing one (or to the end of the paragraph when it has none).
  KeptSpans Find(std::string_view text, bool quoted) const;

 private:
  std::vector<std::vector<std::string>> phrases_;                  // stems of each phrase's words
  std::unordered_map<std::string, std::vector<std::size_t>> by_first_;  // first stem -> phrases
  std::unordered_map<std::string, bool> stems_;                      // every stem of every phrase
};

// The list in `file`, UTF-8 or Windows-1251 as the file loader recognises
// them; raises FileOpenError naming a file that can't be read, and
// InvalidEncodingError.
ProtectedWords ReadProtectedWords(const std::filesystem::path& file);
// The same, or none when there is no such file.
ProtectedWords LoadProtectedWords(const std::filesystem::path& file);

// The spans in quotation marks alone: «…», “…”, „…“ and "…".
KeptSpans QuotedSpans(std::string_view text);

}  // namespace slovomol
