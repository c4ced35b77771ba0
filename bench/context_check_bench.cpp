// A rewrite with the shipped dictionaries, with and without the context check
// of the built-in lines, and in "Много вариантов" (the longest lines, whose
// draw the check narrows most) beside "Мало вариантов", on a 1 MB text of
// sentences in which every eighth word is a dictionary word (about four times
// the share of real prose, where a word in 40 is found).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "builtin_dictionaries.h"
#include "cp1251_codec.h"
#include "intensifiers.h"
#include "random_source.h"
#include "rewriter.h"

namespace slovomol::bench {
namespace {

constexpr std::size_t kTextBytes = 1 << 20;
constexpr std::size_t kWordsPerSentence = 14;

struct BuiltinSetup {
  BuiltinDictionaries lists;
  StringList intensifiers = BuildIntensifierList();
  WorkingDictionary dictionary{lists.synadj, lists.syngverbs, std::filesystem::path(".")};
  std::string text;

  BuiltinSetup() {
    LoadBuiltinDictionaries(lists);
    std::vector<std::string> words;
    for (const std::string& line : lists.synadj.Lines()) words.push_back(SplitByChar(line, '|')[1]);
    for (const std::string& line : lists.syngverbs.Lines()) words.push_back(SplitByChar(line, '|')[1]);
    std::vector<std::string> filler;
    for (const char* word : {"и", "в", "файл", "Окно", "на", "мы", "программа", "не", "для"}) {
      filler.push_back(Utf8ToCp1251(word));
    }
    RandomGenerator random(7);
    for (std::size_t n = 0; text.size() < kTextBytes; ++n) {
      text += n % 8 == 0 ? words[random.Below(static_cast<std::uint32_t>(words.size()))]
                         : filler[random.Below(static_cast<std::uint32_t>(filler.size()))];
      text += n % kWordsPerSentence == kWordsPerSentence - 1 ? ". " : " ";
    }
  }
};

BuiltinSetup& Setup() {
  static BuiltinSetup setup;
  return setup;
}

void RewriteBuiltin(benchmark::State& state, bool checked, int mode = kFewVariants) {
  BuiltinSetup& setup = Setup();
  const FixedOptions options(RewriteOptions{mode, true, true, true, false});
  RandomGenerator random;
  Rewriter rewriter{options, setup.dictionary, setup.lists.adjectives, setup.intensifiers, random,
                    SystemSeedClock(), [] {}, checked ? &setup.lists.context : nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(SynonymizeText(setup.text, kDelimiters, rewriter).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * setup.text.size()));
}

void BM_RewriteBuiltinWithoutCheck(benchmark::State& state) { RewriteBuiltin(state, false); }
void BM_RewriteBuiltinWithCheck(benchmark::State& state) { RewriteBuiltin(state, true); }
BENCHMARK(BM_RewriteBuiltinWithoutCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteBuiltinWithCheck)->Unit(benchmark::kMillisecond);

void BM_RewriteBuiltinManyVariants(benchmark::State& state) { RewriteBuiltin(state, true, kManyVariants); }
BENCHMARK(BM_RewriteBuiltinManyVariants)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slovomol::bench
