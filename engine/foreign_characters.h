// Characters that Windows-1251 lacks ("ü", "½", an emoji, a stress mark) travel
// through the core as one mark byte each: 0x98, the one byte that
// Windows-1251 leaves unassigned. The characters themselves wait beside the
// text, in order, and take the marks' places again where the text leaves the
// core. The mark counts as a letter of its word, and a word holding it is
// never looked up nor changed, so a rewrite keeps every mark in its order.
#pragma once

#include <string>
#include <string_view>

namespace slovomol {

inline constexpr char kForeignMark = '\x98';

// What a mark stands for when no character waits for it: a Windows-1251
// text's own 0x98 byte, read back as it was.
inline constexpr char32_t kUnassignedCp1251CodePoint = 0x98;

inline bool HoldsForeignMark(std::string_view text) { return text.find(kForeignMark) != std::string_view::npos; }

// Windows-1251 text with its marks, and the characters that the marks stand for.
struct MarkedText {
  std::string text;
  std::u32string foreign{};
  bool operator==(const MarkedText&) const = default;
};

// Hands out the waiting characters in order, as a text leaves the core
// piece by piece.
class ForeignReader {
 public:
  explicit ForeignReader(std::u32string_view foreign) : rest_(foreign) {}

  char32_t Next() {
    if (rest_.empty()) return kUnassignedCp1251CodePoint;
    const char32_t next = rest_.front();
    rest_.remove_prefix(1);
    return next;
  }

 private:
  std::u32string_view rest_;
};

}  // namespace slovomol
