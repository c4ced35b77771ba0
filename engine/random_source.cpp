/*
 * Supplies seeds and uniform draws: a seed clock yields steady-clock ticks or a counter, and
 * RandomGenerator advances its state by a fixed step on each draw and mixes it into the output.
 */
#include "random_source.h"

#include <chrono>

namespace slovomol {

SeedClock SystemSeedClock() {
  return [] {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  };
}

SeedClock CountingSeedClock(std::uint64_t start) {
  // Returns start, start+1, start+2 and so on, one per call.
  return [next = start]() mutable { return next++; };
}

std::uint64_t RandomGenerator::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
  // Lemire's multiply-and-reject keeps the draw exactly uniform.
  const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
  for (;;) {
    const std::uint64_t product = (Next() >> 32) * bound;
    if (static_cast<std::uint32_t>(product) >= threshold) {
      return static_cast<std::uint32_t>(product >> 32);
    }
  }
}

}  // namespace slovomol
