#include "rewriter.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "cp1251.h"
#include "foreign_characters.h"
#include "intensifier_fit.h"
#include "token_stream.h"

namespace slovomol {
namespace {

constexpr std::size_t kItemsPerPump = 50;

// Calls visit for every candidate of a line: the pieces between "|" that are
// not empty, the text before the first "|" included, the text after the last
// not. A piece holding a foreign mark stands for no character of the text.
template <typename Visit>
void ForEachCandidate(std::string_view line, Visit visit) {
  const char* start = line.data();
  const char* const end = start + line.size();
  while (const auto* pipe = static_cast<const char*>(std::memchr(start, '|', static_cast<std::size_t>(end - start)))) {
    const std::string_view piece(start, static_cast<std::size_t>(pipe - start));
    if (!piece.empty() && !HoldsForeignMark(piece)) visit(piece);
    start = pipe + 1;
  }
}

// A uniform draw among the candidates of a line that `eligible` accepts;
// nothing when it accepts none.
template <typename Eligible>
std::optional<std::string> DrawAmong(std::string_view line, Eligible eligible, RandomGenerator& random) {
  std::uint32_t count = 0;
  ForEachCandidate(line, [&](std::string_view word) { count += eligible(word); });
  if (count == 0) return std::nullopt;
  std::uint32_t pick = random.Below(count);
  std::optional<std::string> drawn;
  ForEachCandidate(line, [&](std::string_view word) {
    if (eligible(word) && pick-- == 0) drawn.emplace(word);
  });
  return drawn;
}

bool IsLoneBlank(std::string_view item) { return item.size() == 1 && IsBlank(item.back()); }

bool IsIntensifier(const StringList& intensifiers, std::string_view text) {
  return intensifiers.IndexOf(text) >= 0;
}

// The lower-cased word that ends the nearest item before this one when only
// blanks stand between them, without its change marks; empty otherwise.
std::string WordRightBefore(const TokenItems& items) {
  const auto item = items.FindFromBack([](std::string_view text) { return !IsLoneBlank(text); });
  if (!item || item->text.size() < 2 || !IsBlank(item->text.back())) return {};
  std::string_view text = item->text;
  text.remove_suffix(1);
  if (text.size() >= 2 && text.front() == kChangeMark && text.back() == kChangeMark) text = text.substr(1, text.size() - 2);
  const std::size_t space = text.find_last_of(' ');
  return LowerCase(space == std::string_view::npos ? text : text.substr(space + 1));
}

bool IsWordCharacter(char c) {
  return ToLowerChar(c) != ToUpperChar(c) || (c >= '0' && c <= '9') || c == kForeignMark;
}

// The lower-cased letters and digits that start the word after the token,
// when only blanks stand between; empty otherwise.
std::string WordRightAfter(const Token& token, std::string_view text) {
  std::size_t at = static_cast<std::size_t>(token.text.data() - text.data()) + token.text.size();
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::size_t end = at;
  while (end < text.size() && IsWordCharacter(text[end])) ++end;
  return LowerCase(text.substr(at, end - at));
}

// The lower-cased word of the source that ends right before the token, when
// only blanks stand between; empty otherwise.
std::string SourceWordRightBefore(const Token& token, std::string_view text) {
  std::size_t at = static_cast<std::size_t>(token.text.data() - text.data());
  while (at > 0 && IsBlank(text[at - 1])) --at;
  std::size_t start = at;
  while (start > 0 && IsWordCharacter(text[start - 1])) --start;
  return LowerCase(text.substr(start, at - start));
}

// A uniform draw among the intensifiers that fit between the words around the
// adjective; none when no entry does. The word before counts both as rewritten
// and as it stood in the source, where it may have graded the adjective
// before the synonym step replaced it ("действительно" by "в самом деле").
void AddIntensifier(std::string& text, const TokenItems& items, const Token& token, std::string_view source,
                    const Rewriter& rewriter) {
  if (items.empty() || rewriter.adjectives.IndexOf(text) < 0) return;
  if (IsIntensifier(rewriter.intensifiers, text)) return;
  const std::string_view last = items.FindFromBack([](std::string_view) { return true; })->text;
  if (IsIntensifier(rewriter.intensifiers, TrimView(last))) return;
  const std::string before = WordRightBefore(items);
  const std::string source_before = SourceWordRightBefore(token, source);
  const std::string after = WordRightAfter(token, source);
  const std::string adjective = LowerCase(text);
  std::vector<int> fitting;
  for (int i = 0; i < rewriter.intensifiers.Count(); ++i) {
    const std::string& entry = rewriter.intensifiers[i];
    if (IntensifierFits(before, entry, adjective, after) && IntensifierFits(source_before, entry, adjective, after)) {
      fitting.push_back(i);
    }
  }
  if (fitting.empty()) return;
  const std::uint32_t pick = rewriter.random.Below(static_cast<std::uint32_t>(fitting.size()));
  text = rewriter.intensifiers[fitting[pick]] + " " + adjective;
}

bool IsParentheticalStart(const std::string& text) { return text.size() > 1 && text[0] == ','; }

// The item after whose word the phrase's opening comma belongs: the nearest
// one that is more than a lone blank delimiter. Null when there is none, or
// when it does not end in a word (a comma, a dash or another sign already
// sets the phrase off).
std::optional<TokenItems::Item> ItemBeforePhrase(const TokenItems& items) {
  const auto item = items.FindFromBack([](std::string_view text) { return !IsLoneBlank(text); });
  if (!item) return std::nullopt;
  const std::string_view text = item->text;
  const std::size_t mark = item->changed ? 1 : 0;
  if (text.size() < 2 + mark || !IsBlank(text.back())) return std::nullopt;
  return IsWordCharacter(text[text.size() - 2 - mark]) ? item : std::nullopt;
}

void MoveLeadingComma(std::string& text, TokenItems& items) {
  if (const auto item = ItemBeforePhrase(items)) items.Insert(*item, item->text.size() - 1, ',');
  text.erase(0, 1);
}

struct RewrittenToken {
  std::string text;
  bool changed;
  std::string_view line{};  // the line the synonym was drawn from
};

// Hands `use` the test of which words of the token's line may stand for it
// there in the mode. Drawing until the word differs from the token is a uniform draw
// among the differing words; a built-in line's word must also pass the
// context check, so a line may hold words that replace the token but not
// one another.
template <typename Use>
auto WithEligibility(const Token& token, std::string_view text, const DictionaryView& dictionary, int mode,
                     const Rewriter& rewriter, Use use) {
  if (rewriter.context == nullptr || !dictionary.Checked(token.line)) {
    return use([&](std::string_view word) { return word != token.lower; });
  }
  ContextCheck::Sentence sentence;
  const bool token_allowed = rewriter.context->AllowsToken(text, token.text, token.lower, sentence);
  return use([&](std::string_view word) {
    return token_allowed && word != token.lower && rewriter.context->AllowsReplacement(sentence, word, mode);
  });
}

std::optional<std::string> DrawFor(const Token& token, std::string_view text, const DictionaryView& dictionary,
                                   int mode, Rewriter& rewriter) {
  return WithEligibility(token, text, dictionary, mode, rewriter,
                         [&](auto eligible) { return DrawAmong(*token.line, eligible, rewriter.random); });
}

// A kept token still takes its turn of the clock, so that what it keeps
// does not change the draws of the rest of the text.
RewrittenToken RewriteToken(const Token& token, std::string_view source, const DictionaryView& dictionary,
                            TokenItems& items, bool kept, Rewriter& rewriter) {
  const RewriteOptions options = rewriter.options.Current();
  std::string text(token.text);
  std::string_view line;
  if (options.SynonymsOn() && token.line != nullptr && !kept) {
    if (auto synonym = DrawFor(token, source, dictionary, options.mode, rewriter)) {
      text = std::move(*synonym);
      line = *token.line;
    }
  }
  rewriter.random.Seed(rewriter.clock());
  if (options.IntensifiersOn() && !kept) AddIntensifier(text, items, token, source, rewriter);
  if (ToUpperChar(token.text[0]) == token.text[0]) {
    if (IsParentheticalStart(text)) text.erase(0, 1);
    text[0] = ToUpperChar(text[0]);
  }
  if (IsParentheticalStart(text)) MoveLeadingComma(text, items);
  if (SameText(text, token.lower)) return {std::move(text), false};
  std::string marked;
  marked.reserve(text.size() + 3);
  marked.append(1, kChangeMark).append(text).append(1, kChangeMark);
  return {std::move(marked), true, line};
}

// Hands the working dictionary back however the walk ends.
class ReleaseOnExit {
 public:
  explicit ReleaseOnExit(Rewriter& rewriter) : rewriter_(rewriter) {}
  ~ReleaseOnExit() { rewriter_.dictionary.ReleaseWorkingDictionary(rewriter_.options.Current().mode); }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

 private:
  Rewriter& rewriter_;
};

bool IsKept(const KeptSpans& kept, const Token& token, std::string_view text) {
  if (kept.Empty()) return false;
  const auto begin = static_cast<std::size_t>(token.text.data() - text.data());
  return kept.Covers(begin, begin + token.text.size());
}

}  // namespace

std::vector<std::string> AllowedSynonyms(const Token& token, std::string_view text, const DictionaryView& dictionary,
                                         const Rewriter& rewriter) {
  std::vector<std::string> words;
  WithEligibility(token, text, dictionary, rewriter.options.Current().mode, rewriter, [&](auto eligible) {
    ForEachCandidate(*token.line, [&](std::string_view word) {
      if (eligible(word) && std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
    });
    return 0;
  });
  return words;
}

KeptSpans KeptSpansOf(std::string_view text, const Rewriter& rewriter) {
  if (rewriter.protected_words != nullptr) return rewriter.protected_words->Find(text, rewriter.keep_quoted);
  return rewriter.keep_quoted ? QuotedSpans(text) : KeptSpans();
}

TokenItems SynonymizeText(std::string_view text, std::string_view delimiters, Rewriter& rewriter) {
  const auto dictionary = rewriter.dictionary.PrepareWorkingDictionary(rewriter.options.Current());
  ReleaseOnExit release(rewriter);
  TokenStream tokens(text, delimiters, *dictionary);
  const KeptSpans kept = KeptSpansOf(text, rewriter);
  TokenItems result;
  result.lines = dictionary;
  // About one item per word and one per extra delimiter, of a byte each; the
  // texts about as long as the source.
  result.Reserve(text.size() / 4 + 2, text.size() + text.size() / 8 + 2);
  for (;;) {
    const Token& token = tokens.Next();
    // A token that is no word (empty, or holding a "|") stays as the source has it.
    if (!token.word) {
      result.Append(token.text, token.terminator, false);
    } else {
      RewrittenToken word = RewriteToken(token, text, *dictionary, result, IsKept(kept, token, text), rewriter);
      result.Append(word.text, token.terminator, word.changed);
      if (word.changed) result.sources.push_back({std::string(token.text), word.line});
    }
    if (result.size() % kItemsPerPump == 0 && rewriter.pump) rewriter.pump();
    if (token.cut == 0) break;
  }
  return result;
}

}  // namespace slovomol
