#include "rtf_writer.h"

#include <string>

#include "foreign_characters.h"

namespace slovomol {
namespace {

void AppendStyleChange(std::string& rtf, const CharacterStyle& from, const CharacterStyle& to) {
  if (from.bold != to.bold) rtf += to.bold ? "\\b " : "\\b0 ";
  if (from.italic != to.italic) rtf += to.italic ? "\\i " : "\\i0 ";
  if (from.underline != to.underline) rtf += to.underline ? "\\ul " : "\\ulnone ";
}

// "\uN" takes a signed 16-bit number; "?" is the fallback that \uc1 announces.
void AppendUnicodeUnit(std::string& rtf, char32_t unit) {
  rtf += "\\u" + std::to_string(unit < 0x8000 ? static_cast<long>(unit) : static_cast<long>(unit) - 0x10000) + "?";
}

// A character that Windows-1251 lacks, beyond the Basic Multilingual Plane as its two surrogates.
void AppendUnicode(std::string& rtf, char32_t code_point) {
  if (code_point > 0xFFFF) {
    // For U+1F600 the offset is 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the low
    // unit is 0xDC00 + 0x200 = 0xDE00.
    AppendUnicodeUnit(rtf, 0xD800 + ((code_point - 0x10000) >> 10));
    AppendUnicodeUnit(rtf, 0xDC00 + ((code_point - 0x10000) & 0x3FF));
  } else {
    AppendUnicodeUnit(rtf, code_point);
  }
}

void AppendEscaped(std::string& rtf, const StyledRun& run) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string& text = run.text;
  ForeignReader foreign(run.foreign);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Only a mark byte takes the next waiting character; if that character is unassigned, the mark
    // is written as an ordinary byte.
    const char32_t waiting = text[i] == kForeignMark ? foreign.Next() : kUnassignedCp1251CodePoint;
    if (waiting != kUnassignedCp1251CodePoint) {
      AppendUnicode(rtf, waiting);
    } else if (c == '\r' || c == '\n') {
      // A CR LF pair becomes a single \par, as does a lone CR or LF.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rtf += "\\par\r\n";
    } else if (c == '\t') {
      rtf += "\\tab ";
    } else if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      rtf += "\\'";
      rtf += kHex[c >> 4];
      rtf += kHex[c & 15];
    } else {
      rtf += static_cast<char>(c);
    }
  }
}

}  // namespace

std::string WriteRtf(const StyledText& runs) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 MS Sans Serif;}}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs16 ";
  CharacterStyle current;
  for (const StyledRun& run : runs) {
    AppendStyleChange(rtf, current, run.style);
    current = run.style;
    AppendEscaped(rtf, run);
  }
  // Switching back to the default style turns off any bold, italic or underline still on before
  // the final \par.
  AppendStyleChange(rtf, current, CharacterStyle{});
  return rtf + "\\par\r\n}\r\n";
}

}  // namespace slovomol
