/*
 * Loads a file for the upper editor as styled text. LoadSourceFile reads the bytes, refuses
 * binary-looking ones, and hands the rest to DecodeSourceFile, which tries RTF first and otherwise
 * decodes plain text into one unstyled run.
 */
#include "source_file.h"

#include "text_decoding.h"
#include "rtf_reader.h"
#include "string_list.h"

namespace slovomol {
namespace {

// Text files have no code-0 byte near their start; binary files almost always do.
constexpr std::size_t kBinaryProbeBytes = 8192;

// Puts CR LF only between lines, never after the last one.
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
  const MarkedText decoded = DecodeText(bytes);
  const std::string& text = decoded.text;
  StyledText runs;
  std::string lines = WithCrLf(SplitLines(text));
  const std::string_view up_to_code_0 = std::string_view(text).substr(0, text.find('\0'));
  // WithCrLf drops a break that ended the text, so it is added back here; only the text before the
  // first code-0 character is checked.
  if (up_to_code_0.ends_with('\n') || up_to_code_0.ends_with('\r')) lines += "\r\n";
  AppendRun(runs, lines, CharacterStyle{}, decoded.foreign);
  return runs;
}

bool LooksLikeBinary(std::string_view bytes) {
  return !LooksLikeRtf(bytes) && !HasUtf16Mark(bytes) &&
         bytes.substr(0, kBinaryProbeBytes).find('\0') != std::string_view::npos;
}

StyledText LoadSourceFile(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  // Checked before decoding, so UTF-16 and RTF files are not refused for their zero bytes.
  if (LooksLikeBinary(bytes)) {
    throw NotTextError("Файл \"" + path.string() + "\" не текстовый (в нём есть нулевые байты), он не загружен");
  }
  return DecodeSourceFile(bytes);
}

}  // namespace slovomol
