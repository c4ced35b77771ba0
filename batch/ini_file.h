// IniFile: a settings file in the common INI format, with the semantics of the
// Windows profile functions: section and key names match with case ignored,
// the first section and key of a name win, a changed key keeps its line, a new
// key goes to the end of its section, and every other line stays as it was.
//
// Plain value object, no shared state; text is Windows-1251 bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

class IniFile {
 public:
  IniFile() = default;

  // Reads a file; a missing file reads as an empty one. Raises FileOpenError
  // when the file exists but can't be read.
  static IniFile Load(const std::filesystem::path& path);
  static IniFile Parse(std::string_view bytes);

  // The value with blanks around it and one pair of enclosing quotes removed,
  // or nothing when the section or the key is missing.
  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // The file as it is now; lines added by WriteString end in CR LF.
  std::string Bytes() const;
  // Replaces the file atomically; raises FileOpenError naming it on failure.
  void Save(const std::filesystem::path& path) const;

 private:
  struct Line {
    std::string text;    // without its line break
    std::string ending;  // "\r\n", "\n", "\r" or empty for a last line without one
  };
  // Index of the section line, or npos.
  std::size_t FindSection(std::string_view section) const;
  // Index of the key line within the section starting at `section`, or npos.
  std::size_t FindKey(std::size_t section, std::string_view key) const;
  // One past the last non-blank line of the section starting at `section`.
  std::size_t SectionEnd(std::size_t section) const;
  void Insert(std::size_t at, std::string text);

  std::vector<Line> lines_;
};

}  // namespace slovomol
