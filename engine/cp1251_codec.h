// Conversion between Windows-1251 bytes and UTF-8, for the places where text
// enters or leaves the core (command line, windows).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foreign_characters.h"

namespace slovomol {

// A mark byte becomes the character waiting for it (foreign_characters.h).
std::string Cp1251ToUtf8(std::string_view text);
std::string MarkedToUtf8(std::string_view text, ForeignReader& foreign);
inline std::string MarkedToUtf8(const MarkedText& text) {
  ForeignReader foreign(text.foreign);
  return MarkedToUtf8(text.text, foreign);
}

// The user's text: a character with no Windows-1251 form becomes a mark and
// waits beside the text; a malformed UTF-8 sequence becomes "?".
MarkedText Utf8ToMarked(std::string_view text);

// The program's own texts, which all have a Windows-1251 form: a character
// without one, or a malformed UTF-8 sequence, becomes "?"; a stress mark is
// dropped.
std::string Utf8ToCp1251(std::string_view text);

// True for the combining grave and acute accents (U+0300, U+0301) that
// dictionaries and textbooks put over a stressed vowel: they have no
// Windows-1251 form and are dropped from the program's own texts, so that a
// word keeps its letters ("Бо́льшие" reads "Большие", not "Бо?льшие").
bool IsStressMark(char32_t code_point);

// True for valid UTF-8 that holds at least one character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view text);

// The offset of the first byte that begins no valid UTF-8 sequence; nothing
// when all of the text is valid.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// UTF-16 code units, two bytes each in the given order, to Windows-1251: a
// character with no Windows-1251 form becomes a mark, a broken surrogate and
// an odd last byte become "?".
MarkedText Utf16ToMarked(std::string_view bytes, bool little_endian);

// The Unicode code point of one Windows-1251 byte.
char32_t Cp1251ToCodePoint(char c);

// The Windows-1251 byte of a code point, or '?' when it has none.
char CodePointToCp1251(char32_t code_point);

// False for U+0098 too: its byte is the mark, so it waits beside the text.
bool HasCp1251Form(char32_t code_point);

// Appends the code point to text in Windows-1251, as a mark when it has no form there.
void AppendMarked(MarkedText& text, char32_t code_point);

}  // namespace slovomol
