// The huge-dictionary mode on a 20 MB dictionary and a 1 MB text: loading,
// rewriting, and the index against the plain line scan it replaces.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench_data.h"
#include "intensifiers.h"
#include "rewriter.h"

namespace slovomol::bench {
namespace {

constexpr std::size_t kDictionaryBytes = 20 << 20;
constexpr std::size_t kTextBytes = 1 << 20;

struct HugeModeSetup {
  BenchData data = MakeBenchData(kDictionaryBytes, kTextBytes);
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "slovomol-bench";
  StringList synadj, syngverbs, adjectives;
  StringList intensifiers = BuildIntensifierList();
  // Declared after synadj, syngverbs and folder, so those members are already constructed when the
  // dictionary is given them.
  WorkingDictionary dictionary{synadj, syngverbs, folder};

  HugeModeSetup() {
    std::filesystem::create_directories(folder);
    // Written before ChangeMode below, which the load benchmark times as loading this file.
    std::ofstream(folder / kHugeDictionaryFile, std::ios::binary) << data.huge_dictionary;
    // Every fourth vocabulary word counts as an adjective.
    for (std::size_t i = 0; i < data.vocabulary.size(); i += 4) adjectives.Add(data.vocabulary[i]);
    dictionary.ChangeMode(kHugeDictionary);
    // A first lookup here, with its result unused, keeps whatever one-time work IndexOf does out
    // of the rewrite timing.
    adjectives.IndexOf("");
    intensifiers.IndexOf("");
  }
};

// A function-local static: the 20 MB data and file are built once, by whichever benchmark runs
// first, and all benchmarks share them.
HugeModeSetup& Setup() {
  static HugeModeSetup setup;
  return setup;
}

void BM_LoadSortIndexHugeDictionary(benchmark::State& state) {
  HugeModeSetup& setup = Setup();
  // Each iteration repeats the whole switch to huge mode, and throughput is measured against the
  // dictionary text size.
  for (auto _ : state) benchmark::DoNotOptimize(setup.dictionary.ChangeMode(kHugeDictionary));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * setup.data.huge_dictionary.size()));
}
BENCHMARK(BM_LoadSortIndexHugeDictionary)->Unit(benchmark::kMillisecond);

void BM_RewriteHugeMode(benchmark::State& state) {
  HugeModeSetup& setup = Setup();
  const FixedOptions options(RewriteOptions{kHugeDictionary, false, false, false, false});
  RandomGenerator random;
  Rewriter rewriter{options, setup.dictionary, setup.adjectives, setup.intensifiers, random, SystemSeedClock(), [] {}};
  std::size_t items = 0;
  // items adds up the sizes SynonymizeText returns, and kIsRate turns that total into a per-second
  // counter.
  for (auto _ : state) items += SynonymizeText(setup.data.text, kDelimiters, rewriter).size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * setup.data.text.size()));
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RewriteHugeMode)->Unit(benchmark::kMillisecond);

// The same words looked up through the index and by scanning every line.
std::vector<std::string> SliceWords(std::size_t count) {
  const BenchData& data = Setup().data;
  std::vector<std::string> words;
  // Takes every seventh word, wrapping with the modulo. At 20 MB the vocabulary has
  // 20971520/30+100 = 699150 words, so 64 words reach only index 441 and never wrap.
  for (std::size_t i = 0; words.size() < count; i += 7) words.push_back(data.vocabulary[i % data.vocabulary.size()]);
  return words;
}

void BM_LookupIndex(benchmark::State& state) {
  const auto words = SliceWords(64);
  const DictionaryView& view = Setup().dictionary.Current();
  for (auto _ : state) {
    for (const std::string& word : words) benchmark::DoNotOptimize(view.FirstLineHolding(word));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_LookupIndex);

void BM_LookupPlainScan(benchmark::State& state) {
  const auto words = SliceWords(64);
  // Copied once, outside the loop, so the scan compares string_views without allocating per line.
  const std::vector<std::string> owned = Setup().dictionary.Current().Lines();
  const std::vector<std::string_view> lines(owned.begin(), owned.end());
  for (auto _ : state) {
    for (const std::string& word : words) {
      // The bars stop a word from matching inside a longer one: the key |ab| is not found in
      // |cab|.
      const std::string key = "|" + word + "|";
      std::size_t n = 0;
      while (n < lines.size() && lines[n].find(key) == std::string::npos) ++n;
      // n is the first line holding the word, or lines.size() when none does, after a scan of
      // every line.
      benchmark::DoNotOptimize(n);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_LookupPlainScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slovomol::bench
