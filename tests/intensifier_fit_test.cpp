// Which intensifier entries may stand before an adjective in its position.
#include <gtest/gtest.h>

#include "intensifier_fit.h"
#include "test_support.h"

namespace slovomol {
namespace {

using test::W;

// Full adjective endings count as attributive, and short forms and adverbs do not. Since the test
// goes by ending, "незаменим" passes as if it were an instrumental form. A bare "ой" with no stem
// and the empty string do not pass.
TEST(IntensifierFit, FullFormsAreTakenForAttributive) {
  struct Case {
    const char* adjective;
    bool attributive;
  };
  const Case cases[] = {
      {"красивый", true}, {"новая", true},   {"полезное", true},   {"синее", true},    {"новые", true},
      {"хорошие", true},  {"нового", true},  {"свежему", true},    {"новым", true},    {"синими", true},
      {"новых", true},    {"новую", true},   {"синюю", true},      {"большой", true},  {"незаменим", true},
      {"красив", false},  {"красива", false}, {"красивы", false},  {"хороши", false},  {"умён", false},
      {"хорошо", false},  {"ой", false},     {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAttributiveForm(W(c.adjective)), c.attributive) << c.adjective;
}

// Each case gives the word before, the entry, the adjective and the word after. Comma-framed
// entries are parenthetical and fit only after a predicate, before a short form. Plain adverbs fit
// in both positions unless the neighbours rule them out: a preceding intensifier, "самый", a
// preposition whose form the entry's first sound would change ("в" before "впрямь" needs "во"), or
// a following "ли".
TEST(IntensifierFit, EntriesThatFitTheirPosition) {
  struct Case {
    const char* before;
    const char* entry;
    const char* adjective;
    const char* after;
    bool fits;
  };
  const Case cases[] = {
      // Inside a noun phrase only the adverbs; after a predicate both kinds.
      {"изменить", "очень", "важный", "файл", true},
      {"изменить", ",надо признаться,", "важный", "файл", false},
      {"изменить", ",по-моему,", "важными", "", false},
      {"они", ",надо признаться,", "опасны", "", true},
      {"он", "весьма", "красив", "", true},
      {"", ",по-моему,", "красивый", "", false},
      {"", ",по-моему,", "красив", "", true},
      // The words around still rule both kinds out.
      {"очень", "весьма", "красив", "", false},
      {"самый", "очень", "красивый", "", false},
      {"со", "удивительно", "спокойным", "", false},
      {"о", "именно", "важен", "", false},
      {"о", "весьма", "важен", "", true},
      {"о", ",в самом деле,", "важен", "", true},
      {"на", ",на самом деле,", "удобен", "", false},
      {"в", ",на самом деле,", "удобен", "", true},
      {"", "очень", "мила", "ли", false},
      {"угодно", "действительно", "сложным", "", false},  // сколь угодно
      {"действительно", "потрясающе", "полезными", "", false},
      {"в", "впрямь", "удобных", "", false},            // would need "во"
      {"в", "взаправду", "удобных", "", false},
      {"в", "весьма", "удобных", "", true},
      {"с", "сильно", "важным", "", true},              // a vowel follows: "с" stays
      {"к", "крайне", "важным", "", false},
  };
  // All four words go through W before the call, while the failure message prints the literals.
  for (const Case& c : cases) {
    EXPECT_EQ(IntensifierFits(W(c.before), W(c.entry), W(c.adjective), W(c.after)), c.fits)
        << c.before << " + " << c.entry << " + " << c.adjective << " + " << c.after;
  }
}

}  // namespace
}  // namespace slovomol
