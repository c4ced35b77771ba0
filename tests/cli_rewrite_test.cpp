// `slovomol-cli rewrite`: flags, encodings, output forms and failures.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_io.h"
#include "rewrite_command.h"
#include "test_support.h"
#include "working_dictionary.h"

namespace slovomol::cli {
namespace {

using test::W;

// The exit code and everything written to the output and error streams in one run.
struct Outcome {
  int code;
  std::string out, err;
};

class CliRewriteTest : public ::testing::Test {
 protected:
  // The temporary folder goes first as --folder, so dictionary files are looked up there and not
  // in the user's folder.
  Outcome Run(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), {"--folder", folder.Path().string()});
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunRewrite(args, Streams{in, out, err}, lists);
    return {code, out.str(), err.str()};
  }

  test::TempFolder folder;
  BuiltinDictionaries lists;
};

TEST_F(CliRewriteTest, ShownTextOrMarkedItems) {
  lists.synadj.Add(W("|дом|здание|"));
  // Leading and trailing blank lines and spaces are dropped, and the first word is capitalised.
  // Marked output below keeps it lower-case.
  const Outcome shown = Run({}, "  \n дом, дом.\n\n");
  EXPECT_EQ(shown.code, 0);
  EXPECT_EQ(shown.out, "Здание, здание.");
  EXPECT_EQ(Run({"--marked"}, "дом стоит").out, "|здание| стоит");
  // Without synadj in the options the dictionary is not consulted, so only the capital remains.
  EXPECT_EQ(Run({"--options", "adjcheck"}, "дом").out, "Дом");
  EXPECT_EQ(Run({"--options", ""}, "дом").out, "Дом");
}

TEST_F(CliRewriteTest, Cp1251InAndOut) {
  lists.synadj.Add(W("|дом|здание|"));
  EXPECT_EQ(Run({"--cp1251"}, W("дом")).out, W("Здание"));
  std::string every_byte;  // 0x98, which Windows-1251 leaves unassigned, and code 0 aside
  // Every byte but NUL, 0x98 and the pipe is here, the last two as spaces. The "1" at each end
  // keeps the whitespace bytes from being trimmed, so the text must come back byte for byte.
  for (int b = 1; b < 256; ++b) every_byte += b == 0x98 || b == '|' ? ' ' : static_cast<char>(b);
  EXPECT_EQ(Run({"--cp1251", "--options", ""}, "1" + every_byte + "1").out, "1" + every_byte + "1");
}

// What Windows-1251 lacks comes back as it was; a word holding it is one
// word that no look-up matches, so it is never replaced, and the words
// around it are.
TEST_F(CliRewriteTest, CharactersWithoutWindows1251FormComeBackAsTheyWere) {
  lists.synadj.Add(W("|дом|здание|"));
  lists.synadj.Add(W("|большие|крупные|"));
  // If the ü were dropped, "Müller" would become "mller" and be replaced; the first case proves it
  // is not.
  lists.synadj.Add(W("|mller|x|"));
  struct Case {
    const char* source;
    const char* result;
  };
  const Case cases[] = {
      {"Müller 5 ½ ≈", "Müller 5 ½ ≈"},
      {"дом 漢 ☺ дом", "Здание 漢 ☺ здание"},
      {"Бо\u0301льшие дом", "Бо\u0301льшие здание"},
      {"большие дом", "Крупные здание"},
      {"дом 😀, Ünïcödé дом\u00A0½", "Здание 😀, Ünïcödé дом\u00A0½"},  // no break in a no-break space
      {"🙂дом дом🙂 дом", "🙂дом дом🙂 здание"},
      {"\u0098дом", "\u0098дом"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run({"--seed", "1"}, c.source);
    EXPECT_EQ(outcome.code, 0) << c.source;
    EXPECT_EQ(outcome.out, c.result) << c.source;
  }
}

// Without a flag the source is recognised as the window's file loader does;
// a flag forces one encoding and refuses bytes invalid in it.
TEST_F(CliRewriteTest, SourceEncodingRecognisedOrForced) {
  lists.synadj.Add(W("|дом|здание|"));
  // A UTF-16 text behind the little-endian byte-order mark FF FE.
  const std::string utf16le("\xFF\xFE\x34\x04\x3E\x04\x3C\x04", 8);
  EXPECT_EQ(Run({}, "\xEF\xBB\xBF" "дом").out, "Здание");
  EXPECT_EQ(Run({}, utf16le).out, "Здание");
  EXPECT_EQ(Run({}, W("дом")).out, "Здание");
  EXPECT_EQ(Run({"--utf8"}, "дом").out, "Здание");
  try {
    // "ok " is three bytes, so the first Windows-1251 byte that breaks UTF-8 sits at offset 3.
    Run({"--utf8"}, "ok " + W("дом"));
    ADD_FAILURE() << "Windows-1251 taken as UTF-8";
  } catch (const InvalidEncodingError& error) {
    EXPECT_STREQ(error.what(), "standard input: not valid UTF-8 at byte 3");
  }
  // Two forced encodings contradict each other.
  EXPECT_THROW(Run({"--utf8", "--cp1251"}, "x"), UsageError);
}

TEST_F(CliRewriteTest, SeedMakesRunsReproducible) {
  // One word has seven others in its group, and sixteen copies give many places where a choice
  // differs between seeds.
  lists.synadj.Add(W("|a|b|c|d|e|f|g|h|"));
  const std::string text = "a a a a a a a a a a a a a a a a";
  const Outcome first = Run({"--seed", "42"}, text);
  EXPECT_EQ(Run({"--seed", "42"}, text).out, first.out);
  EXPECT_NE(Run({"--seed", "43"}, text).out, first.out);
}

TEST_F(CliRewriteTest, ModesAndTheHugeDictionary) {
  // Mode 2 needs the huge dictionary. Without the file it reports this and exits with 1, and with
  // the file it replaces even under empty options.
  EXPECT_EQ(Run({"--mode", "2"}, "дом").err, "Не найден говнословарь!\n");
  EXPECT_EQ(Run({"--mode", "2"}, "дом").code, 1);
  folder.Write(kHugeDictionaryFile, W("|дом|кров|\r\n"));
  EXPECT_EQ(Run({"--mode", "2", "--options", ""}, "дом").out, "Кров");
  folder.Write(kUserDictionaryFile, W("|дом|терем|\r\n"));
  // With both files present, mode -1 takes the user dictionary's synonym.
  EXPECT_EQ(Run({"--mode", "-1"}, "дом").out, "Терем");
}

TEST_F(CliRewriteTest, PipesOfTheSourceStay) {
  lists.synadj.Add(W("|красивый|пригожий|"));
  // Pipes in the source are plain text: nothing is read as a marked item and nothing is replaced.
  EXPECT_EQ(Run({"--options", ""}, "Цена | 100 руб, код ||A||").out, "Цена | 100 руб, код ||A||");
  EXPECT_EQ(Run({"--options", ""}, "|a|b c d").out, "|a|b c d");
  EXPECT_EQ(Run({}, "|||||| красивый").out, "|||||| пригожий");
  // A word the source already marks stays as it is, and only the plain one is replaced and marked.
  EXPECT_EQ(Run({"--marked"}, "|красивый| красивый").out, "|красивый| |пригожий|");
}

TEST_F(CliRewriteTest, NulByteEndsTheTextAndIsReported) {
  // "дом" is six bytes in UTF-8, so the NUL is at offset 6, and it and the ten bytes of "стоит"
  // make the 11 ignored bytes.
  const Outcome cut = Run({}, std::string("дом\0стоит", 17));
  EXPECT_EQ(cut.code, 0);
  EXPECT_EQ(cut.out, "Дом");
  EXPECT_EQ(cut.err, "the source holds a NUL byte at offset 6: the text ends there, the 11 bytes from it on are ignored\n");
  // Seven bytes: the NUL, then "дом".
  EXPECT_EQ(Run({}, std::string("\0дом", 7)).code, 1);  // nothing before it: a blank source
  EXPECT_EQ(Run({}, "дом").err, "");
}

TEST_F(CliRewriteTest, FailuresExitWithOne) {
  // A source of spaces, CR, LF and tabs alone counts as missing.
  const Outcome blank = Run({}, " \r\n\t ");
  EXPECT_EQ(blank.code, 1);
  EXPECT_EQ(blank.err, "Оригинал где, я тебя спрашиваю?!\n");
  // A mode outside the accepted ones, an unknown option name and --seed without a value are all
  // usage errors.
  EXPECT_THROW(Run({"--mode", "3"}, "x"), UsageError);
  EXPECT_THROW(Run({"--options", "synadj,bogus"}, "x"), UsageError);
  EXPECT_THROW(Run({"--seed"}, "x"), UsageError);
  EXPECT_THROW(Run({(folder.Path() / "missing.txt").string()}, ""), std::exception);
  // A second --folder naming a folder that does not exist fails.
  EXPECT_THROW(Run({"--folder", (folder.Path() / "missing").string()}, "x"), std::runtime_error);
}

}  // namespace
}  // namespace slovomol::cli
