// The context check of the built-in lines: whether a word drawn from a
// built-in line may replace a token, judged by the sentence around it. The
// rules come from the CONTEXT resource, which the dictionary generator writes
// from sentences that readers judged; the user and huge dictionaries never
// pass through it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "string_list.h"

namespace slovomol {

class ContextCheck {
 public:
  // A check that allows everything.
  ContextCheck() = default;
  // Reads resource lines: "*" TAB rule turns a neighbour rule on (same-stem,
  // capital, capital-before, capital-after); form TAB kind TAB argument is an
  // exception of one word form (prev WORD, next WORD, next-class participle,
  // only-before comparative). Lines of any other shape are ignored.
  explicit ContextCheck(const StringList& lines);

  // text: the whole source text; token: the source token, a view into text;
  // replacement: the drawn word. Both words are looked up lower-cased.
  bool Allows(std::string_view text, std::string_view token, std::string_view replacement) const;

  bool Empty() const { return rules_ == 0 && exceptions_.empty(); }

 private:
  enum Rule : unsigned {
    kSameStem = 1,
    kCapital = 2,
    kCapitalBefore = 4,
    kCapitalAfter = 8,
  };
  enum class Kind { kPrevious, kNext, kNextParticiple, kOnlyBeforeComparative };
  struct Exception {
    Kind kind;
    std::string word;
  };
  struct Neighbours;

  bool NeighbourRulesAllow(const Neighbours& around, std::string_view token) const;
  bool ExceptionsAllow(std::string_view word, const Neighbours& around) const;

  unsigned rules_ = 0;
  std::unordered_map<std::string, std::vector<Exception>> exceptions_;
};

}  // namespace slovomol
