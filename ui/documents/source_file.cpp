#include "source_file.h"

#include "cp1251_codec.h"
#include "rtf_reader.h"
#include "string_list.h"

namespace slovomol {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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
