/*
 * Builds the editor labels from a text's bytes: CharacterLabel counts each byte as one character,
 * and WordLabel counts words in one pass without splitting.
 */
#include "text_counts.h"

#include <algorithm>

#include "cp1251.h"

namespace slovomol {

std::string CharacterLabel(std::string_view text) {
  const auto spaces = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
  return std::to_string(text.size()) + " (" + std::to_string(text.size() - spaces) + ")";
}

std::string WordLabel(std::string_view text) {
  if (text.empty()) return "0";
  const std::string trimmed = Trim(text);
  if (trimmed.find(' ') == std::string::npos) return "1";
  // The pieces SplitByChar would give: the non-empty ones between spaces and the last one.
  std::size_t pieces = 1;
  // Each non-space followed by a space ends a word, and the initial 1 counts the last word. For "a
  // b c", words end after a and b, giving 3.
  for (std::size_t i = 0; i + 1 < trimmed.size(); ++i) pieces += trimmed[i] != ' ' && trimmed[i + 1] == ' ';
  return std::to_string(pieces);
}

std::string WithCrLfLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
      // A CR LF pair gives one break, so "\r\r\n" gives two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace slovomol
