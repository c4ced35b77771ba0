/*
 * Plain text helpers: splitting at a character, replacing every occurrence of a text, and reading
 * hexadecimal pairs through a cycled XOR key.
 */
#include "toolfunc.h"

#include <array>

namespace slovomol {

exparr SplitByChar(std::string_view text, char separator) {
  exparr pieces;
  std::size_t start = 0;
  for (std::size_t p = text.find(separator); p != std::string_view::npos;
       p = text.find(separator, start)) {
    // Only non-empty pieces before a separator are kept: "a,,b," split at ',' gives "a", "b" and
    // the empty remainder, and an empty text gives one empty piece.
    if (p > start) pieces.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string ReplaceEvery(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t p = text.find(find); p != std::string_view::npos; p = text.find(find, start)) {
    result.append(text.substr(start, p - start)).append(replacement);
    // The search resumes after the match, so matches never overlap: "aaa" with "aa" replaced by
    // "x" gives "xa".
    start = p + find.size();
  }
  result.append(text.substr(start));
  return result;
}

namespace {

constexpr std::array<signed char, 256> kHexDigitValues = [] {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
  return values;
}();

}  // namespace

int HexDigitValue(char c) { return kHexDigitValues[static_cast<unsigned char>(c)]; }

std::string DescrambleHexText(std::string_view key, std::string_view scrambled) {
  std::string result;
  // An odd last character is ignored. Key byte i mod key size XORs pair i, so a 3-byte key repeats
  // every 3 pairs.
  for (std::size_t i = 0; i < scrambled.size() / 2; ++i) {
    const int high = HexDigitValue(scrambled[2 * i]);
    const int low = HexDigitValue(scrambled[2 * i + 1]);
    int value = high < 0 || low < 0 ? 32 : high * 16 + low;
    if (!key.empty()) value ^= static_cast<unsigned char>(key[i % key.size()]);
    result += static_cast<char>(value);
  }
  return result;
}

}  // namespace slovomol
