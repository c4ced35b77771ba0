// SynonymizeText: tokens, synonyms, intensifiers, capitals, commas and marks.
#include <map>
#include <stdexcept>

#include "result_assembly.h"
#include "rewriter_fixture.h"
#include "token_stream.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

class RewriterTest : public test::RewriterFixture {};

TEST_F(RewriterTest, TokenItemsEndInTheirTerminator) {
  Fill(synadj, {"|дом|здание|"});
  struct Case {
    std::string text;
    exparr items;
  };
  const Case cases[] = {
      {"", {std::string(1, kEndMark)}},
      {"слово", {W("слово") + kEndMark, std::string(1, kEndMark)}},
      {"дом.", {W("|здание|."), std::string(1, kEndMark)}},
      {"а, б", {W("а,"), " ", W("б") + kEndMark, std::string(1, kEndMark)}},
      {"дом! дом?", {W("дом! "), W("дом?") + kEndMark, std::string(1, kEndMark)}},
      {"(\"x\")", {"(", "\"", "x\"", ")", std::string(1, kEndMark)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rewrite(c.text).Texts(), c.items) << c.text;
}

TEST_F(RewriterTest, OnlyTheFirstLineHoldingTheWordIsDrawnFrom) {
  Fill(synadj, {"|a|b|", "|a|c|", "|x|x|", "|x|y|"});
  for (int run = 0; run < 20; ++run) {
    EXPECT_EQ(Marked("a"), "|b|");
    // A line whose only candidate is the token itself leaves it unchanged.
    EXPECT_EQ(Marked("x"), "x");
  }
}

TEST_F(RewriterTest, EveryOtherCandidateIsEquallyLikely) {
  Fill(synadj, {"|a|b|c|"});
  std::map<std::string, int> seen;
  for (int run = 0; run < 2000; ++run) ++seen[Marked("a")];
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen["|b|"], 1000, 120);
  EXPECT_NEAR(seen["|c|"], 1000, 120);
}

TEST_F(RewriterTest, CapitalsFollowTheSourceToken) {
  Fill(synadj, {"|дом|здание|", "|1a|bb|", "|кот|кОшАк|"});
  struct Case {
    const char* text;
    const char* marked;
  };
  const Case cases[] = {
      {"Дом", "|Здание|"},  {"ДОМ", "|Здание|"}, {"дом", "|здание|"},
      {"1a", "|Bb|"},       {"Кот", "|КОшАк|"},  {"ДоМик", "ДоМик"},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.text), c.marked) << c.text;
}

TEST_F(RewriterTest, ChangeOfCaseAloneIsNoChange) {
  Fill(synadj, {"|дом|ДОМ|"});
  EXPECT_EQ(Marked("Дом дом"), "ДОМ ДОМ");
}

TEST_F(RewriterTest, IntensifierRules) {
  Fill(synadj, {"|большой|огромный|"});
  Fill(adjectives, {"красивый", "огромный", "очень"});
  Fill(intensifiers, {"весьма", "очень"});
  Options().adjcheck = true;
  struct Case {
    const char* text;
    const char* marked;
  };
  const Case cases[] = {
      {"красивый", "красивый"},                      // never before the first token
      {"дом красивый", "дом |весьма красивый|"},
      {"очень красивый", "очень красивый"},          // previous item is an intensifier
      {"Очень красивый", "Очень красивый"},
      {"очень, красивый", "очень, |весьма красивый|"},  // previous item is the lone space
      {"дом большой", "дом |весьма огромный|"},     // the replacement is the adjective
      {"дом очень", "дом очень"},                    // an intensifier itself gets none
  };
  for (const Case& c : cases) {
    random.Seed(0);
    seed = 0;
    const std::string marked = Marked(c.text);
    EXPECT_TRUE(marked == c.marked || marked == ReplaceEvery(c.marked, "весьма", "очень"))
        << c.text << " -> " << marked;
  }
  Options().adjcheck = false;
  EXPECT_EQ(Marked("дом красивый"), "дом красивый");
}

// Entries that neither grade the word nor repeat the one before it: only the
// intensifier already in the text keeps the second one out.
TEST_F(RewriterTest, NoIntensifierRightAfterOneTheTextHas) {
  Fill(adjectives, {"красивый"});
  Fill(intensifiers, {"удивительно", "поразительно"});
  Options().adjcheck = true;
  for (const char* text : {"дом удивительно красивый", "дом поразительно красивый", "дом Поразительно красивый"}) {
    for (int run = 0; run < 8; ++run) EXPECT_EQ(Marked(text), text) << "run " << run;
  }
}

TEST_F(RewriterTest, IntensifiersFitTheWordsAroundThem) {
  Fill(synadj, {"|затем|наименее|", "|реально|потом|"});
  Fill(adjectives, {"красивый", "удобном", "удобен", "важном"});
  Options().adjcheck = true;
  struct Case {
    const char* entry;
    const char* text;
    const char* marked;
  };
  const Case cases[] = {
      {"очень", "наиболее красивый", "наиболее красивый"},       // already graded
      {"очень", "Самые красивый", "Самые красивый"},
      {"очень", "такой  красивый", "такой  красивый"},           // blanks only between
      {"очень", "затем красивый", "|наименее| красивый"},         // the word as rewritten counts
      {"удивительно", "со красивый", "со красивый"},              // preposition bound to the next sound
      {"именно", "о важном", "о важном"},
      {"весьма", "о важном", "о |весьма важном|"},
      {",на самом деле,", "на удобен", "на удобен"},              // no doubled word
      {",на самом деле,", "в удобен", "в, |на самом деле, удобен|"},
      {",на самом деле,", "в удобном", "в удобном"},              // inside a noun phrase
      {"очень", "довольно, красивый", "довольно, |очень красивый|"},  // set off by a comma
      {"очень", "дом красивый", "дом |очень красивый|"},
      {"весьма", "жизненно красивый", "жизненно красивый"},
      {"очень", "ещё больше красивый", "ещё больше красивый"},
      {"очень", "красивый говоря", "красивый говоря"},              // one phrase with the next word
      {"очень", "дом красивый ли?", "дом красивый ли?"},
      {"очень", "дом красивый, говоря", "дом |очень красивый|, говоря"},
      {"очень", "сколь угодно красивый", "сколь угодно красивый"},
      {"очень", "реально красивый", "|потом| красивый"},  // graded in the source
  };
  for (const Case& c : cases) {
    Fill(intensifiers, {c.entry});
    EXPECT_EQ(Marked(c.text), c.marked) << c.entry << " + " << c.text;
  }
}

TEST_F(RewriterTest, ParentheticalIntensifiersAreSetOffByCommas) {
  Fill(adjectives, {"красив"});
  Fill(intensifiers, {",по-моему,"});
  Options().adjcheck = true;
  struct Case {
    const char* text;
    const char* marked;
  };
  const Case cases[] = {
      {"Дом. Красив", "Дом. |По-моему, красив|"},
      {"дом красив", "дом, |по-моему, красив|"},
      {"дом красив.", "дом, |по-моему, красив|."},
      {"дом, красив", "дом, |по-моему, красив|"},  // no doubled comma
      {"дом ,красив", "дом ,|по-моему, красив|"},
      {"шар - красив", "шар - |по-моему, красив|"},
      {"дом. красив", "дом. |по-моему, красив|"},  // already set off
      {"дом  красив", "дом,  |по-моему, красив|"},  // right after the word
      {"дом\r\n\r\nкрасив", "дом,\r\n\r\n|по-моему, красив|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.text), c.marked) << c.text;
}

// The draw is uniform among the entries that fit, so a position where some
// entry fits always gets one, and the same seed gives the same entry.
TEST_F(RewriterTest, IntensifiersAreDrawnAmongTheEntriesThatFit) {
  Fill(adjectives, {"красивый", "красив", "важен"});
  Options().adjcheck = true;
  struct Case {
    const char* text;
    bool parentheticals;  // whether parenthetical entries are among those drawn
  };
  const Case cases[] = {
      {"дом красивый", false},  // attributive
      {"дом красив", true},     // predicative
  };
  for (const Case& c : cases) {
    std::map<std::string, int> drawn;
    for (int run = 0; run < 400; ++run) {
      const std::string marked = Marked(c.text);
      const std::size_t open = marked.find('|');
      ASSERT_NE(open, std::string::npos) << c.text << " -> " << marked;
      ++drawn[marked.substr(open + 1, marked.rfind(' ') - open - 1)];
    }
    int parenthetical = 0;
    for (const auto& [entry, times] : drawn) parenthetical += entry.find(',') != std::string::npos ? times : 0;
    EXPECT_EQ(parenthetical > 0, c.parentheticals) << c.text;
    EXPECT_EQ(drawn.size(), c.parentheticals ? 21u : 15u) << c.text;
  }
  Fill(intensifiers, {"именно", "весьма"});  // "именно" can't follow "о"
  for (int run = 0; run < 20; ++run) EXPECT_EQ(Marked("о важен"), "о |весьма важен|");
  const std::uint64_t start = seed;
  const std::string first = Marked("дом красив, он красивый, но важен");
  seed = start;
  EXPECT_EQ(Marked("дом красив, он красивый, но важен"), first);
}

TEST_F(RewriterTest, ParentheticalReplacementOfTheFirstTokenOnlyLosesItsComma) {
  Fill(synadj, {"|дом|,хата|"});
  EXPECT_EQ(Marked("дом стоит"), "|хата| стоит");
}

TEST_F(RewriterTest, TokensHoldingAPipeAreNeverChanged) {
  Fill(synadj, {"|a|b|", "|x|y|"});
  Fill(adjectives, {"a|b", "|a|"});
  Options().adjcheck = true;
  for (const char* text : {"|a|", "a|b", "|", "||||||", "x|"}) {
    const TokenItems items = Rewrite(text);
    EXPECT_FALSE(items.Changed()[0]) << text;
    EXPECT_EQ(U(JoinUnmarkedItems(items)), text);
  }
  const TokenItems items = Rewrite("|||||| a");
  EXPECT_EQ(items.Changed(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(U(AssembleResult(items).text), "|||||| b");
}

TEST_F(RewriterTest, ReseedsOncePerNonEmptyTokenAndPumpsEveryFiftyItems) {
  int clock_reads = 0;
  int pumps = 0;
  FixedOptions options(RewriteOptions{});
  Rewriter rewriter{options, dictionary, adjectives, intensifiers, random,
                    [&] { return static_cast<std::uint64_t>(++clock_reads); }, [&] { ++pumps; }};
  // 48 lone spaces, the word and the end mark: exactly 50 items.
  EXPECT_EQ(SynonymizeText(std::string(48, ' ') + "a", kDelimiters, rewriter).size(), 50u);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(clock_reads, 1);
  EXPECT_EQ(SynonymizeText(std::string(48, ' ') + "a b", kDelimiters, rewriter).size(), 51u);
  EXPECT_EQ(pumps, 2);
  EXPECT_EQ(clock_reads, 3);
}

// Every text is cut once, token by token, to its end: a stream that stopped
// advancing fails at the bound instead of hanging the suite.
TEST(TokenStream, WalksEveryTextToItsEndOnce) {
  std::string long_text;
  for (int i = 0; i < 500; ++i) long_text += i % 7 ? "word, " : "(x)  ";
  const std::string texts[] = {"", "a", " ", "a b.", "end.", std::string(200, ' '), long_text};
  const DictionaryView no_lines;
  for (const std::string& text : texts) {
    TokenStream tokens(text, kDelimiters, no_lines);
    std::string joined;
    for (std::size_t steps = 1;; ++steps) {
      ASSERT_LE(steps, text.size() + 1) << "the stream does not advance in '" << text.substr(0, 20) << "'";
      const Token& token = tokens.Next();
      joined += token.text;
      if (token.cut > token.text.size()) joined += token.terminator;
      if (token.cut == 0) break;
    }
    EXPECT_EQ(joined, text);
  }
}

// A rewrite of many token batches ends after its own tokens: the pump would
// be called past the bound, and fail at once, by a rewriter going round.
TEST_F(RewriterTest, ALongTextEndsAfterItsOwnTokens) {
  Fill(synadj, {"|дом|здание|"});
  std::string text;
  std::string expected;
  for (int i = 0; i < 400; ++i) {
    text += i % 3 ? "дом, " : "(a)  ";
    expected += i % 3 ? "здание, " : "(a)  ";
  }
  const std::size_t most_pumps = (W(text).size() + 1) / 50;
  std::size_t pumps = 0;
  pump = [&] {
    if (++pumps > most_pumps) throw std::runtime_error("the rewrite does not advance");
  };
  EXPECT_EQ(U(JoinUnmarkedItems(Rewrite(text))), expected);
}

TEST_F(RewriterTest, OptionsAreReadAfreshAtEveryToken) {
  Fill(synadj, {"|a|b|"});
  class Switching : public OptionSource {
   public:
    RewriteOptions Current() const override { return options; }
    RewriteOptions options;
  } switching;
  pump = [&] { switching.options.synadj = switching.options.synuser = false; };
  std::string text;
  for (int word = 0; word < 30; ++word) text += "a  ";
  // Two items a word, so the pump runs after the 25th word.
  std::string expected;
  for (int word = 0; word < 30; ++word) expected += word < 25 ? "|b|  " : "a  ";
  EXPECT_EQ(U(JoinMarkedItems(RewriteWith(switching, text))), expected);
}

}  // namespace
}  // namespace slovomol
