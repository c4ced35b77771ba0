/*
 * Finds the byte ranges of a Windows-1251 text that rewrites must leave alone. WordsOf splits text
 * into maximal runs of word bytes, and WordStem reduces each lower-cased word to a stem by folding
 * ё to е and stripping the longest ending that still leaves three letters. The constructor stores
 * each listed line as its sequence of stems, indexed by the first stem. Find matches the longest
 * listed phrase starting at every word, then merges those ranges with any quoted spans into one
 * ascending KeptSpans.
 */
#include "protected_words.h"

#include <algorithm>

#include "cp1251.h"
#include "text_decoding.h"

namespace slovomol {
namespace {

// Windows-1251 bytes of the quotation marks.
constexpr char kGuillemetOpen = '\xAB', kGuillemetClose = '\xBB';
constexpr char kCurlyOpen = '\x93', kCurlyClose = '\x94', kLowOpen = '\x84';
// Lower-case ё is replaced by е before stemming, so both spellings share one stem.
constexpr char kYo = '\xB8', kYe = '\xE5';

// Noun, adjective and common verb endings, longest first so that the
// longest one that fits is stripped.
constexpr std::string_view kEndings[] = {
    // ами ями ого его ому ему ыми ими ией ьей
    "\xE0\xEC\xE8", "\xFF\xEC\xE8", "\xEE\xE3\xEE", "\xE5\xE3\xEE", "\xEE\xEC\xF3", "\xE5\xEC\xF3",
    "\xFB\xEC\xE8", "\xE8\xEC\xE8", "\xE8\xE5\xE9", "\xFC\xE5\xE9",
    // ах ях ам ям ов ев ей ом ем ой ою ею ая яя ое ее ые ие ый ий ую юю ых их ым им ия ья ии ию ью ьи ье
    "\xE0\xF5", "\xFF\xF5", "\xE0\xEC", "\xFF\xEC", "\xEE\xE2", "\xE5\xE2", "\xE5\xE9", "\xEE\xEC",
    "\xE5\xEC", "\xEE\xE9", "\xEE\xFE", "\xE5\xFE", "\xE0\xFF", "\xFF\xFF", "\xEE\xE5", "\xE5\xE5",
    "\xFB\xE5", "\xE8\xE5", "\xFB\xE9", "\xE8\xE9", "\xF3\xFE", "\xFE\xFE", "\xFB\xF5", "\xE8\xF5",
    "\xFB\xEC", "\xE8\xEC", "\xE8\xFF", "\xFC\xFF", "\xE8\xE8", "\xE8\xFE", "\xFC\xFE", "\xFC\xE8",
    "\xFC\xE5",
    // а я у ю е и ы о ь й
    "\xE0", "\xFF", "\xF3", "\xFE", "\xE5", "\xE8", "\xFB", "\xEE", "\xFC", "\xE9"};
// The stem keeps at least this many letters, so "кот" and "кит" stay apart.
constexpr std::size_t kMinStem = 3;

// A letter is a byte whose upper and lower cases differ; ASCII digits and one more byte also
// count, and every other byte separates words.
bool IsWordByte(char c) {
  return ToLowerChar(c) != ToUpperChar(c) || (c >= '0' && c <= '9') || c == '\x98';
}

// The words of a text with their byte ranges.
struct Word {
  // Half-open byte offsets into the text.
  std::size_t begin, end;
};

// Skips separators, then takes the longest run of word bytes: "ab, cd" gives {0,2} and {4,6}.
std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !IsWordByte(text[at])) ++at;
    const std::size_t begin = at;
    while (at < text.size() && IsWordByte(text[at])) ++at;
    if (at > begin) words.push_back({begin, at});
  }
  return words;
}

std::string StemOf(std::string_view text, const Word& word) {
  return WordStem(LowerCase(text.substr(word.begin, word.end - word.begin)));
}

// An unclosed quotation ends at the first CR or LF.
bool IsParagraphEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// Merges only with the last range, so ranges must arrive in ascending begin order. Touching ranges
// merge: [0,5) then [5,8) gives [0,8), and [0,5) then [2,3) stays [0,5). Empty or reversed ranges
// are ignored.
void KeptSpans::Add(std::size_t begin, std::size_t end) {
  if (begin >= end) return;
  if (!spans_.empty() && begin <= spans_.back().second) {
    spans_.back().second = std::max(spans_.back().second, end);
    return;
  }
  spans_.emplace_back(begin, end);
}

bool KeptSpans::Covers(std::size_t begin, std::size_t end) const {
  // The first range starting after begin; the one before it starts at or before begin. With spans
  // [2,5) and [8,10), Covers(5,8) is false because 5 is not above 5 and 8 is not below 8.
  auto after = std::upper_bound(spans_.begin(), spans_.end(), std::make_pair(begin, SIZE_MAX));
  if (after != spans_.begin() && std::prev(after)->second > begin) return true;
  return after != spans_.end() && after->first < end;
}

std::string WordStem(std::string_view lower_word) {
  std::string word(lower_word);
  std::replace(word.begin(), word.end(), kYo, kYe);
  std::size_t best = 0;
  for (std::string_view ending : kEndings) {
    // The condition ending.size() > best keeps the longest fitting ending whatever the list order.
    // The size test keeps kMinStem bytes: a four-letter word can lose at most a one-letter ending.
    if (ending.size() > best && word.size() >= kMinStem + ending.size() && word.ends_with(ending)) best = ending.size();
  }
  // When no ending fits, best stays 0 and the word is left whole.
  word.resize(word.size() - best);
  return word;
}

// Lines without any word byte are skipped. A repeated line is stored as a second phrase.
ProtectedWords::ProtectedWords(const StringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    std::vector<std::string> stems;
    for (const Word& word : WordsOf(line)) stems.push_back(StemOf(line, word));
    if (stems.empty()) continue;
    for (const std::string& stem : stems) stems_[stem] = true;
    by_first_[stems.front()].push_back(phrases_.size());
    phrases_.push_back(std::move(stems));
  }
}

bool ProtectedWords::Holds(std::string_view word) const {
  // The empty-map test avoids lower-casing and stemming when nothing is listed.
  return !stems_.empty() && stems_.contains(WordStem(LowerCase(word)));
}

KeptSpans ProtectedWords::Find(std::string_view text, bool quoted) const {
  KeptSpans quotes = quoted ? QuotedSpans(text) : KeptSpans();
  // With no list, only the quoted spans, possibly none, are kept.
  if (phrases_.empty()) return quotes;
  const std::vector<Word> words = WordsOf(text);
  std::vector<std::string> stems;
  stems.reserve(words.size());
  for (const Word& word : words) stems.push_back(StemOf(text, word));
  KeptSpans listed;
  // At each word, the longest phrase starting there wins. Later matches inside it merge through
  // Add, because their starts ascend.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto found = by_first_.find(stems[i]);
    if (found == by_first_.end()) continue;
    std::size_t longest = 0;
    for (const std::size_t phrase : found->second) {
      const std::vector<std::string>& want = phrases_[phrase];
      // The length check keeps the comparison from reading past the last word.
      if (i + want.size() <= words.size() && std::equal(want.begin(), want.end(), stems.begin() + i)) {
        longest = std::max(longest, want.size());
      }
    }
    if (longest > 0) listed.Add(words[i].begin, words[i + longest - 1].end);
  }
  KeptSpans all;
  // Quoted and listed spans are each ascending but interleave, so both are sorted together before
  // Add, which only merges with its last range.
  std::vector<std::pair<std::size_t, std::size_t>> spans = quotes.Spans();
  spans.insert(spans.end(), listed.Spans().begin(), listed.Spans().end());
  std::sort(spans.begin(), spans.end());
  for (const auto& [begin, end] : spans) all.Add(begin, end);
  return all;
}

ProtectedWords ReadProtectedWords(const std::filesystem::path& file) {
  StringList lines;
  lines.LoadFromText(DecodeText(ReadFileBytes(file)).text);
  return ProtectedWords(lines);
}

ProtectedWords LoadProtectedWords(const std::filesystem::path& file) {
  // A missing file gives an empty list; any other read failure still raises.
  return FileExists(file) ? ReadProtectedWords(file) : ProtectedWords();
}

// Only guillemets nest, counted by depth while the outer mark is a guillemet; other marks close at
// their first closing byte. A span includes its closing mark; a line break ends it just before the
// break.
KeptSpans QuotedSpans(std::string_view text) {
  KeptSpans spans;
  std::size_t open = 0;
  char closing = 0;
  int depth = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // Checked before the closing mark, so a line break ends the span even while nested guillemets
    // are open.
    if (depth > 0 && IsParagraphEnd(c)) {
      spans.Add(open, at);
      depth = 0;
    } else if (depth > 0 && c == closing) {
      if (--depth == 0) spans.Add(open, at + 1);
    } else if (depth > 0 && c == kGuillemetOpen && closing == kGuillemetClose) {
      ++depth;
    } else if (depth == 0 && (c == kGuillemetOpen || c == kCurlyOpen || c == kLowOpen || c == '"')) {
      open = at;
      depth = 1;
      // A straight quote closes with itself, and a low opening mark closes with the same byte as
      // kCurlyOpen.
      closing = c == kGuillemetOpen ? kGuillemetClose : c == '"' ? '"' : c == kLowOpen ? '\x93' : kCurlyClose;
    }
  }
  if (depth > 0) spans.Add(open, text.size());
  return spans;
}

}  // namespace slovomol
