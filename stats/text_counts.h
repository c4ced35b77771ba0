// The character and word counts shown beside each editor.
#pragma once

#include <string>
#include <string_view>

namespace slovomol {

// "N (M)": all characters, then the characters other than spaces (code 32);
// tabs and line-break characters count in both.
std::string CharacterLabel(std::string_view text);

// Pieces of the trimmed text between spaces; a run of spaces separates like
// one, a line break does not separate, and a text without spaces is one word.
std::string WordLabel(std::string_view text);

// Turns every CR LF, lone CR and lone LF into CR LF, as the editors hand text over.
std::string WithCrLfLineBreaks(std::string_view text);

}  // namespace slovomol
