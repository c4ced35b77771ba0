/*
 * Converts between Windows-1251 bytes, Unicode code points, UTF-8 and UTF-16. A byte of 0xC0 or
 * above maps to its code point by arithmetic, and a lower byte through a 64-entry table. The
 * reverse direction uses a table over the whole Basic Multilingual Plane, built lazily. DecodeUtf8
 * and AppendUtf8 are the shared UTF-8 steps. The marked conversions route each character with no
 * Windows-1251 form through AppendMarked, so MarkedText.foreign keeps those characters in the
 * order of their marks, and MarkedToUtf8 hands them back through a ForeignReader.
 */
#include "cp1251_codec.h"

#include <array>
#include <cstdint>

namespace slovomol {
namespace {

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The Windows-1251 byte of every code point of the Basic Multilingual Plane.
const std::array<char, 0x10000>& ReverseTable() {
  // A slot that none of the 256 bytes reaches stays '?', which is how CodePointToCp1251 reports
  // that a code point has no form.
  static const auto table = [] {
    std::array<char, 0x10000> bytes;
    bytes.fill('?');
    for (int b = 0; b < 0x100; ++b) bytes[Cp1251ToCodePoint(static_cast<char>(b))] = static_cast<char>(b);
    return bytes;
  }();
  return table;
}

// Example: U+0410 is below 0x800, so it takes two bytes: 0xC0 | (0x410 >> 6) gives 0xD0, and 0x80
// | 0x10 gives 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) cp = 0xFFFD;  // a broken surrogate has no UTF-8 form
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  // The caller must keep i below text.size(), since text[i] is read unchecked.
  const auto lead = static_cast<std::uint8_t>(text[i]);
  std::size_t length;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  // Checked before any continuation byte is read, so a sequence cut off at the end of text never
  // reads past it.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // Rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800, so the sequence counts as
  // malformed.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0;
  return length;
}

}  // namespace

char32_t Cp1251ToCodePoint(char c) {
  const auto b = static_cast<std::uint8_t>(c);
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kUpperHalf[b - 0x80];
}

char CodePointToCp1251(char32_t code_point) {
  if (code_point < 0x80) return static_cast<char>(code_point);
  // A code point beyond the Basic Multilingual Plane has no slot and gets '?'.
  return code_point < 0x10000 ? ReverseTable()[code_point] : '?';
}

bool HasCp1251Form(char32_t code_point) {
  // CodePointToCp1251('?') returns '?', just as for a missing form, so '?' itself has to be
  // accepted explicitly. U+0098 is refused even though its byte exists, because that byte is the
  // foreign mark.
  return code_point == '?' || (code_point != kUnassignedCp1251CodePoint && CodePointToCp1251(code_point) != '?');
}

void AppendMarked(MarkedText& text, char32_t code_point) {
  if (HasCp1251Form(code_point)) {
    text.text += CodePointToCp1251(code_point);
  } else {
    text.text += kForeignMark;
    // Each foreign character adds exactly one mark and is appended in the same order, which keeps
    // marks and characters paired.
    text.foreign += code_point;
  }
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // The reservation is only a size hint: some bytes, such as those in the upper-half table above
  // U+07FF, need three UTF-8 bytes.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1251ToCodePoint(c));
  return out;
}

std::string MarkedToUtf8(std::string_view text, ForeignReader& foreign) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, c == kForeignMark ? foreign.Next() : Cp1251ToCodePoint(c));
  return out;
}

bool IsStressMark(char32_t code_point) { return code_point == 0x0300 || code_point == 0x0301; }

bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    // One malformed sequence makes the whole text fail, even after non-ASCII characters have been
    // seen. Empty text returns false.
    if (length == 0) return false;
    beyond_ascii |= length > 1;
    i += length;
  }
  return beyond_ascii;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

MarkedText Utf16ToMarked(std::string_view bytes, bool little_endian) {
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<std::uint8_t>(bytes[i]);
    const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
    return little_endian ? first | (second << 8) : (first << 8) | second;
  };
  const auto is_high = [](char32_t u) { return u >= 0xD800 && u < 0xDC00; };
  const auto is_low = [](char32_t u) { return u >= 0xDC00 && u < 0xE000; };
  MarkedText out;
  out.text.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    // The check i + 3 < size makes sure both bytes of the low unit exist. Example: D83D followed
    // by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra i += 2, together with the
    // loop's own step, skips both units.
    if (is_high(u) && i + 3 < bytes.size() && is_low(unit(i + 2))) {
      AppendMarked(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else if (is_high(u) || is_low(u)) {
      out.text += '?';
    } else {
      AppendMarked(out, u);
    }
  }
  // After the loop, i is still below size only when the byte count is odd.
  if (i < bytes.size()) out.text += '?';
  return out;
}

MarkedText Utf8ToMarked(std::string_view text) {
  MarkedText out;
  out.text.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) {
      out.text += '?';
      // Advances by just one byte, so a broken multi-byte sequence can produce one '?' per byte.
      ++i;
    } else {
      AppendMarked(out, cp);
      i += length;
    }
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) {
      out += '?';
      ++i;
    } else {
      // A stress mark is dropped entirely rather than turned into '?'.
      if (!IsStressMark(cp)) out += CodePointToCp1251(cp);
      i += length;
    }
  }
  return out;
}

}  // namespace slovomol
