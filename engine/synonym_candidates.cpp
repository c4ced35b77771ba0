/*
 * Gathers the replacement candidates for a word into three sections: the rest of the line its
 * synonym came from, then dictionary lines holding the word or its source, then suggestion lines.
 * One CandidateCollector serves all three, seeded with the word and its source, so nothing shown
 * earlier is repeated later and neither is listed. Each section stops at kMaxCandidatesPerSection
 * words.
 */
#include "synonym_candidates.h"

#include <unordered_set>

#include "cp1251.h"

namespace slovomol {
namespace {

class CandidateCollector {
 public:
  CandidateCollector(std::string_view word, std::string_view source) {
    seen_.insert(LowerCase(word));
    seen_.insert(LowerCase(source));
  }

  void AddLine(std::string_view line, std::vector<std::string>& into) {
    std::size_t start = 0;
    // The piece after the last "|" is read too; for "|а|б|" the pieces are "", "а" and "б", and
    // the empty one is skipped.
    while (start < line.size() && into.size() < kMaxCandidatesPerSection) {
      std::size_t end = line.find('|', start);
      if (end == std::string_view::npos) end = line.size();
      Add(line.substr(start, end - start), into);
      start = end + 1;
    }
  }

 private:
  void Add(std::string_view candidate, std::vector<std::string>& into) {
    if (candidate.empty() || Trim(candidate).empty()) return;
    // The lower-cased form decides, so "Дом" after "дом" is dropped.
    if (!seen_.insert(LowerCase(candidate)).second) return;
    into.emplace_back(candidate);
  }

  std::unordered_set<std::string> seen_;
};

void AddLinesHolding(std::string_view key, const DictionaryView& view, CandidateCollector& collector,
                     std::vector<std::string>& into) {
  // An empty source, as for a word the rewriter left alone, looks up nothing.
  if (key.empty()) return;
  for (const std::string_view line : view.LinesHolding(key, kMaxCandidateLines)) collector.AddLine(line, into);
}

}  // namespace

CandidateSections ListCandidates(std::string_view word, std::string_view source, std::string_view used_line,
                                 const DictionaryView& dictionaries, const DictionaryView& suggestions) {
  CandidateSections sections;
  CandidateCollector collector(word, source);
  collector.AddLine(used_line, sections.line);
  const std::string lower_word = LowerCase(word);
  const std::string lower_source = LowerCase(source);
  // When word and source agree apart from case, the second pass finds only words already seen.
  for (const std::string& key : {lower_word, lower_source}) {
    AddLinesHolding(key, dictionaries, collector, sections.dictionaries);
  }
  for (const std::string& key : {lower_word, lower_source}) {
    AddLinesHolding(key, suggestions, collector, sections.suggestions);
  }
  return sections;
}

// "очень красивый," gives "красивый": trailing commas go, then everything up to the last space.
std::string_view CandidateKey(std::string_view shown) {
  while (!shown.empty() && shown.back() == ',') shown.remove_suffix(1);
  const std::size_t space = shown.rfind(' ');
  return space == std::string_view::npos ? shown : shown.substr(space + 1);
}

}  // namespace slovomol
