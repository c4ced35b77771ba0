/*
 * Turns outside bytes into MarkedText in Windows-1251. DecodeText either runs a strict decoder for
 * a given encoding, which throws InvalidEncodingError with the offset of the first bad byte, or
 * detects the encoding from a byte-order mark and the bytes themselves.
 */
#include "text_decoding.h"

#include "cp1251_codec.h"

namespace slovomol {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

MarkedText StrictUtf8(std::string_view bytes) {
  const std::size_t offset = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  // The offset found counts from after the mark, so the mark's length is added back: a bad byte 2
  // bytes past a 3-byte mark is reported at 5.
  if (const auto bad = FirstInvalidUtf8(bytes.substr(offset))) {
    throw InvalidEncodingError("not valid UTF-8 at byte " + std::to_string(offset + *bad), offset + *bad);
  }
  return Utf8ToMarked(bytes.substr(offset));
}

MarkedText StrictCp1251(std::string_view bytes) {
  const std::size_t bad = bytes.find(kForeignMark);
  if (bad != std::string_view::npos) {
    throw InvalidEncodingError("not valid Windows-1251 at byte " + std::to_string(bad), bad);
  }
  return MarkedText{std::string(bytes)};
}

}  // namespace

bool HasUtf16Mark(std::string_view bytes) {
  return bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark);
}

MarkedText DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return StrictUtf8(bytes);
    case TextEncoding::kCp1251:
      return StrictCp1251(bytes);
    case TextEncoding::kDetect:
      break;
  }
  if (bytes.starts_with(kUtf8Mark)) return Utf8ToMarked(bytes.substr(kUtf8Mark.size()));
  if (HasUtf16Mark(bytes)) return Utf16ToMarked(bytes.substr(2), bytes.starts_with(kUtf16LeMark));
  return IsUtf8BeyondAscii(bytes) ? Utf8ToMarked(bytes) : MarkedText{std::string(bytes)};
}

}  // namespace slovomol
