/*
 * Builds styled text run by run; AppendRun keeps neighbouring runs in different styles.
 */
#include "styled_text.h"

namespace slovomol {

void AppendRun(StyledText& runs, std::string_view text, CharacterStyle style, std::u32string_view foreign) {
  // Empty text adds no run, so no empty run is ever stored.
  if (text.empty()) return;
  if (!runs.empty() && runs.back().style == style) {
    runs.back().text.append(text);
    runs.back().foreign.append(foreign);
  } else {
    runs.push_back(StyledRun{std::string(text), style, std::u32string(foreign)});
  }
}

std::string PlainText(const StyledText& runs) {
  std::string text;
  for (const StyledRun& run : runs) text += run.text;
  return text;
}

}  // namespace slovomol
