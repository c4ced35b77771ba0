// Protected words and quotations: forms that match, spans found, and
// rewrites that leave them alone.
#include "protected_words.h"
#include "rewriter_fixture.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

TEST(WordStem, FormsOfOneWordShareItAndOtherWordsDoNot) {
  // Each row holds forms of one word, including the spelling with ё and with е.
  const std::vector<std::vector<const char*>> same = {
      {"словомол", "словомола", "словомолом", "словомоле", "словомолу"},
      {"москва", "москвы", "москве", "москвой", "москву"},
      {"история", "истории", "историей", "историю"},
      {"зелёный", "зеленый", "зелёного", "зелёной", "зелёными", "зелёная"},
  };
  for (const auto& forms : same) {
    for (const char* form : forms) EXPECT_EQ(U(WordStem(W(form))), U(WordStem(W(forms.front())))) << form;
  }
  // Words that differ only in a root vowel must get different stems, so stemming must not cut into
  // the root.
  EXPECT_NE(WordStem(W("кот")), WordStem(W("кит")));
  EXPECT_NE(WordStem(W("дом")), WordStem(W("дым")));
}

// Turns spans back into text. Spans are half-open [begin, end) byte offsets into the text as Find
// or QuotedSpans received it, so they are cut from that form before being converted back for
// comparison.
std::vector<std::string> SpanTexts(std::string_view utf8_text, const KeptSpans& spans) {
  const std::string text = W(utf8_text);
  std::vector<std::string> texts;
  for (const auto& [begin, end] : spans.Spans()) texts.push_back(U(text.substr(begin, end - begin)));
  return texts;
}

TEST(ProtectedWords, FindsListedWordsAndPhrasesInAnyCaseAndForm) {
  StringList list;
  // The empty entry adds nothing, and the double space in "красный  мак" still matches a single
  // space in the text.
  for (const char* line : {"Словомол", "интернет-магазин", "", "красный  мак"}) list.Add(W(line));
  const ProtectedWords words(list);
  struct Case {
    const char* text;
    std::vector<std::string> kept;
  };
  // A hyphen and a space match each other, so "интернет-магазин" finds "интернет магазинах". A
  // phrase is kept only when each of its words matches in order, so "красный цветок" is left out.
  // "словом, мол" shows that two words whose letters spell a listed word don't match it.
  const Case cases[] = {
      {"Скачайте СЛОВОМОЛ и словомолом", {"СЛОВОМОЛ", "словомолом"}},
      {"в интернет-магазине и в интернет магазинах", {"интернет-магазине", "интернет магазинах"}},
      {"красных маков, красный цветок", {"красных маков"}},
      {"словом, мол", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SpanTexts(c.text, words.Find(W(c.text), false)), c.kept) << c.text;
}

TEST(ProtectedWords, QuotedSpansRunToTheirClosingMarkOrTheParagraphsEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> kept;
  };
  // Guillemets nest: in "«книга «в книге» тут»" the first » closes the inner pair, so the span
  // runs on to the second ». A quote that is never closed stops at CRLF or at the end of the text.
  const Case cases[] = {
      {"меню «Файл» и \"Правка\"", {"«Файл»", "\"Правка\""}},
      {"«книга «в книге» тут» конец", {"«книга «в книге» тут»"}},
      {"“Один” и „два“", {"“Один”", "„два“"}},
      {"«без конца\r\nновый абзац", {"«без конца"}},
      {"\"висит", {"\"висит"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SpanTexts(c.text, QuotedSpans(W(c.text))), c.kept) << c.text;
}

TEST(KeptSpans, CoversAnyOverlap) {
  KeptSpans spans;
  // [2,4) and [3,6) overlap and merge into [2,6), which leaves two spans.
  spans.Add(2, 4);
  spans.Add(3, 6);
  spans.Add(10, 12);
  EXPECT_EQ(spans.Spans().size(), 2u);
  // Covers asks whether a range overlaps any span, with ends excluded. [0,2) stops where [2,6)
  // starts, [6,10) lies in the gap, and [12,20) starts where [10,12) ends, so none of these
  // overlaps.
  EXPECT_FALSE(spans.Covers(0, 2));
  EXPECT_TRUE(spans.Covers(0, 3));
  EXPECT_TRUE(spans.Covers(5, 8));
  EXPECT_FALSE(spans.Covers(6, 10));
  EXPECT_TRUE(spans.Covers(11, 11 + 1));
  EXPECT_FALSE(spans.Covers(12, 20));
}

class ProtectedRewriteTest : public test::RewriterFixture {
 protected:
  // Builds a new Rewriter for each call. The generator and the seed clock both come from run, so
  // two calls with the same run differ only in what they protect.
  TokenItems RewriteKeeping(std::string_view utf8_text, const ProtectedWords* words, bool quoted, std::uint64_t run) {
    FixedOptions source(RewriteOptions{});
    random = RandomGenerator(run);
    Rewriter rewriter{source, dictionary, adjectives, intensifiers, random, CountingSeedClock(run), pump};
    rewriter.protected_words = words;
    rewriter.keep_quoted = quoted;
    return SynonymizeText(W(utf8_text), kDelimiters, rewriter);
  }
};

// Twenty listed words and phrases in several forms, each of which a line
// would otherwise replace, stay in 1,000 variants; the words around them
// are drawn as they would be without the list.
TEST_F(ProtectedRewriteTest, ListedWordsStayInEveryVariant) {
  // Each form has a line whose only alternative is "замена", so any protected form that slips
  // through shows up in the output.
  const char* kept_forms[] = {"альфа",  "альфы",  "бета",   "беты",    "гамма",  "гаммой", "дельта",
                              "дельте", "эпсилон", "эпсилоном", "дзета", "дзету", "омегой", "тета",
                              "теты",   "йота",   "йоты",   "каппа",  "каппы",  "лямбда", "лямбду",
                              "мю",     "ню",     "кси",    "омикрон", "пи",     "ро",     "сигма"};
  StringList lines;
  for (const char* form : kept_forms) lines.Add(W(std::string("|") + form + "|замена|"));
  // "вокруг" has one alternative, so the unprotected words have a single expected outcome in every
  // run.
  lines.Add(W("|вокруг|кругом|"));
  synadj = lines;
  StringList list;
  // The list entries come in any case and form, for example "ОМЕГА" for "омегой" and "каппы
  // лямбды" for "каппы лямбду". Phrases such as "альфа бета" never appear together in the text.
  for (const char* entry : {"Альфа", "бета", "гамма", "дельта", "эпсилон", "дзета", "тета", "йота", "каппа",
                            "лямбда", "мю ню", "кси омикрон", "пи ро", "сигма", "ОМЕГА", "альфа бета",
                            "гамма дельта", "каппы лямбды", "мю", "омикрон"}) {
    list.Add(W(entry));
  }
  const ProtectedWords words(list);
  const std::string text =
      "Альфы вокруг беты, гаммой вокруг ДЕЛЬТЕ; эпсилоном вокруг дзету и омегой, теты йоты вокруг каппы лямбду. "
      "Мю ню вокруг кси омикрон, пи ро, сигма.";
  for (std::uint64_t run = 0; run < 1000; ++run) {
    const TokenItems items = RewriteKeeping(text, &words, false, run);
    const std::string joined = U(JoinUnmarkedItems(items));
    std::string expected = text;
    // The expected text is the input with each "вокруг" replaced and nothing else changed.
    for (std::size_t at = 0; (at = expected.find("вокруг")) != std::string::npos;) {
      expected.replace(at, std::string("вокруг").size(), "кругом");
    }
    ASSERT_EQ(joined, expected) << "run " << run;
  }
}

TEST_F(ProtectedRewriteTest, QuotedWordsStayAndTheRestIsDrawnAsWithoutTheOption) {
  Fill(synadj, {"|дом|здание|строение|постройка|"});
  const std::string text = "дом «дом» дом \"дом\" дом";
  // Each seed rewrites the same text twice, once keeping quotations. The items must line up one to
  // one, the quoted ones unchanged and the rest equal to the free run. So keeping quotations
  // neither uses nor shifts the random draws.
  for (std::uint64_t run = 0; run < 50; ++run) {
    const TokenItems free = RewriteKeeping(text, nullptr, false, run);
    const TokenItems kept = RewriteKeeping(text, nullptr, true, run);
    ASSERT_EQ(kept.size(), free.size());
    const exparr kept_texts = kept.Texts(), free_texts = free.Texts();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      // Quoted items carry their marks and spacing: the guillemet item includes its trailing
      // space, and the other reads as the word followed by its closing mark.
      const bool quoted = U(kept_texts[i]) == "«дом» " || U(kept_texts[i]) == "дом\"";
      if (quoted) {
        EXPECT_FALSE(kept.Changed()[i]) << U(kept_texts[i]);
      } else {
        EXPECT_EQ(kept_texts[i], free_texts[i]) << "item " << i;
      }
    }
  }
}

}  // namespace
}  // namespace slovomol
