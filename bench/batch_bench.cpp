// Batch runs of a 2 KB text with the built-in dictionaries: variants per
// second in both output modes beside one rewrite of the same text, beside
// text files each synced on its own (as before) and with a 1 MB user.txt, and
// the peak memory of XML runs of 1,000 and 100,000 variants.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "atomic_file.h"
#include "batch_run.h"
#include "builtin_dictionaries.h"
#include "intensifiers.h"
#include "result_assembly.h"

namespace slovomol::bench {
namespace {

constexpr std::size_t kSourceBytes = 2048;

// Words of the built-in groups with plain words between them, in sentences.
std::string MakeSource(const StringList& groups) {
  std::string text;
  for (int i = 0; text.size() < kSourceBytes; ++i) {
    const std::string& line = groups[(i * 37) % groups.Count()];
    const std::size_t end = line.find('|', 1);
    text += line.substr(1, end - 1);
    text += i % 8 == 7 ? ". " : (i % 2 ? " \xE8 " : " ");  // " и "
  }
  text.resize(kSourceBytes);
  return text;
}

struct BatchSetup {
  BuiltinDictionaries lists;
  StringList intensifiers = BuildIntensifierList();
  // One folder per process: other runs of the benchmark may share the temporary folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("slovomol-batch-bench-" + std::to_string(getpid()));
  WorkingDictionary dictionary{lists.synadj, lists.syngverbs, folder};
  FixedOptions options{RewriteOptions{}};
  RandomGenerator random;
  std::string source;

  BatchSetup() {
    LoadBuiltinDictionaries(lists);
    std::filesystem::create_directories(folder);
    source = MakeSource(lists.synadj);
    SortSynadjForRun(lists.synadj, kFewVariants);
  }

  Rewriter MakeRewriter() {
    return Rewriter{options, dictionary, lists.adjectives, intensifiers, random, SystemSeedClock(), [] {}};
  }
};

BatchSetup& Setup() {
  static BatchSetup setup;
  return setup;
}

class BenchHost : public BatchHost {
 public:
  BenchHost(std::string source, bool xml, std::filesystem::path base)
      : source_(std::move(source)), xml_(xml), base_(std::move(base)) {}
  MarkedText SourceText() override { return {source_}; }
  bool XmlOutput() override { return xml_; }
  std::filesystem::path BaseName() override { return base_; }
  void VariantDone(int, int) override {}
  bool StopRequested() override { return false; }

 private:
  std::string source_;
  bool xml_;
  std::filesystem::path base_;
};

void ReportVariantRate(benchmark::State& state, std::int64_t variants) {
  state.counters["variants/s"] = benchmark::Counter(static_cast<double>(variants), benchmark::Counter::kIsRate);
}

void BM_SingleRewrite(benchmark::State& state) {
  BatchSetup& setup = Setup();
  Rewriter rewriter = setup.MakeRewriter();
  for (auto _ : state) benchmark::DoNotOptimize(JoinUnmarkedItems(SynonymizeText(setup.source, kDelimiters, rewriter)));
  ReportVariantRate(state, state.iterations());
}
BENCHMARK(BM_SingleRewrite)->Unit(benchmark::kMicrosecond);

// Groups of made-up Cyrillic words, about `bytes` long: none is in the source.
std::string MakeUserDictionary(std::size_t bytes) {
  std::string lines;
  for (unsigned word = 0; lines.size() < bytes; ++word) {
    lines += '|';
    for (unsigned rest = word + 32 * 32 * 32; rest > 0; rest /= 32) lines += static_cast<char>(0xE0 + rest % 32);
    lines += word % 4 == 3 ? "|\r\n" : "";
  }
  return lines;
}

// Clears the bench folder outside the timing, keeping its user.txt: each run
// then writes into an empty folder. Runs that replace the files of the run
// before are measured apart, since there the file system flushes each
// replaced file on rename.
void EmptyFolder(benchmark::State& state, const std::filesystem::path& folder, const std::string& user_txt) {
  state.PauseTiming();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (!user_txt.empty()) std::ofstream(folder / kUserDictionaryFile, std::ios::binary) << user_txt;
  state.ResumeTiming();
}

void BM_BatchRun(benchmark::State& state, bool xml, bool replacing, std::size_t user_txt_bytes) {
  BatchSetup& setup = Setup();
  const int count = static_cast<int>(state.range(0));
  const std::string user_txt = user_txt_bytes > 0 ? MakeUserDictionary(user_txt_bytes) : std::string();
  if (!user_txt.empty()) std::ofstream(setup.folder / kUserDictionaryFile, std::ios::binary) << user_txt;
  Rewriter rewriter = setup.MakeRewriter();
  BenchHost host(setup.source, xml, setup.folder / "bench");
  for (auto _ : state) {
    if (!replacing) EmptyFolder(state, setup.folder, user_txt);
    benchmark::DoNotOptimize(RunBatch(count, host, rewriter));
  }
  ReportVariantRate(state, state.iterations() * count);
  std::filesystem::remove_all(setup.folder);
  std::filesystem::create_directories(setup.folder);
}
BENCHMARK_CAPTURE(BM_BatchRun, Xml, true, false, 0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchRun, Files, false, false, 0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchRun, FilesUserTxt1MB, false, false, 1 << 20)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchRun, XmlReplacing, true, true, 0)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchRun, FilesReplacing, false, true, 0)->Arg(1000)->Unit(benchmark::kMillisecond);

// Text files as they were written before a run synced once at its end: each
// synced before its rename. Kept to show the ratio side by side.
void BM_FilesEachSynced(benchmark::State& state) {
  BatchSetup& setup = Setup();
  const int count = static_cast<int>(state.range(0));
  Rewriter rewriter = setup.MakeRewriter();
  const std::filesystem::path base = setup.folder / "bench";
  for (auto _ : state) {
    EmptyFolder(state, setup.folder, "");
    for (int variant = 1; variant <= count; ++variant) {
      WriteFileAtomically(TextFilePath(base, variant), JoinUnmarkedItems(SynonymizeText(setup.source, kDelimiters, rewriter)));
    }
  }
  ReportVariantRate(state, state.iterations() * count);
  std::filesystem::remove_all(setup.folder);
  std::filesystem::create_directories(setup.folder);
}
BENCHMARK(BM_FilesEachSynced)->Arg(1000)->Unit(benchmark::kMillisecond);

// The largest resident set since the last reset, in kilobytes (Linux).
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_XmlRunPeakMemory(benchmark::State& state) {
  BatchSetup& setup = Setup();
  const int count = static_cast<int>(state.range(0));
  Rewriter rewriter = setup.MakeRewriter();
  BenchHost host(setup.source, true, setup.folder / "peak");
  long peak = 0;
  for (auto _ : state) {
    ResetPeakResident();
    benchmark::DoNotOptimize(RunBatch(count, host, rewriter));
    peak = PeakResidentKb();
  }
  state.counters["peak_rss_kb"] = static_cast<double>(peak);
  state.counters["xml_mb"] =
      static_cast<double>(std::filesystem::file_size(XmlFilePath(setup.folder / "peak"))) / (1 << 20);
  ReportVariantRate(state, count);
  std::filesystem::remove_all(setup.folder);
  std::filesystem::create_directories(setup.folder);
}
BENCHMARK(BM_XmlRunPeakMemory)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace slovomol::bench
