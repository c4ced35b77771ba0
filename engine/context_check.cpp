#include "context_check.h"

#include <algorithm>
#include <optional>

#include "cp1251.h"
#include "cp1251_codec.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

// How far the check looks either way for the ends of the sentence.
constexpr std::size_t kSentenceReach = 400;
// Words sharing their first five letters count as one stem.
constexpr std::size_t kStemLength = 5;

bool IsLetterOrDigit(char c) { return ToLowerChar(c) != ToUpperChar(c) || (c >= '0' && c <= '9'); }
bool IsCapital(char c) { return ToLowerChar(c) != c; }
bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?' || c == '\n' || c == '\r'; }

std::string Folded(std::string_view word) {
  static const char e_with_dots = Utf8ToCp1251("ё")[0];
  static const char e = Utf8ToCp1251("е")[0];
  std::string folded = LowerCase(word);
  std::replace(folded.begin(), folded.end(), e_with_dots, e);
  return folded;
}

std::string Stem(std::string_view word) { return Folded(word.substr(0, kStemLength)); }

// Whether only sentence-ending signs, quotes, brackets, dashes and blanks
// stand between the start of the text or of a sentence and position end.
bool StartsSentence(std::string_view text, std::size_t end) {
  static const std::string skipped = Utf8ToCp1251(" \t\"«(—–-");
  static const std::string enders = Utf8ToCp1251(".!?:…\n\r");
  while (end > 0 && skipped.find(text[end - 1]) != std::string::npos) --end;
  return end == 0 || enders.find(text[end - 1]) != std::string::npos;
}

struct Word {
  std::size_t start;
  std::string_view text;
};

// The words of text[first, last): runs of letters and digits, joined by inner hyphens.
std::vector<Word> WordsOf(std::string_view text, std::size_t first, std::size_t last) {
  std::vector<Word> words;
  std::size_t i = first;
  while (i < last) {
    if (!IsLetterOrDigit(text[i])) { ++i; continue; }
    const std::size_t start = i;
    while (i < last && (IsLetterOrDigit(text[i]) || (text[i] == '-' && i + 1 < last && IsLetterOrDigit(text[i + 1])))) ++i;
    words.push_back({start, text.substr(start, i - start)});
  }
  return words;
}

bool IsComparative(std::string_view word) {
  static const std::vector<std::string> endings = [] {
    std::vector<std::string> out;
    for (const char* e : {"ее", "ей", "ше", "же", "че", "ще"}) out.push_back(Utf8ToCp1251(e));
    return out;
  }();
  const std::string folded = Folded(word);
  return folded.size() > 3 && std::any_of(endings.begin(), endings.end(), [&](const std::string& e) {
           return folded.ends_with(e);
         });
}

bool IsParticiple(std::string_view word) {
  static const auto convert = [](std::initializer_list<const char*> list) {
    std::vector<std::string> out;
    for (const char* s : list) out.push_back(Utf8ToCp1251(s));
    return out;
  };
  static const std::vector<std::string> markers = convert({"ющ", "ящ", "ащ", "ущ", "вш", "нн", "ем", "им", "т"});
  static const std::vector<std::string> endings =
      convert({"ий", "ая", "ое", "ие", "его", "ей", "ему", "им", "ем", "ую", "их", "ими", "ого", "ый", "ые", "ым",
               "ых", "ыми", "ой", "ом"});
  const std::string folded = Folded(word);
  for (const std::string& ending : endings) {
    if (!folded.ends_with(ending)) continue;
    const std::string_view rest = std::string_view(folded).substr(0, folded.size() - ending.size());
    if (std::any_of(markers.begin(), markers.end(), [&](const std::string& m) { return rest.ends_with(m); })) return true;
  }
  return false;
}

}  // namespace

// The sentence around a token: its other words, and the words right before
// and after it with only blanks between.
struct ContextCheck::Neighbours {
  std::vector<Word> before;
  std::vector<Word> after;
  std::string previous;
  std::string next;
  std::size_t token_start;
  std::string_view text;
};

ContextCheck::ContextCheck(const StringList& lines) {
  for (const std::string& line : lines.Lines()) {
    const exparr fields = SplitByChar(line, '\t');
    if (fields.size() == 2 && fields[0] == "*") {
      const std::string& rule = fields[1];
      if (rule == "same-stem") rules_ |= kSameStem;
      if (rule == "capital") rules_ |= kCapital;
      if (rule == "capital-before") rules_ |= kCapitalBefore;
      if (rule == "capital-after") rules_ |= kCapitalAfter;
      continue;
    }
    if (fields.size() != 3 || fields[0].empty() || fields[2].empty()) continue;
    const std::string& kind = fields[1];
    const std::string& argument = fields[2];
    std::optional<Kind> parsed;
    if (kind == "prev") parsed = Kind::kPrevious;
    if (kind == "next") parsed = Kind::kNext;
    if (kind == "next-class" && argument == "participle") parsed = Kind::kNextParticiple;
    if (kind == "only-before" && argument == "comparative") parsed = Kind::kOnlyBeforeComparative;
    if (parsed) exceptions_[LowerCase(fields[0])].push_back({*parsed, LowerCase(argument)});
  }
}

bool ContextCheck::NeighbourRulesAllow(const Neighbours& around, std::string_view token) const {
  if ((rules_ & kSameStem) != 0) {
    const std::string stem = Stem(token);
    auto same = [&](const Word& w) { return Stem(w.text) == stem; };
    if (std::any_of(around.before.begin(), around.before.end(), same) ||
        std::any_of(around.after.begin(), around.after.end(), same)) {
      return false;
    }
  }
  if ((rules_ & kCapital) != 0 && IsCapital(token[0]) && !StartsSentence(around.text, around.token_start)) return false;
  if ((rules_ & kCapitalBefore) != 0 && !around.before.empty()) {
    const Word& w = around.before.back();
    if (IsCapital(w.text[0]) && !StartsSentence(around.text, w.start)) return false;
  }
  return (rules_ & kCapitalAfter) == 0 || around.after.empty() || !IsCapital(around.after.front().text[0]);
}

bool ContextCheck::ExceptionsAllow(std::string_view word, const Neighbours& around) const {
  const auto found = exceptions_.find(LowerCase(word));
  if (found == exceptions_.end()) return true;
  for (const Exception& e : found->second) {
    switch (e.kind) {
      case Kind::kPrevious:
        if (around.previous == e.word) return false;
        break;
      case Kind::kNext:
        if (around.next == e.word) return false;
        break;
      case Kind::kNextParticiple:
        if (!around.next.empty() && IsParticiple(around.next)) return false;
        break;
      case Kind::kOnlyBeforeComparative:
        if (!around.next.empty() && !IsComparative(around.next)) return false;
        break;
    }
  }
  return true;
}

bool ContextCheck::Allows(std::string_view text, std::string_view token, std::string_view replacement) const {
  if (Empty() || token.empty() || token.data() < text.data() || token.data() + token.size() > text.data() + text.size()) {
    return true;
  }
  Neighbours around;
  around.text = text;
  around.token_start = static_cast<std::size_t>(token.data() - text.data());
  const std::size_t token_end = around.token_start + token.size();
  std::size_t first = around.token_start;
  const std::size_t reach_back = first > kSentenceReach ? first - kSentenceReach : 0;
  while (first > reach_back && !EndsSentence(text[first - 1])) --first;
  std::size_t last = token_end;
  const std::size_t reach_on = std::min(text.size(), token_end + kSentenceReach);
  while (last < reach_on && !EndsSentence(text[last])) ++last;
  around.before = WordsOf(text, first, around.token_start);
  around.after = WordsOf(text, token_end, last);
  auto blanks = [&](std::size_t from, std::size_t to) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c == ' ' || c == '\t'; });
  };
  if (!around.before.empty()) {
    const Word& w = around.before.back();
    if (blanks(w.start + w.text.size(), around.token_start)) around.previous = LowerCase(w.text);
  }
  if (!around.after.empty() && blanks(token_end, around.after.front().start)) around.next = LowerCase(around.after.front().text);
  return NeighbourRulesAllow(around, token) && ExceptionsAllow(token, around) && ExceptionsAllow(replacement, around);
}

}  // namespace slovomol
