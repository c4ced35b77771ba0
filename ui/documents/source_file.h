// Reads a source file for the upper editor: RTF with its styles, or plain text.
#pragma once

#include <filesystem>
#include <string_view>

#include "errors.h"
#include "styled_text.h"

namespace slovomol {

// A file that is neither RTF nor text; names the file.
class NotTextError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

// Plain text is taken as UTF-8 when it is valid UTF-8 with at least one
// character beyond ASCII (files on Linux are UTF-8), otherwise as
// Windows-1251. Line breaks (CR LF, LF, CR) become CR LF; a line break at
// the end of the file stays.
StyledText DecodeSourceFile(std::string_view bytes);

// Not RTF, with a code-0 byte in its first kilobytes.
bool LooksLikeBinary(std::string_view bytes);

// Raises FileOpenError naming the file when it can't be read, NotTextError
// when it looks binary.
StyledText LoadSourceFile(const std::filesystem::path& path);

}  // namespace slovomol
