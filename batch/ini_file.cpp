/*
 * Keeps an INI file as a list of lines, each with its own ending, so that untouched lines save
 * byte for byte. Lookups scan from the top, and names compare with case ignored. A section runs
 * from its header to the next section line. WriteString either edits a key's line in place or
 * inserts a new line after the section's last non-blank line, adding the section at the end of the
 * file when it is missing.
 */
#include "ini_file.h"

#include "atomic_file.h"
#include "cp1251.h"
#include "string_list.h"

namespace slovomol {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Only spaces and tabs count as blanks. An all-blank line trims to empty, which SectionEnd treats
// as blank.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == kNone) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerCase(a) == LowerCase(b);
}

// The name of a section line "[name]", or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  // Any line whose first non-blank character is '[' is a section line, even without ']': "[ Main ]
  // x" and "[Main" both give "Main". Such a line also ends the section before it.
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return TrimBlanks(line.substr(0, line.find(']')));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a line "key=value"; comments and other lines give nothing.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const std::size_t equals = trimmed.find('=');
  if (equals == kNone) return std::nullopt;
  // The value is everything after the first '=', so "a = b=c" gives key "a" and value "b=c".
  return KeyLine{TrimBlanks(trimmed.substr(0, equals)), TrimBlanks(trimmed.substr(equals + 1))};
}

std::string_view Unquoted(std::string_view value) {
  // Only a matching pair of quotes is removed: 'x' gives x, while a value opening with " and
  // closing with ' stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& path) {
  if (!FileExists(path)) return IniFile();
  return Parse(ReadFileBytes(path));
}

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile file;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == kNone) {
      file.lines_.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    // CR LF counts as one ending, and a lone CR or LF as one each. "a\r\n\nb" gives "a", an empty
    // line, and "b" with no ending; a trailing break adds no empty line.
    const std::size_t ending = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    file.lines_.push_back({std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, ending))});
    start = end + ending;
  }
  return file;
}

std::size_t IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (name && SameName(*name, section)) return i;
  }
  return kNone;
}

std::size_t IniFile::FindKey(std::size_t section, std::string_view key) const {
  for (std::size_t i = section + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
    const auto line = ParseKeyLine(lines_[i].text);
    if (line && SameName(line->key, key)) return i;
  }
  return kNone;
}

std::size_t IniFile::SectionEnd(std::size_t section) const {
  std::size_t end = section + 1;
  for (std::size_t i = section + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
    if (!TrimBlanks(lines_[i].text).empty()) end = i + 1;
  }
  return end;
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const {
  const std::size_t at = FindSection(section);
  // An empty key would match lines such as "=x", whose key trims to empty, so it reads as missing
  // instead.
  if (at == kNone || key.empty()) return std::nullopt;
  const std::size_t line = FindKey(at, key);
  if (line == kNone) return std::nullopt;
  return std::string(Unquoted(ParseKeyLine(lines_[line].text)->value));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  return ReadString(section, key).value_or(std::string(fallback));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t at = FindSection(section);
  if (at == kNone) {
    at = lines_.size();
    Insert(at, "[" + std::string(section) + "]");
  }
  const std::size_t line = FindKey(at, key);
  if (line != kNone) {
    Line& existing = lines_[line];
    // The line keeps its key's spelling and its line ending, but not the blanks or quotes around
    // the old value; the new value is written as given.
    existing.text = std::string(ParseKeyLine(existing.text)->key) + "=" + std::string(value);
    return;
  }
  // The new key goes before any blank lines that end the section: for "[Main]", "a=1", "", "[X]"
  // it is inserted at index 2.
  Insert(SectionEnd(at), std::string(key) + "=" + std::string(value));
}

void IniFile::Insert(std::size_t at, std::string text) {
  // A last line that has no break gets CR LF first, so the inserted line does not run onto it.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), "\r\n"});
}

std::string IniFile::Bytes() const {
  std::string bytes;
  for (const Line& line : lines_) bytes += line.text + line.ending;
  return bytes;
}

void IniFile::Save(const std::filesystem::path& path) const { WriteFileAtomically(path, Bytes()); }

}  // namespace slovomol
