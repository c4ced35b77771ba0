// StringList: the ordered list of texts behind every word list and dictionary.
// Lines keep the order they were added in; duplicates are allowed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_env.h"
#include "word_table.h"

namespace slovomol {

class StringList;

// Compares the lines at two indices: negative, zero or positive.
using ListCompare = std::function<int(const StringList&, int, int)>;

// Cuts a text into lines at CR LF, lone CR and lone LF; a final line break adds
// no empty line and the text ends at its first code-0 byte.
template <typename Visit>
void ForEachLineView(std::string_view text, Visit visit) {
  text = text.substr(0, text.find('\0'));
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    visit(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) visit(text.substr(start));
}

std::vector<std::string_view> SplitLineViews(std::string_view text);
std::vector<std::string> SplitLines(std::string_view text);

// Reads a whole file; raises FileOpenError naming the file and the reason.
std::string ReadFileBytes(const std::filesystem::path& path, FileEnv& env = DefaultFileEnv());

// A file or folder under the name, links followed.
bool FileExists(const std::filesystem::path& path, FileEnv& env = DefaultFileEnv());


class StringList {
 public:
  StringList() = default;
  explicit StringList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_[static_cast<std::size_t>(index)]; }
  const std::vector<std::string>& Lines() const { return lines_; }

  void Add(std::string line);
  void AddStrings(const StringList& other);
  void Set(int index, std::string line);
  void Delete(int index);
  void Clear();

  // Index of the first line equal to s with case ignored, or -1.
  int IndexOf(std::string_view s) const;

  void LoadFromFile(const std::filesystem::path& path);
  void LoadFromText(std::string_view text);
  // Every line followed by CR LF, no byte-order mark.
  void SaveToFile(const std::filesystem::path& path) const;

  // Alphabetical, case ignored; lines that compare equal keep their order.
  void Sort();
  void CustomSort(const ListCompare& compare);

  // Grows with every change, so holders of derived data can tell it is stale.
  std::uint64_t Version() const { return version_; }

 private:
  void Changed();

  std::vector<std::string> lines_;
  std::uint64_t version_ = 0;
  mutable std::shared_ptr<const WordTable> lookup_;  // lower-cased line -> first index
};

}  // namespace slovomol
