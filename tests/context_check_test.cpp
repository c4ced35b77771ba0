// The context check of the built-in lines: one case per neighbour rule and per
// kind of exception, and the user and huge dictionaries left untouched by it.
#include <gtest/gtest.h>

#include <set>

#include "context_check.h"
#include "cp1251.h"
#include "rewriter_fixture.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

ContextCheck CheckOf(std::initializer_list<const char*> lines) {
  StringList list;
  for (const char* line : lines) list.Add(W(line));
  return ContextCheck(list);
}

// As the rewriter asks: whether the token may be replaced there, then whether by replacement.
bool Allows(const ContextCheck& check, std::string_view text, std::string_view token, std::string_view lower_token,
            std::string_view replacement, int mode = kFewVariants) {
  ContextCheck::Sentence sentence;
  return check.AllowsToken(text, token, lower_token, sentence) && check.AllowsReplacement(sentence, replacement, mode);
}

// Whether the word at the first occurrence of token in text may become replacement.
bool Allows(const ContextCheck& check, const char* text, const char* token, const char* replacement,
            int mode = kFewVariants) {
  const std::string source = W(text);
  const std::string word = W(token);
  const std::size_t at = source.find(word);
  EXPECT_NE(at, std::string::npos) << token;
  return Allows(check, source, std::string_view(source).substr(at, word.size()), LowerCase(word), W(replacement),
                mode);
}

TEST(ContextCheck, EachRuleBlocksOnlyItsOwnContext) {
  const ContextCheck check = CheckOf({
      "*\tsame-stem", "*\tcapital", "*\tcapital-before", "*\tcapital-after",
      "слишком\tprev\tне", "похожий\tnext\tна", "вновь\tnext-class\tparticiple",
      "гораздо\tonly-before\tcomparative", "затем\tnever\tдалее", "ошибочное\tbogus\tline", "строка без табуляций",
  });
  struct Case {
    const char* text;
    const char* token;
    const char* replacement;
    bool allowed;
  };
  const Case cases[] = {
      {"снова и снова пришёл", "снова", "вновь", false},          // same stem in the sentence
      {"Снова пришёл. И снова ушёл", "Снова", "Вновь", true},     // ... but in another sentence
      {"пришёл и снова пришел", "пришёл", "явился", false},        // ё read as е
      {"большие окна и большое окно", "большие", "крупные", false},
      {"выберите Выключать в меню", "Выключать", "Отключать", false},  // capital mid-sentence
      {"Выключать можно всегда", "Выключать", "Отключать", true},     // sentence start
      {"Ответ: «Большой» дом", "Большой", "Огромный", true},
      {"меню Файл открыто сразу", "открыто", "раскрыто", false},   // capital before
      {"Файл открыто сразу", "открыто", "раскрыто", true},
      {"нажмите большой Старт", "большой", "огромный", false},     // capital after
      {"это не слишком сложно", "слишком", "чересчур", false},     // word before
      {"это не, слишком сложно", "слишком", "чересчур", true},
      {"это слишком сложно", "слишком", "чересчур", true},
      {"он похожий на отца", "похожий", "схожий", false},          // word after
      {"Похожий на отца", "Похожий", "Схожий", false},
      {"похожий, на отца", "похожий", "схожий", true},
      {"снова созданный файл", "снова", "вновь", false},           // the replacement's own exception
      {"снова открыл файл", "снова", "вновь", true},
      {"гораздо больше места", "гораздо", "значительно", true},    // only before a comparative
      {"гораздо сложнее", "гораздо", "значительно", true},
      {"гораздо места", "гораздо", "значительно", false},
      {"это гораздо", "гораздо", "значительно", true},
      {"затем нажмите", "затем", "далее", false},                  // a word it never becomes
      {"затем нажмите", "затем", "потом", true},
      {"далее нажмите", "далее", "затем", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Allows(check, c.text, c.token, c.replacement), c.allowed) << c.text;
}

// A title in «…» that the text refers to keeps its words; a quotation that
// starts in lower case or runs longer does not count as one.
TEST(ContextCheck, QuotedTitlesKeepTheirWords) {
  const ContextCheck check = CheckOf({"*\tquoted-title"});
  struct Case {
    const char* text;
    const char* token;
    const char* replacement;
    bool allowed;
  };
  const Case cases[] = {
      {"откройте «Общие параметры программы» сразу", "программы", "приложения", false},
      {"откройте «Общие параметры программы» сразу", "сразу", "тотчас", true},      // after the title
      {"он сказал «надо идти домой» и ушёл", "домой", "восвояси", true},          // lower case
      {"«Мы пойдём туда, где никто нас не найдёт и не догонит» сказал", "туда", "туда", true},  // seven words and more
      {"раздел «Общие» и «другие параметры» ниже", "параметры", "настройки", true},  // its own quote is lower case
      {"кнопка «Открыть» находится слева", "находится", "расположена", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Allows(check, c.text, c.token, c.replacement), c.allowed) << c.text;
}

// "many": a pair that readers accept less often is drawn by "Много вариантов"
// (and by the longest-first order of no selected mode), never by the precise
// mode; the form's other exceptions and the neighbour rules hold in every mode.
TEST(ContextCheck, ManyWordsOnlyOutsideThePreciseMode) {
  const ContextCheck check = CheckOf({
      "*\tsame-stem", "быстро\tmany\tшустро", "быстро\tnever\tживо", "быстро\tprev\tне",
  });
  struct Case {
    const char* text;
    const char* replacement;
    int mode;
    bool allowed;
  };
  const Case cases[] = {
      {"он быстро ушёл", "шустро", kFewVariants, false},
      {"он быстро ушёл", "шустро", kManyVariants, true},
      {"он быстро ушёл", "шустро", kNoModeSelected, true},
      {"он быстро ушёл", "скоро", kFewVariants, true},       // a word without the exception
      {"он быстро ушёл", "живо", kManyVariants, false},      // never stays never
      {"он не быстро ушёл", "шустро", kManyVariants, false}, // the form's word before
      {"быстро, очень быстро", "шустро", kManyVariants, false},  // the same stem
      {"шустро ушёл", "быстро", kFewVariants, true},         // one way: the other form is not bound
      {"не шустро ушёл", "быстро", kManyVariants, false},    // the replacement's own word before
  };
  for (const Case& c : cases) {
    const char* token = std::string_view(c.text).find("шустро") != std::string_view::npos ? "шустро" : "быстро";
    EXPECT_EQ(Allows(check, c.text, token, c.replacement, c.mode), c.allowed) << c.text << " " << c.mode;
  }
}

TEST(ContextCheck, NoRulesAllowEverything) {
  const ContextCheck check;
  EXPECT_TRUE(check.Empty());
  EXPECT_TRUE(Allows(check, "снова и снова", "снова", "вновь"));
  const std::string text = W("дом");
  EXPECT_TRUE(Allows(CheckOf({"*\tcapital"}), text, "Дом", "дом", "здание"));  // a token outside the text
}

class ContextCheckInRewrites : public test::RewriterFixture {
 protected:
  std::string MarkedWithCheck(std::string_view text) {
    FixedOptions source(Options());
    Rewriter rewriter{source, dictionary, adjectives, intensifiers, random, CountingSeedClock(seed++), pump, &check};
    return U(JoinMarkedItems(SynonymizeText(W(text), kDelimiters, rewriter)));
  }

  std::set<std::string> Outcomes(std::string_view text, int runs) {
    std::set<std::string> seen;
    for (int i = 0; i < runs; ++i) seen.insert(MarkedWithCheck(text));
    return seen;
  }

  ContextCheck check = CheckOf({"*\tcapital", "дом\tprev\tэтот"});
};

// A line may hold words that replace its first word but not one another: the
// draw is among the words the check lets through, so the first word gets them
// all and the others only what they may become.
TEST_F(ContextCheckInRewrites, TheDrawIsAmongTheAllowedWordsOfALine) {
  check = CheckOf({"потом\tnever\tдалее", "далее\tnever\tпотом", "далее\tnever\tзатем",
                   "здание\tprev\tвысокое"});
  Fill(synadj, {"|затем|потом|далее|", "|дом|здание|строение|"});
  using Set = std::set<std::string>;
  EXPECT_EQ(Outcomes("затем шли", 60), (Set{"|потом| шли", "|далее| шли"}));
  EXPECT_EQ(Outcomes("потом шли", 20), (Set{"|затем| шли"}));
  EXPECT_EQ(Outcomes("далее шли", 10), (Set{"далее шли"}));  // nothing it may become: kept
  EXPECT_EQ(Outcomes("высокое дом", 20), (Set{"высокое |строение|"}));  // the replacement's own exception
}

// The rewriter passes its mode to the check: a merged line's "many" words go
// only to "Много вариантов"; a word whose only line is such a line stays in
// "Мало вариантов"; one seed gives one outcome in either mode.
TEST_F(ContextCheckInRewrites, ManyWordsAreDrawnOnlyInManyVariants) {
  check = CheckOf({"быстро\tmany\tшустро", "быстро\tmany\tживо", "шустро\tmany\tбыстро",
                   "шустро\tnever\tживо", "живо\tmany\tбыстро", "живо\tnever\tшустро"});
  Fill(synadj, {"|быстро|скоро|", "|быстро|скоро|шустро|живо|"});
  using Set = std::set<std::string>;
  struct Case {
    int mode;
    const char* text;
    Set outcomes;
  };
  const Case cases[] = {
      {kFewVariants, "быстро шли", Set{"|скоро| шли"}},
      {kManyVariants, "быстро шли", Set{"|скоро| шли", "|шустро| шли", "|живо| шли"}},
      {kFewVariants, "шустро шли", Set{"|скоро| шли"}},  // its only line is the merged one
      {kManyVariants, "шустро шли", Set{"|быстро| шли", "|скоро| шли"}},
      {kFewVariants, "живо шли", Set{"|скоро| шли"}},
  };
  for (const Case& c : cases) {
    Options().mode = c.mode;
    EXPECT_EQ(Outcomes(c.text, 80), c.outcomes) << c.text << " " << c.mode;
  }
  for (int mode : {kFewVariants, kManyVariants}) {
    Options().mode = mode;
    const std::string text = "быстро шли, быстро ушли и быстро пришли, быстро";
    random.Seed(7);
    seed = 7;
    const std::string first = MarkedWithCheck(text);
    random.Seed(7);
    seed = 7;
    EXPECT_EQ(MarkedWithCheck(text), first);
  }
}

TEST_F(ContextCheckInRewrites, OnlyBuiltinLinesAreChecked) {
  Fill(synadj, {"|дом|здание|"});
  EXPECT_EQ(MarkedWithCheck("видим Дом"), "видим Дом");
  EXPECT_EQ(MarkedWithCheck("этот дом"), "этот дом");
  EXPECT_EQ(MarkedWithCheck("видим дом"), "видим |здание|");

  folder.Write(kUserDictionaryFile, W("|дом|хата|\n"));
  Options().synuser = true;
  EXPECT_EQ(MarkedWithCheck("видим Дом"), "видим |Хата|");
  EXPECT_EQ(MarkedWithCheck("этот дом"), "этот |хата|");

  folder.Write(kHugeDictionaryFile, W("|дом|кров|\n"));
  Options().mode = kHugeDictionary;
  ASSERT_TRUE(dictionary.ChangeMode(kHugeDictionary));
  EXPECT_EQ(MarkedWithCheck("видим Дом"), "видим |Кров|");
  EXPECT_EQ(MarkedWithCheck("этот дом"), "этот |кров|");
}

}  // namespace
}  // namespace slovomol
