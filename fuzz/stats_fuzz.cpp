// Counts and shingle similarity of two texts taken from the input: the
// figure is a percentage, the same both ways, and a text is all like itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "shingles.h"
#include "text_counts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = size == 0 ? 0 : data[0] % size;
  const std::string_view a = bytes.substr(0, split);
  const std::string_view b = bytes.substr(split);
  slovomol::CharacterLabel(a);
  slovomol::WordLabel(b);
  slovomol::WithCrLfLineBreaks(a);
  const slovomol::ShingleSet first(a);
  const slovomol::ShingleSet second(b);
  const double similarity = slovomol::ShingleSimilarity(first, second);
  FUZZ_CHECK(similarity >= 0.0 && similarity <= 100.0);
  FUZZ_CHECK(similarity == slovomol::ShingleSimilarity(second, first));
  const double itself = slovomol::ShingleSimilarity(first, first);
  FUZZ_CHECK(itself == (first.Count() == 0 ? 0.0 : 100.0));
  FUZZ_CHECK(slovomol::BuildShingles(a, slovomol::kShingleLength).size() == first.Count());
  slovomol::FormatSimilarity(similarity, ',');
  return 0;
}
