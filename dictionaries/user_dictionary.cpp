/*
 * Keeps user.txt in step with the editor. Each change rereads the file from disk, applies one edit
 * and saves it through StringList, then returns the resulting lines for the editor to show.
 * RemoveUserGroup finds the shown line by its rank among equal lines, because the editor's copy
 * and the file can differ.
 */
#include "user_dictionary.h"

#include <algorithm>

#include "string_list.h"

namespace slovomol {

std::vector<std::string> NonEmptyLines(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLineViews(text)) {
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

std::string GroupLine(const std::vector<std::string>& words) {
  std::string line = "|";
  for (const std::string& word : words) {
    // Appends at most kMaxGroupWordLength characters of each word. For example, {"a", "b"} gives
    // "|a|b|", and no words give "|".
    line.append(word, 0, kMaxGroupWordLength);
    line += '|';
  }
  return line;
}

std::optional<std::vector<std::string>> ReadUserDictionary(const std::filesystem::path& path) {
  if (!FileExists(path)) return std::nullopt;
  StringList list;
  list.LoadFromFile(path);
  return list.Lines();
}

void WriteUserDictionary(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  StringList(lines).SaveToFile(path);
}

std::vector<std::string> AddUserGroup(const std::filesystem::path& path, const std::vector<std::string>& words) {
  // A missing file counts as empty, so the first group creates it.
  StringList list(ReadUserDictionary(path).value_or(std::vector<std::string>{}));
  list.Add(GroupLine(words));
  list.SaveToFile(path);
  return list.Lines();
}

std::optional<std::vector<std::string>> RemoveUserGroup(const std::filesystem::path& path,
                                                       const std::vector<std::string>& shown, std::size_t index) {
  // at() throws std::out_of_range for an index past the shown lines.
  const std::string& line = shown.at(index);
  // The rank of the shown line among equal lines above it. For example, with shown ["x","y","x"]
  // and index 2 the rank is 1.
  const auto equal_above = std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(index), line);
  auto lines = ReadUserDictionary(path);
  if (!lines) return std::nullopt;
  auto chosen = lines->end();
  std::ptrdiff_t seen = 0;
  // Each equal line becomes the candidate until the rank is reached, so a file with fewer equal
  // lines loses its last one. For example, at rank 1 with a single "x" in the file, that "x" is
  // removed.
  for (auto it = lines->begin(); it != lines->end(); ++it) {
    if (*it != line) continue;
    chosen = it;
    if (seen++ == equal_above) break;
  }
  // No equal line at all: nothing is written.
  if (chosen == lines->end()) return std::nullopt;
  lines->erase(chosen);
  WriteUserDictionary(path, *lines);
  return lines;
}

std::optional<std::vector<std::string>> SortUserDictionary(const std::filesystem::path& path) {
  auto lines = ReadUserDictionary(path);
  if (!lines) return std::nullopt;
  StringList list(std::move(*lines));
  list.Sort();
  list.SaveToFile(path);
  return list.Lines();
}

}  // namespace slovomol
