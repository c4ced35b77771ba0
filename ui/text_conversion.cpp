/*
 * Converts between Windows-1251 bytes and Qt's UTF-16 strings. FromCp1251 maps each byte through a
 * 256-entry table built once. ToCp1251 goes the other way, dropping stress marks and writing '?'
 * for a surrogate. The marked forms carry characters outside the code page as kForeignMark bytes,
 * whose code points a ForeignReader supplies in order.
 */
#include "text_conversion.h"

#include <array>
#include <cstdint>

#include "cp1251_codec.h"

namespace slovomol {

namespace {

// Every Windows-1251 byte's UTF-16 unit, looked up without a call per character.
const std::array<char16_t, 256>& Utf16Units() {
  // Built once, on first use; C++ runs a local static's initialiser only once, even across
  // threads.
  static const std::array<char16_t, 256> units = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 0x100; ++b) table[b] = static_cast<char16_t>(Cp1251ToCodePoint(static_cast<char>(b)));
    return table;
  }();
  return units;
}

}  // namespace

QString FromCp1251(std::string_view text) {
  // Each byte gives exactly one UTF-16 unit, so the string is sized up front and filled by index.
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  char16_t* data = reinterpret_cast<char16_t*>(out.data());
  const std::array<char16_t, 256>& units = Utf16Units();
  for (std::size_t i = 0; i < text.size(); ++i) data[i] = units[static_cast<std::uint8_t>(text[i])];
  return out;
}

std::string ToCp1251(QStringView text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsStressMark(c.unicode())) continue;
    // A valid pair is skipped as one character and gives one '?'; a lone surrogate gives '?' too.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;  // one character
    out += c.isSurrogate() ? '?' : CodePointToCp1251(c.unicode());
  }
  return out;
}

void AppendMarked(MarkedText& out, QStringView text) {
  out.text.reserve(out.text.size() + static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      // A pair is joined into one code point, so AppendMarked gets a whole character beyond the
      // Basic Multilingual Plane.
      AppendMarked(out, QChar::surrogateToUcs4(c, text[++i]));
    } else {
      AppendMarked(out, static_cast<char32_t>(c.unicode()));
    }
  }
}

QString FromMarkedCp1251(std::string_view text, ForeignReader& foreign) {
  // Without a mark, the table path gives the same result with no reader calls.
  if (!HoldsForeignMark(text)) return FromCp1251(text);
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) {
    // Each mark byte takes the reader's next code point, so the marks and the reader must stay in
    // step.
    const char32_t code_point = c == kForeignMark ? foreign.Next() : Cp1251ToCodePoint(c);
    if (QChar::requiresSurrogates(code_point)) {
      out += QChar(QChar::highSurrogate(code_point));
      out += QChar(QChar::lowSurrogate(code_point));
    } else {
      out += QChar(static_cast<char16_t>(code_point));
    }
  }
  return out;
}

}  // namespace slovomol
