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

// Plain text is decoded as DecodeText recognises it: UTF-8 with or without
// its mark (files on Linux are UTF-8), UTF-16 with its mark, otherwise
// Windows-1251. Line breaks (CR LF, LF, CR) become CR LF; a line break at
// the end of the file stays.
StyledText DecodeSourceFile(std::string_view bytes);

// Not RTF nor UTF-16 with its mark, with a code-0 byte in its first kilobytes.
bool LooksLikeBinary(std::string_view bytes);

// Raises FileOpenError naming the file when it can't be read, NotTextError
// when it looks binary.
StyledText LoadSourceFile(const std::filesystem::path& path);

}  // namespace slovomol
