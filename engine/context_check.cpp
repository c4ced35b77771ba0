/*
 * Decides whether a word of a Windows-1251 text may be rewritten, and with what. The constructor
 * turns tab-separated lines into global rule flags and per-word exception lists. AllowsToken finds
 * the token's sentence, applies the capital, quoted-title and same-stem rules, then fills in the
 * neighbouring words and checks the token's exceptions. AllowsReplacement takes the Sentence
 * filled by AllowsToken and checks a candidate against the token's never/many lists and against
 * the candidate's own exceptions.
 */
#include "context_check.h"

#include <algorithm>
#include <array>

#include "cp1251.h"
#include "cp1251_codec.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

// How far the check looks either way for the ends of the sentence.
constexpr std::size_t kSentenceReach = 400;
// Words sharing their first five letters count as one stem.
constexpr std::size_t kStemLength = 5;

// Built once at start-up, so that the hot loops below pay no guard per call.
const std::array<bool, 256> kLetterOrDigit = [] {
  std::array<bool, 256> out{};
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i);
    // A byte counts as a letter when its lower and upper case differ; the digits 0 to 9 are added
    // by hand.
    out[static_cast<std::size_t>(i)] = ToLowerChar(c) != ToUpperChar(c) || (c >= '0' && c <= '9');
  }
  return out;
}();

bool IsLetterOrDigit(char c) { return kLetterOrDigit[static_cast<unsigned char>(c)]; }
// Digits and signs never count as capitals, because lowering leaves them unchanged.
bool IsCapital(char c) { return ToLowerChar(c) != c; }
// Line breaks end a sentence too, so a line without a full stop bounds it.
bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?' || c == '\n' || c == '\r'; }

// Where the sentence around position at begins and ends, looking no further
// than kSentenceReach either way.
std::size_t SentenceStart(std::string_view text, std::size_t at) {
  // For example, a token at 1000 looks back no further than 600, and one at 150 looks back to 0.
  const std::size_t reach = at > kSentenceReach ? at - kSentenceReach : 0;
  while (at > reach && !EndsSentence(text[at - 1])) --at;
  // Either just after the sentence-ending sign or the reach limit.
  return at;
}

std::size_t SentenceEnd(std::string_view text, std::size_t at) {
  // Returns the index of the ending sign, or the reach limit clamped to the text's end.
  const std::size_t reach = std::min(text.size(), at + kSentenceReach);
  while (at < reach && !EndsSentence(text[at])) ++at;
  return at;
}

bool IsBlankInLine(char c) { return c == ' ' || c == '\t'; }

// Lower case with ё read as е, as stems are compared.
const std::array<char, 256> kFolded = [] {
  // Each letter is one byte in Windows-1251, so the first byte is the whole letter.
  const char e_with_dots = Utf8ToCp1251("ё")[0];
  const char e = Utf8ToCp1251("е")[0];
  std::array<char, 256> out{};
  for (int i = 0; i < 256; ++i) {
    const char lower = ToLowerChar(static_cast<char>(i));
    out[static_cast<std::size_t>(i)] = lower == e_with_dots ? e : lower;
  }
  return out;
}();

char Folded(char c) { return kFolded[static_cast<unsigned char>(c)]; }

bool SameStem(std::string_view a, std::string_view b) {
  const std::size_t length = std::min(a.size(), kStemLength);
  // Only the first five letters are compared, and shorter words must have the same length. For
  // example, "кот" and "коты" differ (3 against 4), while "слово" and "словом" match.
  if (std::min(b.size(), kStemLength) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

// Whether only sentence-ending signs, quotes, brackets, dashes and blanks
// stand between the start of the text or of a sentence and position end.
bool StartsSentence(std::string_view text, std::size_t end) {
  static const std::string skipped = Utf8ToCp1251(" \t\"«(—–-");
  static const std::string enders = Utf8ToCp1251(".!?:…\n\r");
  while (end > 0 && skipped.find(text[end - 1]) != std::string::npos) --end;
  // For example, in "Он сказал: «Привет" the word at П starts a sentence, because only « and a
  // blank stand between it and ':'.
  return end == 0 || enders.find(text[end - 1]) != std::string::npos;
}

// The end of the word that starts at i: letters and digits, joined by inner hyphens.
std::size_t WordEnd(std::string_view text, std::size_t i, std::size_t last) {
  while (i < last && (IsLetterOrDigit(text[i]) || (text[i] == '-' && i + 1 < last && IsLetterOrDigit(text[i + 1])))) ++i;
  // A hyphen is taken only when a letter or digit follows, so "кто-то" is one word and a trailing
  // hyphen is left out.
  return i;
}

// The start of the word that ends at end.
std::size_t WordStart(std::string_view text, std::size_t end, std::size_t first) {
  while (end > first && (IsLetterOrDigit(text[end - 1]) || (text[end - 1] == '-' && end - 1 > first && IsLetterOrDigit(text[end - 2])))) --end;
  return end;
}

bool EndsWithAny(std::string_view word, const std::vector<std::string>& endings) {
  return std::any_of(endings.begin(), endings.end(), [&](const std::string& e) { return word.ends_with(e); });
}

std::vector<std::string> Converted(std::initializer_list<const char*> words) {
  std::vector<std::string> out;
  for (const char* word : words) out.push_back(Utf8ToCp1251(word));
  return out;
}

bool IsComparative(std::string_view lower_word) {
  static const std::vector<std::string> endings = Converted({"ее", "ей", "ше", "же", "че", "ще"});
  // For example, "больше" ends in "ше" and has more than three letters. Three-letter words are
  // never comparatives.
  return lower_word.size() > 3 && EndsWithAny(lower_word, endings);
}

bool IsParticiple(std::string_view lower_word) {
  static const std::vector<std::string> markers = Converted({"ющ", "ящ", "ащ", "ущ", "вш", "нн", "ем", "им", "т"});
  static const std::vector<std::string> endings =
      Converted({"ий", "ая", "ое", "ие", "его", "ей", "ему", "им", "ем", "ую", "их", "ими", "ого", "ый", "ые", "ым",
                 "ых", "ыми", "ой", "ом"});
  // An adjective ending has to follow a marker. For example, "читающий" is "читающ" plus "ий",
  // which ends in "ющ", and "забытый" ends in "т" before "ый".
  return std::any_of(endings.begin(), endings.end(), [&](const std::string& ending) {
    return lower_word.ends_with(ending) &&
           EndsWithAny(lower_word.substr(0, lower_word.size() - ending.size()), markers);
  });
}

// A title the text refers to: the token stands between « and » within the
// sentence, and the quoted words, at most kTitleWords of them, start with a capital.
constexpr std::size_t kTitleWords = 6;

// Scans back and forward to the nearest guillemets within the sentence, which must be « before the
// token and » after it. For example, «Война и мир» has three words and starts with a capital, so
// it counts as a title.
bool InQuotedTitle(std::string_view text, std::size_t first, std::size_t last, std::size_t token_start,
                   std::size_t token_end) {
  static const char open = Utf8ToCp1251("«")[0];
  static const char close = Utf8ToCp1251("»")[0];
  std::size_t start = token_start;
  while (start > first && text[start - 1] != open && text[start - 1] != close) --start;
  // Reaching the sentence start means no quote is open around the token.
  if (start == first || text[start - 1] != open) return false;
  std::size_t end = token_end;
  while (end < last && text[end] != close && text[end] != open) ++end;
  if (end == last || text[end] != close) return false;
  std::size_t words = 0;
  bool capital_first = false;
  for (std::size_t i = start; i < end;) {
    if (!IsLetterOrDigit(text[i])) { ++i; continue; }
    if (words++ == 0) capital_first = IsCapital(text[i]);
    i = WordEnd(text, i, end);
  }
  return capital_first && words <= kTitleWords;
}

}  // namespace

ContextCheck::ContextCheck(const StringList& lines) {
  for (const std::string& line : lines.Lines()) {
    const exparr fields = SplitByChar(line, '\t');
    // A "*" line with one field turns on a global rule by name. An unknown rule name is ignored.
    if (fields.size() == 2 && fields[0] == "*") {
      const std::string& rule = fields[1];
      if (rule == "same-stem") rules_ |= kSameStem;
      if (rule == "capital") rules_ |= kCapital;
      if (rule == "capital-before") rules_ |= kCapitalBefore;
      if (rule == "capital-after") rules_ |= kCapitalAfter;
      if (rule == "quoted-title") rules_ |= kQuotedTitle;
      continue;
    }
    // Lines without three fields, or with an empty word or argument, are skipped.
    if (fields.size() != 3 || fields[0].empty() || fields[2].empty()) continue;
    const std::string& kind = fields[1];
    const std::string& argument = fields[2];
    // "next-class" and "only-before" count only with these exact arguments; any other kind is
    // ignored.
    const bool known = kind == "prev" || kind == "next" || kind == "never" || kind == "many" ||
                       (kind == "next-class" && argument == "participle") ||
                       (kind == "only-before" && argument == "comparative");
    if (!known) continue;
    const std::string word = LowerCase(fields[0]);
    // The entry is appended only when Insert reports the word as new, so the stored index is its
    // position in exceptions_. Later lines for the same word add to that entry.
    if (exception_index_.Insert(word, static_cast<std::int32_t>(exceptions_.size()))) exceptions_.emplace_back();
    Exceptions& of = exceptions_[static_cast<std::size_t>(exception_index_.Find(word))];
    if (kind == "prev") of.previous.push_back(LowerCase(argument));
    if (kind == "next") of.next.push_back(LowerCase(argument));
    if (kind == "never") of.never.push_back(LowerCase(argument));
    if (kind == "many") of.many.push_back(LowerCase(argument));
    // OR-ed in, so one such line sets the flag for good.
    of.before_participle |= kind == "next-class";
    of.only_before_comparative |= kind == "only-before";
  }
}

bool ContextCheck::NeighbourRulesAllow(const Sentence& s) const {
  const std::string_view text = s.text;
  // A capitalised token that does not start a sentence is refused.
  if ((rules_ & kCapital) != 0 && IsCapital(text[s.token_start]) && !StartsSentence(text, s.token_start)) return false;
  if ((rules_ & kCapitalBefore) != 0) {
    std::size_t end = s.token_start;
    while (end > s.first && !IsLetterOrDigit(text[end - 1])) --end;
    const std::size_t start = WordStart(text, end, s.first);
    // The check runs only when a word comes before the token within the sentence.
    if (end > s.first && IsCapital(text[start]) && !StartsSentence(text, start)) return false;
  }
  if ((rules_ & kCapitalAfter) != 0) {
    std::size_t start = s.token_end;
    while (start < s.last && !IsLetterOrDigit(text[start])) ++start;
    if (start < s.last && IsCapital(text[start])) return false;
  }
  if ((rules_ & kQuotedTitle) != 0 && InQuotedTitle(text, s.first, s.last, s.token_start, s.token_end)) return false;
  // Without the same-stem rule nothing else remains to check.
  if ((rules_ & kSameStem) == 0) return true;
  const std::string_view token = text.substr(s.token_start, s.token_end - s.token_start);
  for (std::size_t i = s.first; i < s.last;) {
    // Jumps over the token so it is not compared with itself.
    if (i == s.token_start) i = s.token_end;
    if (i >= s.last || !IsLetterOrDigit(text[i])) { ++i; continue; }
    const std::size_t end = WordEnd(text, i, s.last);
    // Any other word in the sentence with the token's stem refuses the rewrite.
    if (SameStem(text.substr(i, end - i), token)) return false;
    i = end;
  }
  return true;
}

const ContextCheck::Exceptions* ContextCheck::ExceptionsOf(std::string_view word) const {
  const std::int32_t found = exception_index_.Find(word);
  return found < 0 ? nullptr : &exceptions_[static_cast<std::size_t>(found)];
}

bool ContextCheck::ExceptionsAllow(const Exceptions* of, const Sentence& s) const {
  if (of == nullptr) return true;
  const Exceptions& e = *of;
  auto holds = [](const std::vector<std::string>& words, const std::string& word) {
    return !word.empty() && std::find(words.begin(), words.end(), word) != words.end();
  };
  // Empty neighbour words never match, so a token at the edge of a sentence escapes these lists.
  if (holds(e.previous, s.previous) || holds(e.next, s.next)) return false;
  // Without a next word the class rules can't be tested, so they allow it.
  if (s.next.empty()) return true;
  return !(e.before_participle && IsParticiple(s.next)) && !(e.only_before_comparative && !IsComparative(s.next));
}

bool ContextCheck::AllowsToken(std::string_view text, std::string_view token, std::string_view lower_token,
                               Sentence& s) const {
  // Reset so that fields from an earlier token do not carry over.
  s = Sentence{};
  // Looked up before the early return below, so AllowsReplacement still sees the never and many
  // lists when the token is not inside text.
  s.token_exceptions = ExceptionsOf(lower_token);
  // The token must be a view into text, which the pointer comparison checks. Otherwise everything
  // is allowed and s.text stays empty.
  if (Empty() || token.empty() || token.data() < text.data() || token.data() + token.size() > text.data() + text.size()) {
    return true;
  }
  s.text = text;
  s.token_start = static_cast<std::size_t>(token.data() - text.data());
  s.token_end = s.token_start + token.size();
  s.first = SentenceStart(text, s.token_start);
  s.last = SentenceEnd(text, s.token_end);
  if (!NeighbourRulesAllow(s)) return false;
  // Neighbour words are needed only by exceptions.
  if (exceptions_.empty()) return true;
  std::size_t before = s.token_start;
  while (before > s.first && IsBlankInLine(text[before - 1])) --before;
  if (before > s.first && IsLetterOrDigit(text[before - 1])) {
    const std::size_t start = WordStart(text, before, s.first);
    s.previous = LowerCase(text.substr(start, before - start));
  }
  std::size_t after = s.token_end;
  while (after < s.last && IsBlankInLine(text[after])) ++after;
  if (after < s.last && IsLetterOrDigit(text[after])) s.next = LowerCase(text.substr(after, WordEnd(text, after, s.last) - after));
  return ExceptionsAllow(s.token_exceptions, s);
}

bool ContextCheck::AllowsReplacement(const Sentence& s, std::string_view replacement, int mode) const {
  if (const Exceptions* of = s.token_exceptions) {
    const auto holds = [&](const std::vector<std::string>& words) {
      return std::find(words.begin(), words.end(), replacement) != words.end();
    };
    // A "never" word is always refused; a "many" word is refused only in kFewVariants mode.
    if (holds(of->never) || (mode == kFewVariants && holds(of->many))) return false;
  }
  // The replacement's own prev and next rules are checked against the token's neighbours, but only
  // when AllowsToken located the sentence.
  return s.text.empty() || ExceptionsAllow(ExceptionsOf(replacement), s);
}

}  // namespace slovomol
