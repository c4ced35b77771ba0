/*
 * Builds the lines that a rewrite searches for synonym groups. Each DictionarySegment copies its
 * lines into one buffer it owns and indexes them, and a DictionaryView searches its segments in
 * order. WorkingDictionary assembles a view for each rewrite from the user file and the built-in
 * lists, or keeps one loaded file in the huge-dictionary mode. Built-in and user segments are
 * cached between calls under keys made of options, list versions, file size and modification time.
 * Views are handed out as shared pointers to immutable objects, so replacing current_ never frees
 * lines a holder still uses.
 */
#include "working_dictionary.h"

#include <functional>

namespace slovomol {
namespace {

// One shared empty view, made once, so resetting current_ allocates nothing; Empty() is true for
// it because it has no segments.
const std::shared_ptr<const DictionaryView>& EmptyView() {
  static const auto empty = std::make_shared<const DictionaryView>();
  return empty;
}

// Three-way result: -1 when a is shorter, 1 when longer, 0 when equal.
int CompareSizes(std::size_t a, std::size_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The views point into the caller's strings and stay valid only while those strings live, which
// must last until a DictionarySegment has copied them.
std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return std::vector<std::string_view>(lines.begin(), lines.end());
}

// Copies the lines into the buffer and points them there.
std::vector<std::string_view>& CopyInto(std::string& buffer, std::vector<std::string_view>& lines) {
  std::size_t total = 0;
  for (const std::string_view line : lines) total += line.size();
  // Reserving the total first spares repeated reallocation, and the views are taken only after the
  // last append, so none points into storage that later moves.
  buffer.reserve(total);
  for (const std::string_view line : lines) buffer.append(line);
  std::size_t offset = 0;
  for (std::string_view& line : lines) {
    // Lines sit back to back with no separator, so each starts at the sum of the earlier sizes;
    // e.g. "a|b|" and "|c|" become "a|b||c|" with views at offsets 0 and 4.
    line = std::string_view(buffer).substr(offset, line.size());
    offset += line.size();
  }
  return lines;
}

// A line holds a word only between two "|" with something between them.
bool MayHoldWord(std::string_view line) {
  const std::size_t first = line.find('|');
  if (first == std::string_view::npos) return false;
  const std::size_t last = line.rfind('|');
  // The outer pipes must be at least two apart with a non-pipe between them: "|x|" passes, "a||b"
  // fails since 2 > 2 is false, and "|||" fails since only pipes lie between.
  return last > first + 1 && line.substr(first, last - first).find_first_not_of('|') != std::string_view::npos;
}

// The lines of a dictionary file that can hold a word; the others could never
// be found, and a file of millions of empty lines would otherwise cost a view each.
std::vector<std::string_view> DictionaryLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLineView(text, [&lines](std::string_view line) {
    if (MayHoldWord(line)) lines.push_back(line);
  });
  return lines;
}

}  // namespace

// Declaration order matters here: buffer_ and lines_ come before index_, so the index is built
// over lines already repointed into buffer_, and the caller's text may be freed once the
// constructor returns.
DictionarySegment::DictionarySegment(std::vector<std::string_view> lines, bool checked)
    : lines_(std::move(lines)), index_(CopyInto(buffer_, lines_)), checked_(checked) {}

const std::string_view* DictionarySegment::FirstLineHolding(std::string_view word) const {
  // The index answers with a line number, negative when no line holds the word.
  const int line = index_.FirstLineHolding(word);
  return line < 0 ? nullptr : &lines_[static_cast<std::size_t>(line)];
}

void DictionarySegment::FirstLinesHolding(std::span<const std::string_view> words,
                                          std::span<const std::string_view*> lines) const {
  // The index fills found for all words first; the first loop then prefetches the view objects and
  // the second reads them and prefetches their text, so the cache misses overlap instead of
  // following one another.
  std::vector<int> found(words.size());
  index_.FirstLinesHolding(words, found);
  for (const int line : found) {
    if (line >= 0) __builtin_prefetch(&lines_[static_cast<std::size_t>(line)]);
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    // A slot already filled by an earlier segment of the view is left alone, which is how the
    // earlier segment wins.
    if (found[i] < 0 || lines[i] != nullptr) continue;
    lines[i] = &lines_[static_cast<std::size_t>(found[i])];
    __builtin_prefetch(lines[i]->data());
  }
}

// One search through the buffer the lines were copied into, rather than one per line.
void DictionarySegment::LinesHolding(std::string_view word, std::size_t limit,
                                     std::vector<std::string_view>& into) const {
  // Both pipes are part of the key, so "cat" never matches inside "|cats|".
  const std::string key = "|" + std::string(word) + "|";
  const std::boyer_moore_horspool_searcher searcher(key.begin(), key.end());
  auto from = buffer_.begin();
  while (into.size() < limit) {
    const auto found = std::search(from, buffer_.end(), searcher);
    if (found == buffer_.end()) return;
    // upper_bound needs lines_ ordered by address, which CopyInto gives by laying the lines out in
    // list order.
    const char* at = &*found;
    // The line whose text begins last at or before the match; a match that
    // runs on into the next line is none.
    auto line = std::upper_bound(lines_.begin(), lines_.end(), at,
                                 [](const char* p, std::string_view l) { return p < l.data(); });
    // from moves past the match before either skip below, so the search never stops at the same
    // place twice.
    from = found + 1;
    if (line == lines_.begin()) continue;
    --line;
    if (at + key.size() > line->data() + line->size()) continue;
    into.push_back(*line);
    // The search resumes after the matched line, so a line holding the word twice is added once.
    from = buffer_.begin() + (line->data() + line->size() - buffer_.data());
  }
}

void DictionaryView::FirstLinesHolding(std::span<const std::string_view> words,
                                       std::span<const std::string_view*> lines) const {
  // Segments fill only empty slots, so every slot has to start as nullptr.
  std::fill(lines.begin(), lines.end(), nullptr);
  for (const auto& segment : segments_) segment->FirstLinesHolding(words, lines);
}

const std::string_view* DictionaryView::FirstLineHolding(std::string_view word) const {
  for (const auto& segment : segments_) {
    if (const std::string_view* line = segment->FirstLineHolding(word)) return line;
  }
  return nullptr;
}

std::vector<std::string_view> DictionaryView::LinesHolding(std::string_view word, std::size_t limit) const {
  std::vector<std::string_view> lines;
  // The limit counts across segments, since each segment appends only while into is below it.
  for (const auto& segment : segments_) segment->LinesHolding(word, limit, lines);
  return lines;
}

std::vector<std::string> DictionaryView::Lines() const {
  std::vector<std::string> lines;
  for (const auto& segment : segments_) lines.insert(lines.end(), segment->Lines().begin(), segment->Lines().end());
  return lines;
}

// The pointer is matched by address against each segment's own vector, so a line taken from
// another view counts as unchecked.
bool DictionaryView::Checked(const std::string_view* line) const {
  return std::any_of(segments_.begin(), segments_.end(),
                     [line](const auto& segment) { return segment->Owns(line) && segment->Checked(); });
}

bool DictionaryView::Empty() const {
  return std::all_of(segments_.begin(), segments_.end(),
                     [](const auto& segment) { return segment->Lines().empty(); });
}

int CompareLengthAscending(const StringList& list, int i, int j) {
  return CompareSizes(list[i].size(), list[j].size());
}

int CompareLengthDescending(const StringList& list, int i, int j) {
  return CompareSizes(list[j].size(), list[i].size());
}

WorkingDictionary::WorkingDictionary(const StringList& synadj, const StringList& syngverbs,
                                     ProgramFiles files)
    : synadj_(synadj), syngverbs_(syngverbs), files_(std::move(files)), current_(EmptyView()) {}

std::shared_ptr<const DictionarySegment> WorkingDictionary::BuiltinSegment(const RewriteOptions& options) {
  // longest_first is true in every mode but kFewVariants, and the list versions make an edited or
  // re-sorted list rebuild the segment.
  const BuiltinKey key{options.mode != kFewVariants, options.synadj, options.syngverb,
                       synadj_.Version(), syngverbs_.Version()};
  if (builtin_key_ != key) {
    std::vector<std::string_view> lines;
    if (options.synadj) lines = Views(synadj_.Lines());
    if (options.syngverb) lines.insert(lines.end(), syngverbs_.Lines().begin(), syngverbs_.Lines().end());
    // Adjective lines go before verb lines, and the stable sort keeps that order among lines of
    // equal length.
    SortByLength(lines, key.longest_first);
    builtin_segment_ = std::make_shared<const DictionarySegment>(std::move(lines), true);
    builtin_key_ = key;
  }
  return builtin_segment_;
}

std::shared_ptr<const DictionarySegment> WorkingDictionary::UserSegment() {
  const std::filesystem::path user_file = files_.UserDictionaryFile();
  // A missing file drops the cached segment, so the file is read afresh if it reappears.
  if (!FileExists(user_file)) {
    user_key_.reset();
    user_segment_.reset();
    return nullptr;
  }
  std::error_code size_error, time_error;
  const UserFileKey key{std::filesystem::file_size(user_file, size_error),
                        std::filesystem::last_write_time(user_file, time_error)};
  // On a stat error the file is still read but no key is stored, so the next call reads it again.
  // The key is cleared before reading, so a read that throws leaves no key matching the old
  // segment.
  if (size_error || time_error || user_key_ != key) {
    user_key_.reset();
    const std::string bytes = ReadFileBytes(user_file);
    user_segment_ = std::make_shared<const DictionarySegment>(DictionaryLines(bytes));
    if (!size_error && !time_error) user_key_ = key;
  }
  return user_segment_;
}

std::shared_ptr<const DictionaryView> WorkingDictionary::PrepareWorkingDictionary(const RewriteOptions& options) {
  // In the huge-dictionary mode the view loaded by ChangeMode or UseHugeDictionary serves every
  // rewrite unchanged.
  if (options.mode == kHugeDictionary) return current_;
  // Cleared first, so a throw from reading user.txt leaves an empty view rather than the previous
  // one.
  current_ = EmptyView();
  std::vector<std::shared_ptr<const DictionarySegment>> segments;
  if (options.synuser) {
    // User lines come before the built-in ones, so a word both hold is answered from the user
    // file.
    if (auto user = UserSegment()) segments.push_back(std::move(user));
  }
  segments.push_back(BuiltinSegment(options));
  current_ = std::make_shared<const DictionaryView>(std::move(segments));
  return current_;
}

std::shared_ptr<const DictionaryView> WorkingDictionary::LookupView(const RewriteOptions& options) {
  auto view = PrepareWorkingDictionary(options);
  // Outside the huge-dictionary mode current_ is emptied again at once, while the returned pointer
  // keeps the view alive for the caller.
  ReleaseWorkingDictionary(options.mode);
  return view;
}

std::shared_ptr<const DictionaryView> ViewOfLines(const std::vector<std::string>& lines) {
  // The lines are taken as given: not filtered, not sorted and unchecked.
  return std::make_shared<const DictionaryView>(std::vector<std::shared_ptr<const DictionarySegment>>{
      std::make_shared<const DictionarySegment>(Views(lines))});
}

void WorkingDictionary::ReleaseWorkingDictionary(int mode) {
  if (mode != kHugeDictionary) current_ = EmptyView();
}

bool WorkingDictionary::ChangeMode(int mode) {
  // Emptied first, so a missing file or a load that throws leaves an empty dictionary; the other
  // modes build theirs per rewrite.
  current_ = EmptyView();
  if (mode != kHugeDictionary) return true;
  const std::optional<std::filesystem::path> file = files_.HugeDictionaryFile();
  if (!file) return false;
  current_ = LoadHugeDictionary(*file);
  return true;
}

void WorkingDictionary::UseHugeDictionary(std::shared_ptr<const DictionaryView> view) { current_ = std::move(view); }

std::shared_ptr<const DictionaryView> LoadHugeDictionary(const std::filesystem::path& file) {
  std::shared_ptr<const DictionarySegment> segment;
  {
    // The file's bytes go as soon as the segment holds its own copy of the lines.
    const std::string bytes = ReadFileBytes(file);
    std::vector<std::string_view> lines = DictionaryLines(bytes);
    // Longest lines first, as the modes other than kFewVariants order the built-in lines.
    SortByLength(lines, true);
    segment = std::make_shared<const DictionarySegment>(std::move(lines));
  }
  return std::make_shared<const DictionaryView>(std::vector<std::shared_ptr<const DictionarySegment>>{segment});
}

}  // namespace slovomol
