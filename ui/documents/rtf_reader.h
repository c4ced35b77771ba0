// Reads RTF into styled Windows-1251 text: the text of the document body with
// bold, italic, underline, font, size and colour, "\'hh" bytes decoded in the
// code page of their font, "\uN" characters, and every destination that holds
// no body text skipped. Malformed or truncated RTF, and groups nested deeper
// than any word processor writes them, are read as far as they go.
#pragma once

#include <optional>
#include <string_view>

#include "styled_text.h"

namespace slovomol {

bool LooksLikeRtf(std::string_view bytes);

// Null when the bytes are not RTF at all.
std::optional<StyledText> ReadRtf(std::string_view bytes);

}  // namespace slovomol
