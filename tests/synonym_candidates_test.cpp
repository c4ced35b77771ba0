// Where a changed word came from, and the words offered in its place.
#include <gtest/gtest.h>

#include "builtin_dictionaries.h"
#include "rewriter_fixture.h"
#include "synonym_candidates.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

// Applies U to each word, so sections can be compared as literal strings.
std::vector<std::string> Utf8(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (const std::string& word : words) out.push_back(U(word));
  return out;
}

// Applies W to each literal line, giving dictionary lines in the form the lists hold.
std::vector<std::string> Cp1251Lines(std::initializer_list<const char*> lines) {
  std::vector<std::string> out;
  for (const char* line : lines) out.push_back(W(line));
  return out;
}

class SpanSourceTest : public test::RewriterFixture {};

TEST_F(SpanSourceTest, EveryChangedSpanKeepsItsTokenAndLine) {
  // Both words have a line, and прекрасный is a known adjective, so with the adjective check on it
  // can also take an intensifier. "Стол" has no line and stays as written.
  Fill(synadj, {"|дом|здание|", "|красивый|прекрасный|"});
  Fill(adjectives, {"прекрасный"});
  Options().adjcheck = true;
  const std::string text = W("Дом и красивый сад. Стол");
  FixedOptions options(Options());
  Rewriter walk{options, dictionary, adjectives, intensifiers, random, CountingSeedClock(3), {}};
  const AssembledResult result = AssembleResult(SynonymizeText(text, kDelimiters, walk));
  ASSERT_EQ(result.spans.size(), 2u) << U(result.text);
  ASSERT_EQ(result.sources.size(), 2u);
  // Each change records the token as written in the text and the whole dictionary line that
  // supplied its replacement.
  EXPECT_EQ(result.sources[0], (ChangeSource{W("Дом"), W("|дом|здание|")}));
  EXPECT_EQ(result.sources[1], (ChangeSource{W("красивый"), W("|красивый|прекрасный|")}));
  // The shown span holds the intensifier too; its key is the word itself.
  const std::string shown = result.text.substr(static_cast<std::size_t>(result.spans[1].start),
                                               static_cast<std::size_t>(result.spans[1].length));
  // The span covers the intensifier as well, so the key must cut it off to get the bare word.
  EXPECT_EQ(U(std::string(CandidateKey(shown))), "прекрасный");
}

TEST_F(SpanSourceTest, AWordGivenOnlyAnIntensifierHasNoLine) {
  Fill(adjectives, {"красивый"});
  Options().adjcheck = true;
  // красивый is an adjective with no synonym line, so its only change is an intensifier.
  const AssembledResult result = AssembleResult(Rewrite("сад красивый"));
  ASSERT_EQ(result.sources.size(), 1u);
  EXPECT_EQ(result.sources[0], (ChangeSource{W("красивый"), ""}));
}

TEST(SpanSources, SpansCutAtTheEndOfTheTextTakeTheirSourcesAlong) {
  const std::string end(1, kEndMark);
  const std::string text = "a ";
  // The second marked item stands after the end mark. Its span is cut, and its source must go with
  // it, so spans and sources stay the same length.
  TokenItems items({"|b| ", std::string("x\0 ", 3), "|c|" + end, end}, {true, false, true, false});
  items.sources = {{"a", "|a|b|"}, {"z", "|z|c|"}};
  const AssembledResult result = AssembleResult(items);
  EXPECT_EQ(result.spans, (std::vector<ChangeSpan>{{0, 1}}));
  EXPECT_EQ(result.sources, (std::vector<ChangeSource>{{"a", "|a|b|"}}));
}

TEST(LinesHolding, FindsEveryLineInOrderAndNoneAcrossLines) {
  // "|aa|" never matches "a", and "|x|a" would only match across into the next line, which must
  // not happen.
  const auto view = ViewOfLines(Cp1251Lines({"|a|b|", "|x|a", "|b|c|a|", "|aa|", "|a|"}));
  std::vector<std::string> found;
  for (const std::string_view line : view->LinesHolding("a", 10)) found.emplace_back(line);
  // "|x|a" ends without a "|": its "a" only reaches one in the next line.
  EXPECT_EQ(found, (std::vector<std::string>{"|a|b|", "|b|c|a|", "|a|"}));
  // The second argument caps the number of lines returned.
  EXPECT_EQ(view->LinesHolding("a", 2).size(), 2u);
  EXPECT_TRUE(view->LinesHolding("q", 10).empty());
}

TEST(ListCandidates, SectionsInMenuOrderWithoutRepeatsOrTheWordsThemselves) {
  const auto dictionaries = ViewOfLines(Cp1251Lines({"|здание|строение|", "|дом|жилище|здание|", "|стол|"}));
  const auto suggestions = ViewOfLines(Cp1251Lines({"|здание|постройка|", "|дом|хата|", "|дом|жилище|"}));
  // The line section holds the used line's words other than the original and the shown one. The
  // dictionaries add строение from the first line and жилище from the second. The suggestions add
  // постройка and хата, while жилище is dropped as already offered.
  const CandidateSections changed =
      ListCandidates(W("Здание"), W("Дом"), W("|дом|здание|сооружение|"), *dictionaries, *suggestions);
  EXPECT_EQ(Utf8(changed.line), (std::vector<std::string>{"сооружение"}));
  EXPECT_EQ(Utf8(changed.dictionaries), (std::vector<std::string>{"строение", "жилище"}));
  EXPECT_EQ(Utf8(changed.suggestions), (std::vector<std::string>{"постройка", "хата"}));

  // With no change, only the original дом is looked up, so its line gives жилище and здание; the
  // suggestions give only хата.
  const CandidateSections unchanged = ListCandidates(W("дом"), "", "", *dictionaries, *suggestions);
  EXPECT_TRUE(unchanged.line.empty());
  EXPECT_EQ(Utf8(unchanged.dictionaries), (std::vector<std::string>{"жилище", "здание"}));
  EXPECT_EQ(Utf8(unchanged.suggestions), (std::vector<std::string>{"хата"}));

  // стол is alone in its line and окно is in none, so neither gets anything to offer.
  EXPECT_TRUE(ListCandidates(W("стол"), "", "", *dictionaries, *suggestions).Empty());
  EXPECT_TRUE(ListCandidates(W("окно"), "", "", *dictionaries, *suggestions).Empty());
}

TEST(ListCandidates, WordsDifferingOnlyInCaseAreOneWord) {
  const auto dictionaries = ViewOfLines(Cp1251Lines({"|дом|Жилище|", "|дом|ЗДАНИЕ|жилище|"}));
  const auto suggestions = ViewOfLines(Cp1251Lines({"|дом|Здание|Дом|хата|"}));
  // Жилище and жилище count as one word and the first spelling is kept. ЗДАНИЕ, Здание and Дом
  // match the shown or original word, so they are left out.
  const CandidateSections sections = ListCandidates(W("здание"), W("дом"), "", *dictionaries, *suggestions);
  EXPECT_EQ(Utf8(sections.dictionaries), (std::vector<std::string>{"Жилище"}));
  EXPECT_EQ(Utf8(sections.suggestions), (std::vector<std::string>{"хата"}));
}

TEST(ListCandidates, AWordInVeryManyLinesGivesAShortList) {
  std::vector<std::string> lines;
  for (int n = 0; n < 200; ++n) lines.push_back("|a|w" + std::to_string(n) + "|v" + std::to_string(n) + "|");
  const auto view = ViewOfLines(lines);
  // Two hundred lines hold "a"; the section stops at the cap and begins with the first line's
  // other word.
  const CandidateSections sections = ListCandidates("a", "", "", *view, *ViewOfLines({}));
  EXPECT_EQ(sections.dictionaries.size(), kMaxCandidatesPerSection);
  EXPECT_EQ(sections.dictionaries.front(), "w0");
}

}  // namespace
}  // namespace slovomol

namespace slovomol {
namespace {

// The shipped suggestions decode like the dictionaries, and a rewrite with
// every option on leaves a word alone that only they hold.
TEST(BuiltinSuggestions, DecodeAndStayOutOfRewrites) {
  BuiltinDictionaries lists;
  LoadBuiltinDictionaries(lists);
  ASSERT_GT(lists.suggestions.Count(), 1000);
  const auto dictionaries = ViewOfLines(lists.synadj.Lines());
  const auto verbs = ViewOfLines(lists.syngverbs.Lines());
  std::string only_suggested;
  for (const std::string& line : lists.suggestions.Lines()) {
    // The word is the text before the first bar of a suggestion line.
    const std::string word = SplitByChar(line, '|')[0];
    // Keeps the first suggested word that neither the adjective nor the verb dictionary holds.
    if (!dictionaries->FirstLineHolding(word) && !verbs->FirstLineHolding(word)) {
      only_suggested = word;
      break;
    }
  }
  ASSERT_FALSE(only_suggested.empty());
  test::TempFolder folder;
  WorkingDictionary dictionary(lists.synadj, lists.syngverbs, folder.Path());
  FixedOptions options(RewriteOptions{kManyVariants, false, true, true, true});
  const StringList intensifiers = BuildIntensifierList();
  RandomGenerator random(7);
  Rewriter rewriter{options, dictionary, lists.adjectives, intensifiers, random, CountingSeedClock(7), {}};
  const TokenItems items = SynonymizeText("x " + only_suggested, kDelimiters, rewriter);
  // Even with every synonym source on, a word held only by the suggestions is left untouched.
  EXPECT_EQ(JoinMarkedItems(items), "x " + only_suggested);
  const auto suggestions = ViewOfLines(lists.suggestions.Lines());
  // The same word must still get offers from the suggestions section.
  EXPECT_FALSE(ListCandidates(only_suggested, "", "", *dictionaries, *suggestions).suggestions.empty());
}

}  // namespace
}  // namespace slovomol
