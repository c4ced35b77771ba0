// user.txt, the user's own synonym groups: one group line per line, written
// by the dictionary editor and read by every rewrite. Every write replaces
// the file as a whole, so a crash mid-write leaves the old dictionary.
// The functions raise FileOpenError naming the file when it can't be read or written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

// The editor's memo takes each line with at most this many characters.
inline constexpr std::size_t kMaxGroupWordLength = 4096;

// The non-empty lines of the memo text (CR LF, LF or CR line breaks); a line
// of blanks is kept.
std::vector<std::string> NonEmptyLines(std::string_view text);

// "|" + each word followed by "|"; words are kept exactly as typed, cut at
// kMaxGroupWordLength characters.
std::string GroupLine(const std::vector<std::string>& words);

// The file's lines, or nothing when it does not exist.
std::optional<std::vector<std::string>> ReadUserDictionary(const std::filesystem::path& path);

// Creates or replaces the file with these lines.
void WriteUserDictionary(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Appends the group of these words to the file as it is on disk (creating it)
// and returns all its lines afterwards.
std::vector<std::string> AddUserGroup(const std::filesystem::path& path, const std::vector<std::string>& words);

// Removes from the file as it is on disk the line that the editor showed at
// `index` of `shown`: of the lines equal to it, the one counted as many
// equal lines from the top, or the last when the file holds fewer. Returns
// the file's lines afterwards; nothing, with the file left as it was, when
// it no longer holds that line (another program changed it meanwhile).
std::optional<std::vector<std::string>> RemoveUserGroup(const std::filesystem::path& path,
                                                       const std::vector<std::string>& shown, std::size_t index);

// Sorts the file's lines alphabetically with case ignored and returns them;
// nothing, and no file created, when it does not exist.
std::optional<std::vector<std::string>> SortUserDictionary(const std::filesystem::path& path);

}  // namespace slovomol
