#include "rtf_writer.h"

namespace slovomol {
namespace {

void AppendStyleChange(std::string& rtf, const CharacterStyle& from, const CharacterStyle& to) {
  if (from.bold != to.bold) rtf += to.bold ? "\\b " : "\\b0 ";
  if (from.italic != to.italic) rtf += to.italic ? "\\i " : "\\i0 ";
  if (from.underline != to.underline) rtf += to.underline ? "\\ul " : "\\ulnone ";
}

void AppendEscaped(std::string& rtf, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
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
    AppendEscaped(rtf, run.text);
  }
  AppendStyleChange(rtf, current, CharacterStyle{});
  return rtf + "\\par\r\n}\r\n";
}

}  // namespace slovomol
