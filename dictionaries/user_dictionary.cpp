#include "user_dictionary.h"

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
  StringList list(ReadUserDictionary(path).value_or(std::vector<std::string>{}));
  list.Add(GroupLine(words));
  list.SaveToFile(path);
  return list.Lines();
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
