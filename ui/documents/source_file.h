// Reads a source file for the upper editor: RTF with its styles, or plain text.
#pragma once

#include <filesystem>
#include <string_view>

#include "styled_text.h"

namespace slovomol {

// Plain text is taken as UTF-8 when it is valid UTF-8 with at least one
// character beyond ASCII (files on Linux are UTF-8), otherwise as
// Windows-1251. Line breaks (CR LF, LF, CR) become CR LF.
StyledText DecodeSourceFile(std::string_view bytes);

// Raises FileOpenError naming the file when it can't be read.
StyledText LoadSourceFile(const std::filesystem::path& path);

}  // namespace slovomol
