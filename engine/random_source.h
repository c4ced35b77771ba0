// The one pseudo-random generator of the program and the clock it is
// re-seeded from. Both are replaceable so that runs can be reproduced.
#pragma once

#include <cstdint>
#include <functional>

namespace slovomol {

// Reading of a high-resolution clock, used only as a seed.
using SeedClock = std::function<std::uint64_t()>;

SeedClock SystemSeedClock();

// A clock that counts up from a start value, for reproducible runs.
SeedClock CountingSeedClock(std::uint64_t start);

// splitmix64: tiny state, so re-seeding at every token costs nothing.
class RandomGenerator {
 public:
  RandomGenerator() = default;
  explicit RandomGenerator(std::uint64_t seed) : state_(seed) {}

  void Seed(std::uint64_t seed) { state_ = seed; }

  // Uniform integer r with 0 <= r < bound; bound must be positive.
  std::uint32_t Below(std::uint32_t bound);

 private:
  std::uint64_t Next();

  std::uint64_t state_ = 0x5EED5EED5EED5EEDull;  // the fixed state at program start
};

}  // namespace slovomol
