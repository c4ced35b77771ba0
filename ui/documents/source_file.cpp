#include "source_file.h"

#include "cp1251_codec.h"
#include "rtf_reader.h"
#include "string_list.h"

namespace slovomol {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf8BeyondAscii(std::string_view bytes) {
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    beyond_ascii |= length > 1;
    i += length;
  }
  return beyond_ascii;
}

std::string WithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace

StyledText DecodeSourceFile(std::string_view bytes) {
  if (auto rtf = ReadRtf(bytes)) return std::move(*rtf);
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  const std::string text = IsUtf8BeyondAscii(bytes) ? Utf8ToCp1251(bytes) : std::string(bytes);
  StyledText runs;
  AppendRun(runs, WithCrLf(SplitLines(text)), CharacterStyle{});
  return runs;
}

StyledText LoadSourceFile(const std::filesystem::path& path) { return DecodeSourceFile(ReadFileBytes(path)); }

}  // namespace slovomol
