/*
 * Caches the guard's source shingles and compares each draw with the source and with every kept
 * variant; the text helpers join rewritten items without marks.
 */
#include "similarity_limit.h"

#include <algorithm>

#include "result_assembly.h"

namespace slovomol {

void SimilarityGuard::SetSource(std::string_view source) {
  // The text is compared first, so a source that is read again for every variant keeps its shingle
  // set instead of rebuilding it.
  if (!source_text_.empty() && source == source_text_) return;
  source_text_.assign(source);
  source_ = ShingleSet(source);
}

double SimilarityGuard::HighestSimilarity(const ShingleSet& variant) const {
  double highest = ShingleSimilarity(variant, source_);
  for (const ShingleSet& other : kept_) highest = std::max(highest, ShingleSimilarity(variant, other));
  return highest;
}

std::string VariantText(const TokenItems& items) { return JoinUnmarkedItems(items); }

std::string DrawVariant(std::string_view source, Rewriter& rewriter) {
  return VariantText(SynonymizeText(source, kDelimiters, rewriter));
}

}  // namespace slovomol
