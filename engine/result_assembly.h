// Turns the token items of a rewrite into the text the user sees and the
// spans of the changed words that are shown in bold.
#pragma once

#include <string>
#include <vector>

#include "rewriter.h"

namespace slovomol {

// A changed word: 0-based start and length in characters of the result text
// (a CR LF line break counts as two).
struct ChangeSpan {
  int start;
  int length;
  bool operator==(const ChangeSpan&) const = default;
};

// A changed word's source token and the dictionary line its synonym was
// drawn from (empty when the word only got an intensifier), as a document keeps it.
struct SpanSource {
  std::string token;
  std::string line;
  bool operator==(const SpanSource&) const = default;
};

struct AssembledResult {
  std::string text;  // up to the first end mark, marks removed, first character upper-cased
  std::vector<ChangeSpan> spans;
  std::vector<ChangeSource> sources{};  // one per span; their lines are kept alive by `lines`
  std::shared_ptr<const DictionaryView> lines{};
};

AssembledResult AssembleResult(const TokenItems& items);
// The same, taking the items' sources over instead of copying them.
AssembledResult AssembleResult(TokenItems&& items);

// The spans cut to the text, with the empty ones and any that would overlap
// the one before left out: what a control may be handed whatever it is given.
// Spans are sound when this leaves them as they are: each non-empty, inside
// the text, and starting at or after the end of the one before it.
std::vector<ChangeSpan> SoundSpans(const std::vector<ChangeSpan>& spans, std::size_t text_length);

// The items joined as they are, change marks kept, up to the first end mark.
std::string JoinMarkedItems(const TokenItems& items);

// The items joined up to the first end mark with the change marks removed and
// the letter case as the items have it; a "|" of the source text stays.
std::string JoinUnmarkedItems(const TokenItems& items);

}  // namespace slovomol
