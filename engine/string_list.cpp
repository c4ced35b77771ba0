/*
 * Reads files into StringList and keeps the list's cached case-insensitive lookup in step with its
 * lines. Every method that alters the lines ends in Changed(), which raises the version and drops
 * the lookup table, so IndexOf rebuilds it on its next call. Reading goes through FileEnv:
 * RegularFile opens and checks the file, then ReadFileBytes reads it whole. Saving writes every
 * line with CR LF through WriteFileAtomically.
 */
#include "string_list.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>

#include "atomic_file.h"
#include "cp1251.h"
#include "errors.h"

namespace slovomol {

// The views point into `text`, so they are valid only while that text lives.
std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLineView(text, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> views = SplitLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

namespace {

[[noreturn]] void FailToOpen(const std::filesystem::path& path, const char* reason) {
  throw FileOpenError("Cannot open file \"" + path.string() + "\". " + reason);
}

// A regular file opened for reading. It is opened without waiting, so that a
// FIFO or a device under a dictionary's name is refused instead of blocking
// the program until someone writes to it.
class RegularFile {
 public:
  // The status check runs on the open descriptor, so it judges the very file that will be read,
  // not whatever stands under the name later.
  RegularFile(const std::filesystem::path& path, FileEnv& env) : env_(env), fd_(env.Open(path, O_RDONLY | O_NONBLOCK)) {
    if (fd_ < 0) FailToOpen(path, std::strerror(errno));
    if (env_.StatusOf(fd_, info_) != 0 || !S_ISREG(info_.st_mode)) {
      // A constructor that throws never runs the destructor, so the descriptor must be closed here
      // by hand.
      env_.Close(fd_);
      FailToOpen(path, "Not a regular file");
    }
    // Reads after this wait as they do on any file; only the open needed to be non-blocking.
    env_.MakeBlocking(fd_);
  }
  ~RegularFile() { env_.Close(fd_); }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  int Descriptor() const { return fd_; }
  std::size_t Size() const { return static_cast<std::size_t>(info_.st_size); }

 private:
  FileEnv& env_;
  int fd_;
  struct stat info_ {};
};

}  // namespace

// The size only reserves memory: the loop reads until a read returns zero, so a file that grew
// since its status still arrives in full. EINTR retries, and any other error raises FileOpenError.
std::string ReadFileBytes(const std::filesystem::path& path, FileEnv& env) {
  const RegularFile file(path, env);
  std::string bytes;
  bytes.reserve(file.Size());
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = env.Read(file.Descriptor(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailToOpen(path, std::strerror(errno));
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

bool FileExists(const std::filesystem::path& path, FileEnv& env) {
  struct stat info {};
  return env.Status(path, info) == 0;
}

// Each edit rebuilds the table on the next IndexOf, so edits mixed with lookups cost one pass over
// all lines per lookup.
void StringList::Changed() {
  ++version_;
  lookup_.reset();
}

void StringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
}

void StringList::AddStrings(const StringList& other) {
  lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
  Changed();
}

void StringList::Set(int index, std::string line) {
  lines_[static_cast<std::size_t>(index)] = std::move(line);
  Changed();
}

void StringList::Delete(int index) {
  lines_.erase(lines_.begin() + index);
  Changed();
}

void StringList::Clear() {
  lines_.clear();
  Changed();
}

int StringList::IndexOf(std::string_view s) const {
  // lookup_ is mutable, so this const method can build the table on first use; lines and key are
  // both lower-cased, which makes "Да" and "ДА" the same key.
  if (!lookup_) {
    auto lookup = std::make_shared<WordTable>(lines_.size());
    for (int i = 0; i < Count(); ++i) lookup->Insert(LowerCase(lines_[i]), i);
    lookup_ = std::move(lookup);
  }
  return lookup_->Find(LowerCase(s));
}

void StringList::LoadFromFile(const std::filesystem::path& path) {
  LoadFromText(ReadFileBytes(path));
}

void StringList::LoadFromText(std::string_view text) {
  // Replaces every line; text after the first code-0 byte is dropped by the split.
  lines_ = SplitLines(text);
  Changed();
}

void StringList::SaveToFile(const std::filesystem::path& path) const {
  std::string bytes;
  for (const std::string& line : lines_) bytes.append(line).append("\r\n");
  WriteFileAtomically(path, bytes);
}

void StringList::Sort() {
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  Changed();
}

void StringList::CustomSort(const ListCompare& compare) {
  // The comparison speaks of indices, so sort a permutation against the
  // unchanged list and move the lines once at the end.
  std::vector<int> order(lines_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<std::string> sorted;
  sorted.reserve(lines_.size());
  // Lines are moved out only after the sort ends, since `compare` reads them by index throughout.
  for (int i : order) sorted.push_back(std::move(lines_[static_cast<std::size_t>(i)]));
  lines_ = std::move(sorted);
  Changed();
}

}  // namespace slovomol
