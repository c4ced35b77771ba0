#include "text_decoding.h"

#include "cp1251_codec.h"

namespace slovomol {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char kUndefinedCp1251Byte = '\x98';

std::string StrictUtf8(std::string_view bytes) {
  const std::size_t offset = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  if (const auto bad = FirstInvalidUtf8(bytes.substr(offset))) {
    throw InvalidEncodingError("not valid UTF-8 at byte " + std::to_string(offset + *bad), offset + *bad);
  }
  return Utf8ToCp1251(bytes.substr(offset));
}

std::string StrictCp1251(std::string_view bytes) {
  const std::size_t bad = bytes.find(kUndefinedCp1251Byte);
  if (bad != std::string_view::npos) {
    throw InvalidEncodingError("not valid Windows-1251 at byte " + std::to_string(bad), bad);
  }
  return std::string(bytes);
}

}  // namespace

bool HasUtf16Mark(std::string_view bytes) {
  return bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark);
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return StrictUtf8(bytes);
    case TextEncoding::kCp1251:
      return StrictCp1251(bytes);
    case TextEncoding::kDetect:
      break;
  }
  if (bytes.starts_with(kUtf8Mark)) return Utf8ToCp1251(bytes.substr(kUtf8Mark.size()));
  if (HasUtf16Mark(bytes)) return Utf16ToCp1251(bytes.substr(2), bytes.starts_with(kUtf16LeMark));
  return IsUtf8BeyondAscii(bytes) ? Utf8ToCp1251(bytes) : std::string(bytes);
}

}  // namespace slovomol
