#include "rewriter.h"

#include <cstring>
#include <optional>

#include "cp1251.h"
#include "intensifier_fit.h"
#include "token_stream.h"

namespace slovomol {
namespace {

constexpr std::size_t kItemsPerPump = 50;

// Calls visit for every candidate of a line: the pieces between "|" that are
// not empty, the text before the first "|" included, the text after the last not.
template <typename Visit>
void ForEachCandidate(std::string_view line, Visit visit) {
  const char* start = line.data();
  const char* const end = start + line.size();
  while (const auto* pipe = static_cast<const char*>(std::memchr(start, '|', static_cast<std::size_t>(end - start)))) {
    if (pipe > start) visit(std::string_view(start, static_cast<std::size_t>(pipe - start)));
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

// Drawing until the word differs from the token is a uniform draw among the
// differing candidates; drawing among them directly also ends when there are none.
std::optional<std::string> DrawSynonym(std::string_view line, std::string_view lower_token,
                                       RandomGenerator& random) {
  return DrawAmong(line, [&](std::string_view word) { return word != lower_token; }, random);
}

bool IsIntensifier(const StringList& intensifiers, std::string_view text) {
  return intensifiers.IndexOf(text) >= 0;
}

// The lower-cased word that ends the nearest item before this one when only
// blanks stand between them, without its change marks; empty otherwise.
std::string WordRightBefore(const exparr& items) {
  auto item = items.rbegin();
  while (item != items.rend() && item->size() == 1 && IsBlank(item->back())) ++item;
  if (item == items.rend() || item->size() < 2 || !IsBlank(item->back())) return {};
  std::string_view text(*item);
  text.remove_suffix(1);
  if (text.size() >= 2 && text.front() == kChangeMark && text.back() == kChangeMark) text = text.substr(1, text.size() - 2);
  const std::size_t space = text.find_last_of(' ');
  return LowerCase(space == std::string_view::npos ? text : text.substr(space + 1));
}

bool IsWordCharacter(char c) { return ToLowerChar(c) != ToUpperChar(c) || (c >= '0' && c <= '9'); }

// The lower-cased letters and digits that start the word after the token,
// when only blanks stand between; empty otherwise.
std::string WordRightAfter(const Token& token, std::string_view text) {
  std::size_t at = static_cast<std::size_t>(token.text.data() - text.data()) + token.text.size();
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::size_t end = at;
  while (end < text.size() && IsWordCharacter(text[end])) ++end;
  return LowerCase(text.substr(at, end - at));
}

void AddIntensifier(std::string& text, const exparr& items, const Token& token, std::string_view source,
                    const Rewriter& rewriter) {
  if (items.empty() || rewriter.adjectives.IndexOf(text) < 0) return;
  if (IsIntensifier(rewriter.intensifiers, text)) return;
  if (IsIntensifier(rewriter.intensifiers, TrimView(items.back()))) return;
  const int count = rewriter.intensifiers.Count();
  const std::string& entry = rewriter.intensifiers[static_cast<int>(rewriter.random.Below(static_cast<std::uint32_t>(count)))];
  if (!IntensifierFits(WordRightBefore(items), entry, WordRightAfter(token, source))) return;
  text = entry + " " + LowerCase(text);
}

bool IsParentheticalStart(const std::string& text) { return text.size() > 1 && text[0] == ','; }

// The item after whose word the phrase's opening comma belongs: the nearest
// one that is more than a lone blank delimiter. Null when there is none, or
// when it does not end in a word (a comma, a dash or another sign already
// sets the phrase off).
std::string* ItemBeforePhrase(TokenItems& items) {
  std::size_t n = items.size();
  while (n > 0 && items.items[n - 1].size() == 1 && IsBlank(items.items[n - 1].back())) --n;
  if (n == 0) return nullptr;
  std::string& item = items.items[n - 1];
  const std::size_t mark = items.changed[n - 1] ? 1 : 0;
  if (item.size() < 2 + mark || !IsBlank(item.back())) return nullptr;
  return IsWordCharacter(item[item.size() - 2 - mark]) ? &item : nullptr;
}

void MoveLeadingComma(std::string& text, TokenItems& items) {
  if (std::string* item = ItemBeforePhrase(items)) item->insert(item->size() - 1, 1, ',');
  text.erase(0, 1);
}

struct RewrittenToken {
  std::string text;
  bool changed;
  std::string_view line{};  // the line the synonym was drawn from
};

// A built-in line's word must pass the context check: the draw is uniform
// among the words that the check lets stand for the token there, so a line
// may hold words that replace the token but not one another.
std::optional<std::string> DrawCheckedSynonym(const Token& token, std::string_view text, const ContextCheck& check,
                                              int mode, RandomGenerator& random) {
  ContextCheck::Sentence sentence;
  if (!check.AllowsToken(text, token.text, token.lower, sentence)) return std::nullopt;
  const auto allowed = [&](std::string_view word) {
    return word != token.lower && check.AllowsReplacement(sentence, word, mode);
  };
  return DrawAmong(*token.line, allowed, random);
}

std::optional<std::string> DrawFor(const Token& token, std::string_view text, const DictionaryView& dictionary,
                                   int mode, Rewriter& rewriter) {
  if (rewriter.context == nullptr || !dictionary.Checked(token.line)) {
    return DrawSynonym(*token.line, token.lower, rewriter.random);
  }
  return DrawCheckedSynonym(token, text, *rewriter.context, mode, rewriter.random);
}

RewrittenToken RewriteToken(const Token& token, std::string_view source, const DictionaryView& dictionary,
                            TokenItems& items, Rewriter& rewriter) {
  const RewriteOptions options = rewriter.options.Current();
  std::string text(token.text);
  std::string_view line;
  if (options.SynonymsOn() && token.line != nullptr) {
    if (auto synonym = DrawFor(token, source, dictionary, options.mode, rewriter)) {
      text = std::move(*synonym);
      line = *token.line;
    }
  }
  rewriter.random.Seed(rewriter.clock());
  if (options.IntensifiersOn()) AddIntensifier(text, items.items, token, source, rewriter);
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

}  // namespace

TokenItems SynonymizeText(std::string_view text, std::string_view delimiters, Rewriter& rewriter) {
  const auto dictionary = rewriter.dictionary.PrepareWorkingDictionary(rewriter.options.Current());
  ReleaseOnExit release(rewriter);
  TokenStream tokens(text, delimiters, *dictionary);
  TokenItems result;
  result.lines = dictionary;
  const std::size_t expected_items = text.size() / 4 + 2;  // about one per word and one per extra delimiter
  result.items.reserve(expected_items);
  result.changed.reserve(expected_items);
  for (;;) {
    const Token& token = tokens.Next();
    // A token that is no word (empty, or holding a "|") stays as the source has it.
    RewrittenToken word = token.word ? RewriteToken(token, text, *dictionary, result, rewriter)
                                     : RewrittenToken{std::string(token.text), false};
    word.text += token.terminator;
    result.items.push_back(std::move(word.text));
    result.changed.push_back(word.changed);
    if (word.changed) result.sources.push_back({std::string(token.text), word.line});
    if (result.size() % kItemsPerPump == 0 && rewriter.pump) rewriter.pump();
    if (token.cut == 0) break;
  }
  return result;
}

}  // namespace slovomol
