// How similar the result still is to the source: the Jaccard index of the two
// texts' sets of three-word shingles, in per cent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

inline constexpr int kShingleLength = 3;

// Removes , . : ; ' " \ / CR and LF, putting nothing in their place.
std::string StripPunctuation(std::string_view text);

// The pieces of the stripped text cut at every single space (a run of k
// spaces leaves k - 1 empty pieces); a text without any space gives an empty
// piece and the whole text.
std::vector<std::string_view> ShinglePieces(std::string_view stripped);

// The distinct shingles of a text in the order they first appear: n pieces,
// each trimmed and lower-cased, joined by spaces and trimmed as a whole.
std::vector<std::string> BuildShingles(std::string_view text, int n);

// The distinct three-word shingles of one text, kept so that a window can
// rebuild only the set of the text that changed. Each shingle is kept as a
// 64-bit hash, eight bytes whatever its length: two different shingles
// count as one only when their hashes collide, which among the ten million
// shingles of two 50 MB texts happens with a chance of about 1 in 400,000,
// and then moves the figure by one shingle in ten million.
class ShingleSet {
 public:
  ShingleSet() = default;
  explicit ShingleSet(std::string_view text);

  std::size_t Count() const { return hashes_.size(); }
  // How many shingles both sets hold.
  std::size_t CountCommon(const ShingleSet& other) const;

 private:
  std::vector<std::uint64_t> hashes_;  // ascending, each once
};

// Shared shingles over all shingles of both texts, times 100; 0 when neither has any.
double ShingleSimilarity(const ShingleSet& a, const ShingleSet& b);
double ShingleSimilarity(std::string_view a, std::string_view b);

// The figure with two decimals and "%": rounded half up on its 18-digit
// decimal form (3.125 gives "3.13%"), with the caller's decimal separator.
std::string FormatSimilarity(double percent, char decimal_separator);

}  // namespace slovomol
