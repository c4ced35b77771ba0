// Writes styled text as RTF: Windows-1251 text in a Cyrillic font, with bold,
// italic and underline marks; a character that Windows-1251 lacks as "\\uN".
#pragma once

#include <string>

#include "styled_text.h"

namespace slovomol {

std::string WriteRtf(const StyledText& runs);

}  // namespace slovomol
