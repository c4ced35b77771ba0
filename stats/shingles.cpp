#include "shingles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "cp1251.h"
#include "word_table.h"

namespace slovomol {
namespace {

bool IsStripped(char c) {
  switch (c) {
    case ',': case '.': case ':': case ';': case '\'': case '"': case '\\': case '/': case '\r': case '\n':
      return true;
    default:
      return false;
  }
}

// Calls visit with every piece of ShinglePieces, without keeping them all.
template <typename Visit>
void ForEachPiece(std::string_view stripped, Visit visit) {
  if (stripped.find(' ') == std::string_view::npos) {
    visit(std::string_view());
    visit(stripped);
    return;
  }
  std::size_t start = 0;
  for (std::size_t space = stripped.find(' '); space != std::string_view::npos; space = stripped.find(' ', start)) {
    visit(stripped.substr(start, space - start));
    start = space + 1;
  }
  visit(stripped.substr(start));
}

// Calls visit with every shingle of the text, duplicates included. Only the
// last n pieces are kept, so a text of many spaces costs no view per space.
template <typename Visit>
void ForEachShingle(std::string_view text, int n, Visit visit) {
  if (n <= 0) return;
  // Lower-casing the whole text first is the same as lower-casing each piece.
  std::string stripped = StripPunctuation(text);
  for (char& c : stripped) c = ToLowerChar(c);
  const auto length = static_cast<std::size_t>(n);
  std::vector<std::string_view> window(length);
  std::size_t seen = 0;
  std::string shingle;
  ForEachPiece(stripped, [&](std::string_view piece) {
    window[seen++ % length] = piece;
    if (seen < length) return;
    shingle.clear();
    for (std::size_t j = seen - length; j < seen; ++j) shingle.append(TrimView(window[j % length])) += ' ';
    visit(TrimView(shingle));
  });
}

// Rounds a non-negative value to hundredths, half up, on its 18-significant-
// digit decimal form, so that the decimal form decides and not the binary one.
long long RoundToHundredths(double value) {
  char form[64];
  std::snprintf(form, sizeof form, "%.17e", value);
  const char* exponent_mark = std::strchr(form, 'e');
  std::string digits;  // d ddd..., the value being d.ddd... times 10^exponent
  for (const char* c = form; c != exponent_mark; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  const int kept = std::atoi(exponent_mark + 1) + 3;  // digits down to the hundredths
  long long hundredths = 0;
  for (int i = 0; i < kept; ++i) {
    hundredths = hundredths * 10 + (i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] - '0' : 0);
  }
  if (kept >= 0 && kept < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5') ++hundredths;
  return hundredths;
}

// A text has at most one shingle per space, and, apart from the one of empty
// pieces, only as many different ones as windows that hold a word. Words of
// a real text take about eight bytes each; beyond that the table grows instead.
std::size_t ExpectedShingles(std::string_view text) {
  std::size_t words = 0;
  ForEachPiece(text, [&](std::string_view piece) { words += !TrimView(piece).empty(); });
  return std::min(words, text.size() / 8);
}

}  // namespace

std::string StripPunctuation(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!IsStripped(c)) out += c;
  }
  return out;
}

std::vector<std::string_view> ShinglePieces(std::string_view stripped) {
  std::vector<std::string_view> pieces;
  ForEachPiece(stripped, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

std::vector<std::string> BuildShingles(std::string_view text, int n) {
  std::vector<std::string> shingles;
  WordTable seen(ExpectedShingles(text));
  ForEachShingle(text, n, [&](std::string_view shingle) {
    if (seen.Insert(shingle, 0)) shingles.emplace_back(shingle);
  });
  return shingles;
}

ShingleSet::ShingleSet(std::string_view text) {
  static_assert(sizeof(std::size_t) >= sizeof(std::uint64_t), "shingle hashes need 64 bits");
  const auto keep_distinct = [&] {
    std::sort(hashes_.begin(), hashes_.end());
    hashes_.erase(std::unique(hashes_.begin(), hashes_.end()), hashes_.end());
  };
  hashes_.reserve(std::max<std::size_t>(64, ExpectedShingles(text)));
  ForEachShingle(text, kShingleLength, [&](std::string_view shingle) {
    // A full list drops its repeats before it grows, so a text of few
    // different shingles (spaces, one repeated word) stays small.
    if (hashes_.size() == hashes_.capacity()) {
      keep_distinct();
      if (hashes_.size() > hashes_.capacity() / 2) hashes_.reserve(hashes_.capacity() * 2);
    }
    hashes_.push_back(std::hash<std::string_view>{}(shingle));
  });
  keep_distinct();
}

std::size_t ShingleSet::CountCommon(const ShingleSet& other) const {
  std::size_t common = 0;
  auto mine = hashes_.begin();
  auto theirs = other.hashes_.begin();
  while (mine != hashes_.end() && theirs != other.hashes_.end()) {
    if (*mine < *theirs) {
      ++mine;
    } else if (*theirs < *mine) {
      ++theirs;
    } else {
      ++common;
      ++mine;
      ++theirs;
    }
  }
  return common;
}

double ShingleSimilarity(const ShingleSet& a, const ShingleSet& b) {
  const auto common = static_cast<long long>(a.CountCommon(b));
  const auto all = static_cast<long long>(a.Count() + b.Count()) - common;
  if (all == 0) return 0.0;
  return static_cast<double>(static_cast<long double>(common) / static_cast<long double>(all) * 100.0L);
}

double ShingleSimilarity(std::string_view a, std::string_view b) { return ShingleSimilarity(ShingleSet(a), ShingleSet(b)); }

std::string FormatSimilarity(double percent, char decimal_separator) {
  const long long hundredths = RoundToHundredths(percent);
  const long long fraction = hundredths % 100;
  std::string text = std::to_string(hundredths / 100);
  text += decimal_separator;
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return text + "%";
}

}  // namespace slovomol
