// The similarity is recomputed on every keystroke in either editor: two texts
// of 200 KB and of 2 MB, against a pass that only splits both into words.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "shingles.h"
#include "toolfunc.h"

namespace slovomol::bench {
namespace {

struct TextPair {
  std::string source;
  std::string result;
};

// The result differs from the source in about a third of its words, as after a rewrite.
TextPair MakePair(std::size_t bytes) {
  TextPair pair{MakeBenchData(bytes * 2, bytes).text, {}};
  const BenchData other = MakeBenchData(bytes * 2, bytes);
  const exparr words = SplitByChar(pair.source, ' ');
  const exparr replacements = SplitByChar(other.text, ' ');
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) pair.result += ' ';
    pair.result += i % 3 == 0 && i < replacements.size() ? replacements[i] : words[i];
  }
  return pair;
}

const TextPair& Pair(std::size_t bytes) {
  static const TextPair small = MakePair(200 << 10);
  static const TextPair large = MakePair(2 << 20);
  return bytes == (200u << 10) ? small : large;
}

void BM_ShingleSimilarity(benchmark::State& state) {
  const TextPair& pair = Pair(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ShingleSimilarity(pair.source, pair.result));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (pair.source.size() + pair.result.size())));
}
BENCHMARK(BM_ShingleSimilarity)->Arg(200 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

void BM_SplitIntoWordsOnly(benchmark::State& state) {
  const TextPair& pair = Pair(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(SplitByChar(pair.source, ' '));
    benchmark::DoNotOptimize(SplitByChar(pair.result, ' '));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (pair.source.size() + pair.result.size())));
}
BENCHMARK(BM_SplitIntoWordsOnly)->Arg(200 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slovomol::bench
