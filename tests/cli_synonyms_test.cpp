// `slovomol-cli synonyms`: sections, dictionaries chosen by the options, failures.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_io.h"
#include "synonyms_command.h"
#include "test_support.h"

namespace slovomol::cli {
namespace {

using test::W;

struct Outcome {
  int code;
  std::string out, err;
};

class CliSynonymsTest : public ::testing::Test {
 protected:
  // Each test sees these three entries; the suggestions list is what fills the "ещё" section.
  CliSynonymsTest() {
    lists.synadj.Add(W("|дом|здание|"));
    lists.syngverbs.Add(W("|стоит|находится|"));
    lists.suggestions.Add(W("|дом|хата|"));
  }

  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", folder.Path().string()});
    // Words come from the arguments, so standard input stays empty.
    std::istringstream in;
    std::ostringstream out, err;
    const int code = RunSynonyms(args, Streams{in, out, err}, lists);
    return {code, out.str(), err.str()};
  }

  test::TempFolder folder;
  BuiltinDictionaries lists;
};

TEST_F(CliSynonymsTest, SectionsInTheMenusOrderForEveryWord) {
  folder.Write("user.txt", W("|дом|жилище|\r\n"));
  // "Дом" matches the lower-case entries. The user file's synonym comes before the built-in one.
  // "стоит" gets no variants because the default options leave its list out.
  const Outcome outcome = Run({"Дом", "стоит", "окно"});
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.out,
            "Дом\n"
            "  словари: жилище, здание\n"
            "  ещё: хата\n"
            "стоит\n"
            "  нет вариантов\n"
            "окно\n"
            "  нет вариантов\n");
}

TEST_F(CliSynonymsTest, OptionsChooseTheDictionariesAndCp1251GoesBothWays) {
  folder.Write("user.txt", W("|дом|жилище|\r\n"));
  EXPECT_EQ(Run({"--options", "syngverb", "стоит"}).out, "стоит\n  словари: находится\n");
  // With only synadj given, the user file's "жилище" is not listed, while the suggestion still is.
  // The word goes in and comes out in Windows-1251.
  EXPECT_EQ(Run({"--options", "synadj", "--cp1251", W("дом")}).out,
            W("дом\n  словари: здание\n  ещё: хата\n"));
}

TEST_F(CliSynonymsTest, Failures) {
  // At least one word is required.
  EXPECT_THROW(Run({}), UsageError);
  EXPECT_THROW(Run({"--options", "bogus", "дом"}), UsageError);
  const Outcome huge = Run({"--mode", "2", "дом"});
  EXPECT_EQ(huge.code, 1);
  EXPECT_EQ(huge.err, "Не найден говнословарь!\n");
  folder.Write("bigfuckdic.txt", W("|дом|изба|\r\n"));
  // Once the huge dictionary exists, mode 2 takes its synonym in place of the user and built-in
  // ones.
  EXPECT_EQ(Run({"--mode", "2", "дом"}).out, "дом\n  словари: изба\n  ещё: хата\n");
}

}  // namespace
}  // namespace slovomol::cli
