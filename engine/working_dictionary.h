// The working dictionary: the ordered synonym-group lines that a rewrite
// consults, built from the sources that the synonym mode selects.
//
// A rewrite holds its own immutable view for its whole walk, so a mode change
// or a nested rewrite started while it pauses for the message loop replaces
// the shared dictionary without pulling lines out from under it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program_files.h"
#include "rewrite_options.h"
#include "string_list.h"
#include "synonym_index.h"

namespace slovomol {

// Lines and their index, fixed once built. The lines are copied into one
// buffer in list order, which keeps building the index a sequential read.
class DictionarySegment {
 public:
  // checked: the built-in lines, whose words pass the context check.
  explicit DictionarySegment(std::vector<std::string_view> lines, bool checked = false);
  DictionarySegment(const DictionarySegment&) = delete;
  DictionarySegment& operator=(const DictionarySegment&) = delete;

  const std::vector<std::string_view>& Lines() const { return lines_; }
  bool Checked() const { return checked_; }
  bool Owns(const std::string_view* line) const {
    return !lines_.empty() && line >= lines_.data() && line < lines_.data() + lines_.size();
  }
  // The first line that contains "|" + word + "|", or nullptr.
  const std::string_view* FirstLineHolding(std::string_view word) const;
  // The same for many words; a word already given a line keeps it.
  void FirstLinesHolding(std::span<const std::string_view> words, std::span<const std::string_view*> lines) const;
  // Every line that contains "|" + word + "|", in list order, at most `limit` of them.
  void LinesHolding(std::string_view word, std::size_t limit, std::vector<std::string_view>& into) const;

 private:
  std::string buffer_;
  std::vector<std::string_view> lines_;
  SynonymIndex index_;
  bool checked_;
};

// Segments consulted in order: the first line of the first segment that holds a word wins.
class DictionaryView {
 public:
  DictionaryView() = default;
  explicit DictionaryView(std::vector<std::shared_ptr<const DictionarySegment>> segments)
      : segments_(std::move(segments)) {}

  // The first line, in list order, that contains "|" + word + "|", or nullptr.
  const std::string_view* FirstLineHolding(std::string_view word) const;
  // The same for many words at once, with their memory accesses overlapped.
  void FirstLinesHolding(std::span<const std::string_view> words, std::span<const std::string_view*> lines) const;
  // Every line, in list order, that contains "|" + word + "|", at most `limit` of them.
  std::vector<std::string_view> LinesHolding(std::string_view word, std::size_t limit) const;
  std::vector<std::string> Lines() const;
  bool Empty() const;
  // Whether a line that this view gave comes from the built-in lines.
  bool Checked(const std::string_view* line) const;

 private:
  std::vector<std::shared_ptr<const DictionarySegment>> segments_;
};

// bigfuckdic.txt read and indexed, longest line first. Touches nothing shared,
// so a window may run it on a worker thread. Raises FileOpenError when the
// file can't be read.
std::shared_ptr<const DictionaryView> LoadHugeDictionary(const std::filesystem::path& file);

// The lines of one list as they stand, in their order.
std::shared_ptr<const DictionaryView> ViewOfLines(const std::vector<std::string>& lines);

int CompareLengthAscending(const StringList& list, int i, int j);
int CompareLengthDescending(const StringList& list, int i, int j);

// Orders lines by length as a stable sort with the comparisons above would:
// in linear time by counting when the lengths are no sparser than the lines,
// by comparison otherwise, so that one long line costs no table of its length.
template <typename Line>
void SortByLength(std::vector<Line>& lines, bool longest_first) {
  std::size_t longest = 0;
  for (const Line& line : lines) longest = std::max(longest, line.size());
  auto rank = [&](const Line& line) { return longest_first ? longest - line.size() : line.size(); };
  if (longest > 2 * lines.size() + 64) {
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) { return rank(a) < rank(b); });
    return;
  }
  std::vector<std::size_t> start(longest + 2, 0);
  for (const Line& line : lines) ++start[rank(line) + 1];
  for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
  std::vector<Line> sorted(lines.size());
  for (Line& line : lines) sorted[start[rank(line)]++] = std::move(line);
  lines = std::move(sorted);
}

class WorkingDictionary {
 public:
  WorkingDictionary(const StringList& synadj, const StringList& syngverbs, ProgramFiles files);

  // Builds the dictionary for a rewrite under these options and returns the
  // view that the rewrite keeps until it ends. user.txt is read and indexed
  // again only when its size or modification time changed since the last
  // rewrite. Raises FileOpenError when it exists but can't be read.
  std::shared_ptr<const DictionaryView> PrepareWorkingDictionary(const RewriteOptions& options);
  void ReleaseWorkingDictionary(int mode);
  // The lines a rewrite under these options would consult, for looking words
  // up outside a rewrite; leaves the shared dictionary as it was.
  std::shared_ptr<const DictionaryView> LookupView(const RewriteOptions& options);

  // The dictionary side of a mode change. For the huge-dictionary mode loads
  // the first bigfuckdic.txt found, longest line first; returns false when there is none.
  // Raises FileOpenError when it exists but can't be read (left empty then).
  bool ChangeMode(int mode);
  // The huge-dictionary mode with a dictionary loaded by LoadHugeDictionary.
  void UseHugeDictionary(std::shared_ptr<const DictionaryView> view);

  const DictionaryView& Current() const { return *current_; }

 private:
  std::shared_ptr<const DictionarySegment> BuiltinSegment(const RewriteOptions& options);
  std::shared_ptr<const DictionarySegment> UserSegment();

  struct BuiltinKey {
    bool longest_first, synadj, syngverb;
    std::uint64_t synadj_version, syngverbs_version;
    bool operator==(const BuiltinKey&) const = default;
  };

  const StringList& synadj_;
  const StringList& syngverbs_;
  ProgramFiles files_;
  std::shared_ptr<const DictionaryView> current_;
  // Built-in lines change only when a list is re-sorted, so their sorted,
  // indexed copy is kept between rewrites.
  std::optional<BuiltinKey> builtin_key_;
  std::shared_ptr<const DictionarySegment> builtin_segment_;
  // A batch rewrites many times in a row, so user.txt is kept indexed while
  // its size and modification time stay the same.
  struct UserFileKey {
    std::uintmax_t size;
    std::filesystem::file_time_type modified;
    bool operator==(const UserFileKey&) const = default;
  };
  std::optional<UserFileKey> user_key_;
  std::shared_ptr<const DictionarySegment> user_segment_;
};

}  // namespace slovomol
