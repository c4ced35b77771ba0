// Windows-1251 text of the core <-> QString of the windows.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "foreign_characters.h"

namespace slovomol {

// The program's own texts (names, paths, words of the dictionaries).
QString FromCp1251(std::string_view text);

// A character with no Windows-1251 form becomes "?"; a stress mark is dropped.
std::string ToCp1251(QStringView text);

// The user's text: every character that Windows-1251 lacks becomes a mark and
// waits beside the text (foreign_characters.h), a surrogate pair as one
// character, a broken surrogate as itself.
void AppendMarked(MarkedText& out, QStringView text);
inline MarkedText ToMarkedCp1251(QStringView text) {
  MarkedText out;
  AppendMarked(out, text);
  return out;
}

// Each mark becomes the next character that waits for it.
QString FromMarkedCp1251(std::string_view text, ForeignReader& foreign);

}  // namespace slovomol
