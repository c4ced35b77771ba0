// Text with character styles, as the editors hold it and RTF files carry it.
// The text is Windows-1251; paragraphs are separated by CR LF; each run keeps
// the characters that its marks stand for (foreign_characters.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

// Colour as 0xRRGGBB.
using Rgb = std::uint32_t;

struct CharacterStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // Empty, 0 and none: the editor's own font, size and colour.
  std::string font{};  // font family name, Windows-1251
  int half_points = 0;
  std::optional<Rgb> color{};
  bool operator==(const CharacterStyle&) const = default;
};

struct StyledRun {
  std::string text;
  CharacterStyle style;
  std::u32string foreign{};
  bool operator==(const StyledRun&) const = default;
};

using StyledText = std::vector<StyledRun>;

// Appends text in a style, joining it to the last run when the style is the same.
void AppendRun(StyledText& runs, std::string_view text, CharacterStyle style, std::u32string_view foreign = {});

std::string PlainText(const StyledText& runs);

}  // namespace slovomol
