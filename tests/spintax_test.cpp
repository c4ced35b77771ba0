// Spintax templates: what they hold, and that every expansion is a text a
// rewrite could write.
#include <set>

#include "rewriter_fixture.h"
#include "spintax.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

class SpintaxTest : public test::RewriterFixture {
 protected:
  // Builds a fresh Rewriter from the given options on every call, so each template is made from
  // the fixture's current lists and a seed clock started at 1.
  std::string Template(std::string_view utf8_text, RewriteOptions options = {}) {
    FixedOptions source(options);
    Rewriter rewriter{source, dictionary, adjectives, intensifiers, random, CountingSeedClock(1), pump};
    return U(SpintaxOf(W(utf8_text), kDelimiters, rewriter));
  }

  // Every text a template stands for.
  static std::set<std::string> Expansions(std::string_view spin) {
    // Starts from one empty text so that the first piece has something to be appended to; an empty
    // template therefore yields the single text "".
    std::set<std::string> texts{""};
    while (!spin.empty()) {
      const std::size_t open = spin.find('{');
      std::set<std::string> next;
      // Text before the next brace, or the whole rest when there is none, is appended unchanged to
      // every text gathered so far.
      if (open != 0) {
        const std::string plain(spin.substr(0, open));
        for (const std::string& text : texts) next.insert(text + plain);
        spin.remove_prefix(open == std::string_view::npos ? spin.size() : open);
      } else {
        // Assumes each "{" has a later "}"; the choices are the characters strictly between them.
        const std::size_t close = spin.find('}');
        std::string_view choices = spin.substr(1, close - 1);
        // Each bar-separated choice is appended to every text so far. For "{A|B} и {a|b}." the
        // count goes 1, 2, 2, 4, giving "A и a.", "A и b.", "B и a." and "B и b."; equal results
        // merge in the set.
        for (std::size_t bar; !choices.empty(); choices.remove_prefix(bar == std::string_view::npos ? choices.size() : bar + 1)) {
          bar = choices.find('|');
          for (const std::string& text : texts) next.insert(text + std::string(choices.substr(0, bar)));
        }
        spin.remove_prefix(close + 1);
      }
      // Each pass replaces the texts, so the count is the product of the choice counts of all
      // groups.
      texts = std::move(next);
    }
    return texts;
  }
};

TEST_F(SpintaxTest, WordsWithSeveralSynonymsBecomeChoicesInTheirCase) {
  // "дом" stands in a line with two other words, so it becomes a group of two, in the word's case;
  // "кот" has one other word, so it is replaced outright with no braces.
  Fill(synadj, {"|дом|здание|строение|", "|кот|кошак|"});
  struct Case {
    const char* text;
    const char* spin;
  };
  const Case cases[] = {
      {"Дом и дом.", "{Здание|Строение} и {здание|строение}."},
      {"кот спит", "кошак спит"},
      {"никто", "никто"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Template(c.text), c.spin) << c.text;
  // With both synonym sources off, no word has an alternative and the text comes back as it was.
  EXPECT_EQ(Template("Дом и кот", RewriteOptions{.synadj = false, .synuser = false}), "Дом и кот");
}

TEST_F(SpintaxTest, EveryExpansionIsARewriteAndEveryRewriteAnExpansion) {
  Fill(synadj, {"|дом|здание|строение|", "|большой|крупный|огромный|", "|кот|кошак|"});
  const std::string text = "Большой дом, кот (и дом).";
  const std::set<std::string> expansions = Expansions(Template(text));
  // Большой has two alternatives, each дом has two and кот has one, so 2 × 2 × 1 × 2 = 8 texts.
  EXPECT_EQ(expansions.size(), 8u);
  std::set<std::string> rewrites;
  const FixedOptions options{RewriteOptions{}};
  // Four hundred differently seeded rewrites must between them hit every expansion and nothing
  // outside them.
  for (std::uint64_t run = 0; run < 400; ++run) {
    random = RandomGenerator(run);
    Rewriter rewriter{options, dictionary, adjectives, intensifiers, random, CountingSeedClock(run * 1000003), pump};
    rewrites.insert(U(JoinUnmarkedItems(SynonymizeText(W(text), kDelimiters, rewriter))));
  }
  EXPECT_EQ(rewrites, expansions);
}

TEST_F(SpintaxTest, KeptWordsAreNoChoice) {
  Fill(synadj, {"|дом|здание|строение|"});
  FixedOptions source(RewriteOptions{});
  Rewriter rewriter{source, dictionary, adjectives, intensifiers, random, CountingSeedClock(1), pump};
  // With quoted words kept, the дом inside «» stays plain while the bare one still becomes a
  // group.
  rewriter.keep_quoted = true;
  EXPECT_EQ(U(SpintaxOf(W("дом «дом»"), kDelimiters, rewriter)), "{здание|строение} «дом»");
}

}  // namespace
}  // namespace slovomol
