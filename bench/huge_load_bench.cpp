// Loading the huge dictionary beside a plain read of the file that counts its
// lines, at the shipped size and at 50 MB, with the heap's peak during a
// load beside the file's size. engine_bench's main is here: it prints the
// ratios at the end of the run, of CPU time (which a busy machine disturbs
// less than the clock), and counts every heap allocation for the peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>

#include <malloc.h>

#include "bench_data.h"
#include "working_dictionary.h"

// The replaced operator new and delete below pair malloc with free, which
// the compiler cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::size_t> heap_now{0};
std::atomic<std::size_t> heap_peak{0};

void* Counted(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = heap_now.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) +
                          malloc_usable_size(block);
  std::size_t peak = heap_peak.load(std::memory_order_relaxed);
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return block;
}

void Uncounted(void* block) {
  if (block == nullptr) return;
  heap_now.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Counted(std::malloc(size)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size)); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { Uncounted(block); }

namespace slovomol::bench {
namespace {

constexpr std::size_t kShippedBytes = 6'900'000;
constexpr std::size_t kLargeBytes = 50'000'000;

// A synthetic dictionary of group lines of the given size, written once.
const std::filesystem::path& DictionaryFile(std::size_t bytes) {
  static std::map<std::size_t, std::filesystem::path> files;
  auto& file = files[bytes];
  if (file.empty()) {
    file = std::filesystem::temp_directory_path() / ("slovomol-huge-" + std::to_string(bytes) + ".txt");
    std::ofstream(file, std::ios::binary) << MakeBenchData(bytes, 0).huge_dictionary;
  }
  return file;
}

std::size_t CountLines(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  static char block[1 << 17];
  std::size_t lines = 0;
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
    lines += static_cast<std::size_t>(std::count(block, block + got, '\n'));
  }
  std::fclose(file);
  return lines;
}

void BM_ReadCountingLines(benchmark::State& state) {
  const auto& file = DictionaryFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CountLines(file));
}
BENCHMARK(BM_ReadCountingLines)->Arg(kShippedBytes)->Arg(kLargeBytes)->Unit(benchmark::kMillisecond);

void BM_LoadHugeDictionary(benchmark::State& state) {
  const auto& file = DictionaryFile(static_cast<std::size_t>(state.range(0)));
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = heap_now.load();
    heap_peak = before;
    benchmark::DoNotOptimize(LoadHugeDictionary(file));
    peak = std::max(peak, heap_peak.load() - before);
  }
  state.counters["peak_x_file"] = static_cast<double>(peak) / static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_LoadHugeDictionary)->Arg(kShippedBytes)->Arg(kLargeBytes)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      seconds[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      const auto peak = run.counters.find("peak_x_file");
      if (peak != run.counters.end()) peaks[run.benchmark_name()] = peak->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios(std::size_t bytes, const char* label) {
    const std::string load = "BM_LoadHugeDictionary/" + std::to_string(bytes);
    const std::string read = "BM_ReadCountingLines/" + std::to_string(bytes);
    if (!seconds.count(load) || !seconds.count(read)) return;
    const double ratio = seconds[load] / seconds[read];
    std::printf("huge dictionary load / read counting lines, %-8s %6.2fx  (target <= 5x)%s\n", label, ratio,
                ratio <= 5 ? "" : "  MISSED");
    std::printf("huge dictionary load, heap peak / file,     %-8s %6.2fx  (target <= 4x)%s\n", label, peaks[load],
                peaks[load] <= 4 ? "" : "  MISSED");
  }

  std::map<std::string, double> seconds, peaks;
};

}  // namespace
}  // namespace slovomol::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  slovomol::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios from this run:\n");
  reporter.PrintRatios(slovomol::bench::kShippedBytes, "6.9 MB");
  reporter.PrintRatios(slovomol::bench::kLargeBytes, "50 MB");
  return 0;
}
