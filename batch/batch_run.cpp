#include "batch_run.h"

#include <memory>
#include <optional>

#include "atomic_file.h"
#include "result_assembly.h"
#include "working_dictionary.h"
#include "xml_results.h"

namespace slovomol {
namespace {

#ifdef _WIN32
constexpr std::string_view kFolderSeparators = "\\/:";
#else
constexpr std::string_view kFolderSeparators = "/";
#endif

// A run's temporary files are named after its base name, so that the next
// run with that base name can remove what a killed one left.
AtomicWriteOptions TemporariesOf(const std::filesystem::path& base_name) {
  return AtomicWriteOptions{base_name.filename().string()};
}

void RemoveTemporariesOfKilledRuns(const std::filesystem::path& base_name) {
  const std::filesystem::path folder = base_name.has_parent_path() ? base_name.parent_path() : ".";
  RemoveStaleTemporaries(folder, TemporariesOf(base_name).owner);
}

// The XML file of a run, begun when the first listing (or the end) needs it.
class XmlOutputFile {
 public:
  void Add(BatchHost& host, std::string_view variant) { Writer(host).AddListing(variant); }

  void Commit(BatchHost& host) {
    Writer(host).Finish();
    sink_->Commit();
  }

 private:
  XmlResultsWriter& Writer(BatchHost& host) {
    if (!sink_) {
      const std::filesystem::path base = host.BaseName();
      sink_ = std::make_unique<AtomicFileSink>(XmlFilePath(base), TemporariesOf(base));
      writer_.emplace(*sink_);
    }
    return *writer_;
  }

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

std::string FolderOf(const std::filesystem::path& base_name) {
  const std::string name = base_name.string() + ".txt";
  const std::size_t last = name.find_last_of(kFolderSeparators);
  return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

void SortSynadjForRun(StringList& synadj, int mode) {
  synadj.CustomSort(mode == kFewVariants ? CompareLengthAscending : CompareLengthDescending);
}

BatchOutcome RunBatch(int count, BatchHost& host, Rewriter& rewriter) {
  BatchOutcome outcome;
  RemoveTemporariesOfKilledRuns(host.BaseName());
  XmlOutputFile xml;
  for (int variant = 1; variant <= count; ++variant) {
    if (host.StopRequested()) {
      outcome.stopped = true;
      return outcome;
    }
    const std::string text = JoinUnmarkedItems(SynonymizeText(host.SourceText(), kDelimiters, rewriter));
    if (host.XmlOutput()) {
      xml.Add(host, text);
    } else {
      const std::filesystem::path base = host.BaseName();
      WriteFileAtomically(TextFilePath(base, variant), text, TemporariesOf(base));
    }
    outcome.made = variant;
    host.VariantDone(variant, count);
  }
  if (host.XmlOutput()) xml.Commit(host);
  return outcome;
}

}  // namespace slovomol
