// Decoding the three built-in dictionaries, as every start-up does.
#include <benchmark/benchmark.h>

#include "builtin_dictionaries.h"
#include "embedded_resources.h"

namespace slovomol::bench {
namespace {

void BM_DecodeBuiltinDictionaries(benchmark::State& state) {
  std::size_t hex_bytes = 0;
  // Summed once, outside the timed loop, so throughput is reported against the embedded hex text.
  for (const EmbeddedResource& resource : EmbeddedResources()) hex_bytes += resource.text.size();
  for (auto _ : state) {
    // A fresh set each iteration, so every decode fills empty lists, as at start-up.
    BuiltinDictionaries lists;
    LoadBuiltinDictionaries(lists);
    benchmark::DoNotOptimize(lists);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * hex_bytes));
}
BENCHMARK(BM_DecodeBuiltinDictionaries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slovomol::bench
