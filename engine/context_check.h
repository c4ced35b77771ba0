// The context check of the built-in lines: whether a word drawn from a
// built-in line may replace a token, judged by the sentence around it. The
// rules come from the CONTEXT resource, which the dictionary generator writes
// from sentences that readers judged; the user and huge dictionaries never
// pass through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rewrite_options.h"
#include "string_list.h"
#include "word_table.h"

namespace slovomol {

class ContextCheck {
 public:
  // The exceptions of one word form.
  struct Exceptions {
    std::vector<std::string> previous;  // words right before it that block it
    std::vector<std::string> next;      // words right after it that block it
    std::vector<std::string> never;     // words it never becomes: a line may hold words reviewed one way
    std::vector<std::string> many;      // words it never becomes in "Мало вариантов", the precise mode
    bool before_participle = false;     // blocked before a participle
    bool only_before_comparative = false;
  };

  // The sentence around a token: its bounds in the text, the words right
  // before and after the token with only blanks between, lower-cased, and
  // the token's own exceptions.
  struct Sentence {
    std::string_view text;
    std::size_t first = 0, last = 0;  // the sentence: text[first, last)
    std::size_t token_start = 0, token_end = 0;
    std::string previous, next;
    const Exceptions* token_exceptions = nullptr;
  };

  // A check that allows everything.
  ContextCheck() = default;
  // Reads resource lines: "*" TAB rule turns a neighbour rule on (same-stem,
  // capital, capital-before, capital-after, quoted-title); form TAB kind TAB argument is an
  // exception of one word form (prev WORD, next WORD, next-class participle,
  // only-before comparative, never WORD: the form never becomes that word,
  // many WORD: never in the mode kFewVariants, which reads the shortest line
  // and keeps to the words readers accept nearly everywhere).
  // Lines of any other shape are ignored.
  explicit ContextCheck(const StringList& lines);

  // text: the whole source text; token: the source token, a view into text;
  // lower_token: the lower-cased token, as the exceptions are looked up. Fills
  // `sentence` and tells whether the token may be replaced at all there.
  bool AllowsToken(std::string_view text, std::string_view token, std::string_view lower_token,
                   Sentence& sentence) const;
  // Whether `replacement` may stand for a token that AllowsToken let through,
  // in the synonym mode `mode`.
  bool AllowsReplacement(const Sentence& sentence, std::string_view replacement, int mode) const;

  bool Empty() const { return rules_ == 0 && exceptions_.empty(); }

 private:
  enum Rule : unsigned {
    kSameStem = 1,
    kCapital = 2,
    kCapitalBefore = 4,
    kCapitalAfter = 8,
    kQuotedTitle = 16,
  };
  bool NeighbourRulesAllow(const Sentence& sentence) const;
  bool ExceptionsAllow(const Exceptions* of, const Sentence& sentence) const;
  const Exceptions* ExceptionsOf(std::string_view word) const;

  unsigned rules_ = 0;
  std::vector<Exceptions> exceptions_;
  WordTable exception_index_;  // word form -> its entry in exceptions_
};

}  // namespace slovomol
