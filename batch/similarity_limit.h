// The similarity limit of a batch run: no variant written is more similar,
// by the three-word-shingle figure the windows show, than the limit to the
// source or to a variant written before it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rewriter.h"
#include "shingles.h"

namespace slovomol {

struct SimilarityLimit {
  double percent = 100;
  // Draws of one variant in the selected mode, and as many again in the
  // broader one, before the variant is given up.
  int draws = 10;
  // Rewrites in the broader mode; null when the selected mode has none.
  Rewriter* broader = nullptr;
};

// Holds the shingles of the source and of the variants kept so far.
class SimilarityGuard {
 public:
  explicit SimilarityGuard(double percent) : percent_(percent) {}

  // The source the next variants are compared with; a text read again that
  // did not change keeps its shingles.
  void SetSource(std::string_view source);
  // The highest similarity of `variant` to the source and to every variant kept.
  double HighestSimilarity(const ShingleSet& variant) const;
  bool Within(double similarity) const { return similarity <= percent_; }
  void Keep(ShingleSet variant) { kept_.push_back(std::move(variant)); }

 private:
  double percent_;
  std::string source_text_;
  ShingleSet source_;
  std::vector<ShingleSet> kept_;
};

struct LimitedDraw {
  std::optional<TokenItems> items;  // the variant, when a draw kept within the limit
  double lowest = 100;              // the lowest similarity of any draw
};

// Rewrites `source` until a draw keeps within the limit, first in the
// selected mode, then in the broader one; `stop` is asked between draws.
// A kept variant is added to the guard.
template <typename Stop>
LimitedDraw DrawWithinLimit(std::string_view source, Rewriter& rewriter, const SimilarityLimit& limit,
                            SimilarityGuard& guard, Stop stop);

// A variant's text as the outputs hold it.
std::string VariantText(const TokenItems& items);
std::string DrawVariant(std::string_view source, Rewriter& rewriter);

template <typename Stop>
LimitedDraw DrawWithinLimit(std::string_view source, Rewriter& rewriter, const SimilarityLimit& limit,
                            SimilarityGuard& guard, Stop stop) {
  LimitedDraw drawn;
  guard.SetSource(source);
  for (Rewriter* mode : {&rewriter, limit.broader}) {
    for (int draw = 0; mode != nullptr && draw < limit.draws && !stop(); ++draw) {
      TokenItems items = SynonymizeText(source, kDelimiters, *mode);
      ShingleSet shingles(VariantText(items));
      const double similarity = guard.HighestSimilarity(shingles);
      if (similarity < drawn.lowest) drawn.lowest = similarity;
      if (guard.Within(similarity)) {
        guard.Keep(std::move(shingles));
        drawn.items = std::move(items);
        return drawn;
      }
    }
  }
  return drawn;
}

}  // namespace slovomol
