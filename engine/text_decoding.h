// Outside text into the core's Windows-1251: the encoding recognised as the
// desktop program's file loader and the command line both do it, or given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "errors.h"
#include "foreign_characters.h"

namespace slovomol {

enum class TextEncoding {
  kDetect,  // UTF-8 with or without its mark, UTF-16 with its mark, else Windows-1251
  kUtf8,
  kCp1251,
};

// Bytes that are not valid in the encoding they were said to be in.
class InvalidEncodingError : public SlovomolError {
 public:
  InvalidEncodingError(const std::string& message, std::size_t offset) : SlovomolError(message), offset_(offset) {}
  // Of the first invalid byte, from the start of the bytes.
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// Whether the bytes begin with a UTF-16 byte-order mark, of either order.
bool HasUtf16Mark(std::string_view bytes);

// The text as Windows-1251; a character with no Windows-1251 form becomes a
// mark and waits beside it (foreign_characters.h). Detected: UTF-8 after its byte-order mark, UTF-16 after its mark (an
// odd last byte or a broken surrogate becomes "?"), UTF-8 when the bytes are
// valid UTF-8 with a character beyond ASCII, else Windows-1251; never fails.
// Given UTF-8 (a mark is dropped) or Windows-1251, raises InvalidEncodingError
// at the first byte that is not valid in it: a malformed UTF-8 sequence, or
// 0x98, the one byte that Windows-1251 leaves undefined.
MarkedText DecodeText(std::string_view bytes, TextEncoding encoding = TextEncoding::kDetect);

}  // namespace slovomol
