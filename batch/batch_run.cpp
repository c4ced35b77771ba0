#include "batch_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "atomic_file.h"
#include "cp1251_codec.h"
#include "working_dictionary.h"
#include "xml_results.h"

namespace slovomol {
namespace {

#ifdef _WIN32
constexpr std::string_view kFolderSeparators = "\\/:";
#else
constexpr std::string_view kFolderSeparators = "/";
#endif

std::filesystem::path FolderPath(const std::filesystem::path& base_name) {
  return base_name.has_parent_path() ? base_name.parent_path() : std::filesystem::path(".");
}

// A run's temporary files are named after its base name, so that the next
// run with that base name can remove what a killed one left. Text files are
// not synced one by one: the run makes them durable together at its end.
AtomicWriteOptions TemporariesOf(const std::filesystem::path& base_name, bool sync) {
  return AtomicWriteOptions{base_name.filename().string(), sync};
}

// What a run wrote, to be made durable at its end: the text files as ranges
// of numbers under one base name, so that millions of them cost no list of
// names, and the folders that got a new entry.
class RunOutputs {
 public:
  explicit RunOutputs(FileEnv& env) : env_(env) {}

  void AddTextFile(const std::filesystem::path& base_name, int variant) {
    if (!texts_.empty() && texts_.back().base_name == base_name && texts_.back().last + 1 == variant) {
      ++texts_.back().last;
    } else {
      texts_.push_back(TextFiles{base_name, variant, variant});
    }
    folders_.insert(FolderPath(base_name));
  }

  void AddXmlFile(const std::filesystem::path& base_name) { folders_.insert(FolderPath(base_name)); }

  // The files' bytes and names, in one sync of the file system where it can
  // be had; else each file, then the folder, so that no name stands for
  // bytes not yet on disk.
  void MakeDurable() {
    for (const std::filesystem::path& folder : folders_) {
      if (SyncFileSystemOf(folder, env_)) continue;
      for (const TextFiles& files : texts_) {
        if (FolderPath(files.base_name) != folder) continue;
        for (int n = files.first; n <= files.last; ++n) SyncFile(TextFilePath(files.base_name, n), env_);
      }
      SyncFile(folder, env_);
    }
  }

 private:
  struct TextFiles {
    std::filesystem::path base_name;
    int first;
    int last;
  };

  FileEnv& env_;
  std::vector<TextFiles> texts_;
  std::set<std::filesystem::path> folders_;
};

// The XML file of a run, begun when the first listing (or the end) needs it.
class XmlOutputFile {
 public:
  explicit XmlOutputFile(FileEnv& env) : env_(env) {}

  void Add(BatchHost& host, std::string_view variant, std::u32string_view foreign) {
    Writer(host).AddListing(variant, foreign);
  }

  void Commit(BatchHost& host, RunOutputs& outputs) {
    Writer(host).Finish();
    sink_->Commit();
    outputs.AddXmlFile(base_name_);
  }

 private:
  XmlResultsWriter& Writer(BatchHost& host) {
    if (!sink_) {
      base_name_ = host.BaseName();
      sink_ = std::make_unique<AtomicFileSink>(XmlFilePath(base_name_), TemporariesOf(base_name_, true), env_);
      writer_.emplace(*sink_);
    }
    return *writer_;
  }

  FileEnv& env_;
  std::filesystem::path base_name_;
  std::unique_ptr<AtomicFileSink> sink_;
  std::optional<XmlResultsWriter> writer_;
};

}  // namespace

std::filesystem::path TextFilePath(const std::filesystem::path& base_name, int variant) {
  return std::filesystem::path(base_name.native() + "_" + std::to_string(variant) + ".txt");
}

std::filesystem::path XmlFilePath(const std::filesystem::path& base_name) {
  return std::filesystem::path(base_name.native() + ".titlesxml");
}

std::string TextFileBytes(std::string_view variant, std::u32string_view foreign) {
  // U+0098 came from Windows-1251's own unassigned byte, which is the mark.
  const auto own_byte = [](char32_t c) { return c == kUnassignedCp1251CodePoint; };
  if (std::all_of(foreign.begin(), foreign.end(), own_byte)) return std::string(variant);
  ForeignReader reader(foreign);
  return "\xEF\xBB\xBF" + MarkedToUtf8(variant, reader);
}

std::string FolderOf(const std::filesystem::path& base_name) {
  const std::string name = base_name.string() + ".txt";
  const std::size_t last = name.find_last_of(kFolderSeparators);
  return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

void SortSynadjForRun(StringList& synadj, int mode) {
  synadj.CustomSort(mode == kFewVariants ? CompareLengthAscending : CompareLengthDescending);
}

BatchOutcome RunBatch(int count, BatchHost& host, Rewriter& rewriter, FileEnv& env) {
  return RunBatch(count, host, rewriter, nullptr, env);
}

BatchOutcome RunBatch(int count, BatchHost& host, Rewriter& rewriter, const SimilarityLimit* limit, FileEnv& env) {
  BatchOutcome outcome;
  const std::filesystem::path first_base_name = host.BaseName();
  RemoveStaleTemporaries(FolderPath(first_base_name), TemporariesOf(first_base_name, false).owner);
  RunOutputs outputs(env);
  XmlOutputFile xml(env);
  std::optional<SimilarityGuard> guard;
  if (limit) guard.emplace(limit->percent);
  for (int variant = 1; variant <= count; ++variant) {
    if (host.StopRequested()) {
      outcome.stopped = true;
      outputs.MakeDurable();
      return outcome;
    }
    const MarkedText source = host.SourceText();
    std::optional<std::string> text;
    if (limit) {
      LimitedDraw drawn = DrawWithinLimit(source.text, rewriter, *limit, *guard,
                                          [&host] { return host.StopRequested(); });
      if (drawn.items) {
        text = VariantText(*drawn.items);
      } else {
        outcome.lowest_similarity = std::min(outcome.lowest_similarity, drawn.lowest);
      }
    } else {
      text = DrawVariant(source.text, rewriter);
    }
    if (text) {
      ++outcome.written;
      if (host.XmlOutput()) {
        xml.Add(host, *text, source.foreign);
      } else {
        const std::filesystem::path base_name = host.BaseName();
        WriteFileAtomically(TextFilePath(base_name, outcome.written), TextFileBytes(*text, source.foreign),
                            TemporariesOf(base_name, false), env);
        outputs.AddTextFile(base_name, outcome.written);
      }
    }
    outcome.made = variant;
    host.VariantDone(variant, count);
  }
  if (host.XmlOutput()) xml.Commit(host, outputs);
  outputs.MakeDurable();
  return outcome;
}

}  // namespace slovomol
