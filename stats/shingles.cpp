#include "shingles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  const std::string stripped = LowerCase(StripPunctuation(text));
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
WordTable ShingleTable(std::string_view text) {
  std::size_t words = 0;
  ForEachPiece(text, [&](std::string_view piece) { words += !TrimView(piece).empty(); });
  return WordTable(std::min(words, text.size() / 8));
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
  WordTable seen = ShingleTable(text);
  ForEachShingle(text, n, [&](std::string_view shingle) {
    if (seen.Insert(shingle, 0)) shingles.emplace_back(shingle);
  });
  return shingles;
}

ShingleSet::ShingleSet(std::string_view text) : table_(ShingleTable(text)) {
  ForEachShingle(text, kShingleLength, [&](std::string_view shingle) { table_.Insert(shingle, 0); });
}

double ShingleSimilarity(const ShingleSet& a, const ShingleSet& b) {
  const ShingleSet& smaller = a.Count() <= b.Count() ? a : b;
  const ShingleSet& larger = a.Count() <= b.Count() ? b : a;
  long long common = 0;
  smaller.ForEach([&](std::string_view shingle) { common += larger.Holds(shingle); });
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
