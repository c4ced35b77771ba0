/*
 * Builds the Windows-1251 case tables at compile time, from the ASCII letters, the contiguous
 * Cyrillic block and a list of scattered pairs. On first use it also builds a collation weight
 * table from them. ToLowerChar and ToUpperChar index the case tables one byte at a time, and
 * LowerCase, UpperCase and SameText build on those two. CompareText compares collation weights
 * instead, and because an upper-case byte borrows its lower-case partner's weight, case-blind
 * sorting and case-blind equality rest on the same letter pairs.
 */
#include "cp1251.h"

#include <array>
#include <cstdint>

namespace slovomol {
namespace {

struct CasePair {
  std::uint8_t upper;
  std::uint8_t lower;
};

// The Cyrillic pairs outside the contiguous А–я block.
constexpr CasePair kScatteredPairs[] = {
    {0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
    {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC},
    {0xA5, 0xB4}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

struct CaseTables {
  std::array<std::uint8_t, 256> lower{};
  std::array<std::uint8_t, 256> upper{};
  // Every byte starts as its own partner in both directions, so signs and digits pass through
  // unchanged. Each pair then sets the lower and the upper direction at once.
  constexpr CaseTables() {
    for (int c = 0; c < 256; ++c) lower[c] = upper[c] = static_cast<std::uint8_t>(c);
    auto pair = [this](int up, int low) {
      lower[up] = static_cast<std::uint8_t>(low);
      upper[low] = static_cast<std::uint8_t>(up);
    };
    for (int i = 0; i < 26; ++i) pair('A' + i, 'a' + i);
    for (int i = 0; i < 32; ++i) pair(0xC0 + i, 0xE0 + i);
    for (const CasePair& p : kScatteredPairs) pair(p.upper, p.lower);
  }
};

constexpr CaseTables kCase;

const CaseTables& Tables() { return kCase; }

// Collation weights of lower-case characters: signs first (by code), then
// digits, Latin, and Cyrillic in Russian alphabetical order with the other
// Slavic letters next to their nearest Russian ones.
struct Collation {
  std::array<std::uint16_t, 256> weight{};
  // Weights rise from 1 and fit easily in 16 bits. First come the bytes that lowering leaves alone
  // and that are not digits, Latin lower-case or listed Cyrillic, in code order. Then come the
  // digits, Latin, and the Cyrillic string in its own order. A byte still unplaced, an upper-case
  // letter, then copies its lower-case partner's weight, so 'A' and 'a' weigh the same.
  Collation() {
    std::array<bool, 256> placed{};
    std::uint16_t next = 1;
    auto place = [&](std::uint8_t c) {
      weight[c] = next++;
      placed[c] = true;
    };
    const std::string_view cyrillic =
        "\xE0\xE1\xE2\xE3\xB4\xE4\x90\x83\xE5\xB8\xBA\xE6\xE7\xBE\xE8\xB3\xBF"
        "\xE9\xBC\xEA\xEB\x9A\xEC\xED\x9C\xEE\xEF\xF0\xF1\xF2\x9E\x9D\xF3\xA2"
        "\xF4\xF5\xF6\xF7\x9F\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";
    auto is_letter_or_digit = [&](int c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
             cyrillic.find(static_cast<char>(c)) != std::string_view::npos;
    };
    for (int c = 0; c < 256; ++c) {
      if (Tables().lower[c] == c && !is_letter_or_digit(c)) place(static_cast<std::uint8_t>(c));
    }
    for (int c = '0'; c <= '9'; ++c) place(static_cast<std::uint8_t>(c));
    for (int c = 'a'; c <= 'z'; ++c) place(static_cast<std::uint8_t>(c));
    for (char c : cyrillic) place(static_cast<std::uint8_t>(c));
    for (int c = 0; c < 256; ++c) {
      if (!placed[c]) weight[c] = weight[Tables().lower[c]];
    }
  }
};

// Built once, on the first call, as a function-local static. It reads kCase, which is constexpr
// and so is ready before any dynamic initialization.
const Collation& CollationTable() {
  static const Collation collation;
  return collation;
}

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

}  // namespace

char ToLowerChar(char c) { return static_cast<char>(Tables().lower[Byte(c)]); }

char ToUpperChar(char c) { return static_cast<char>(Tables().upper[Byte(c)]); }

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerChar(c);
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperChar(c);
  return out;
}

// The result is a view into text and lives only as long as text does. All-blank input moves begin
// up to end and yields an empty view.
std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerChar(a[i]) != ToLowerChar(b[i])) return false;
  }
  return true;
}

// Example: "ab" against "AbC" matches on both shared weights, then the shorter string sorts first,
// giving -1.
int CompareText(std::string_view a, std::string_view b) {
  const auto& weight = CollationTable().weight;
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int diff = weight[Byte(a[i])] - weight[Byte(b[i])];
    if (diff != 0) return diff < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace slovomol
