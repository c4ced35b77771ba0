// Which lines a rewrite consults in each synonym mode, and in which order.
#include <sys/stat.h>

#include "errors.h"
#include "rewriter_fixture.h"

namespace slovomol {
namespace {

using test::U;
using test::W;

class WorkingDictionaryTest : public test::RewriterFixture {
 protected:
  void SetUp() override {
    Fill(synadj, {"|дом|здание|постройка|", "|дом|хата|"});
    Fill(syngverbs, {"|идти|шагать|", "|дом|изба|строение|сооружение|"});
    Options().syngverb = true;
  }

  void SelectMode(int mode) {
    Options().mode = mode;
    ASSERT_TRUE(dictionary.ChangeMode(mode));
  }

  std::vector<std::string> Utf8Lines(const DictionaryView& view) {
    std::vector<std::string> lines;
    for (const std::string& line : view.Lines()) lines.push_back(U(line));
    return lines;
  }
};

TEST_F(WorkingDictionaryTest, BuiltinGroupsOfBothListsAreSortedTogether) {
  struct Case {
    int mode;
    const char* replacement;
  };
  const Case cases[] = {
      {kFewVariants, "|хата|"},
      {kManyVariants, nullptr},  // the verb list's longest group
      {kNoModeSelected, nullptr},
  };
  for (const Case& c : cases) {
    Options().mode = c.mode;
    const std::string marked = Marked("дом");
    if (c.replacement) {
      EXPECT_EQ(marked, c.replacement);
    } else {
      EXPECT_TRUE(marked == "|изба|" || marked == "|строение|" || marked == "|сооружение|") << marked;
    }
  }
}

TEST_F(WorkingDictionaryTest, UserGroupsComeFirstInFileOrder) {
  folder.Write(kUserDictionaryFile, W("|Хата|дом|жилище|\r\n|дом|кров|\r\n"));
  for (int mode : {kFewVariants, kManyVariants}) {
    Options().mode = mode;
    const auto view = dictionary.PrepareWorkingDictionary(Options());
    const std::vector<std::string> lines = Utf8Lines(*view);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "|Хата|дом|жилище|");
    EXPECT_EQ(lines[1], "|дом|кров|");
    for (int run = 0; run < 10; ++run) {
      const std::string marked = Marked("дом");
      EXPECT_TRUE(marked == "|Хата|" || marked == "|жилище|") << marked;
    }
  }
  Options().synuser = false;
  Options().mode = kFewVariants;
  EXPECT_EQ(Marked("дом"), "|хата|");
}

// Lines that hold no word between two "|" can never be found; a file of
// millions of them must not cost memory per line.
TEST_F(WorkingDictionaryTest, LinesThatCanHoldNoWordAreLeftOut) {
  const std::string lines = "\r\n\r\nплохо\r\n||||\r\n|а\r\nб|\r\n|дом|кров|\r\nx|y||дом|\r\n";
  folder.Write(kUserDictionaryFile, W(lines));
  folder.Write(kHugeDictionaryFile, W(lines));
  EXPECT_EQ(Utf8Lines(*dictionary.PrepareWorkingDictionary(Options()))[0], "|дом|кров|");
  SelectMode(kHugeDictionary);
  EXPECT_EQ(Utf8Lines(dictionary.Current()), (std::vector<std::string>{"|дом|кров|", "x|y||дом|"}));
  EXPECT_EQ(Marked("дом"), "|кров|");
}

TEST_F(WorkingDictionaryTest, NoSourceCheckedMeansNoSynonymsButIntensifiersStay) {
  Options() = RewriteOptions{kFewVariants, true, false, false, false};
  Fill(adjectives, {"дом"});
  Fill(intensifiers, {"весьма"});
  EXPECT_EQ(Marked("мой дом"), "мой |весьма дом|");
}

TEST_F(WorkingDictionaryTest, ReleaseEmptiesItInModesZeroAndOne) {
  folder.Write(kUserDictionaryFile, W("|дом|кров|\r\n"));
  Marked("дом");
  EXPECT_TRUE(dictionary.Current().Empty());
  // The user dictionary is read afresh for every rewrite.
  folder.Write(kUserDictionaryFile, W("|дом|терем|\r\n"));
  EXPECT_EQ(Marked("дом"), "|терем|");
}

TEST_F(WorkingDictionaryTest, HugeDictionaryAloneLongestFirstWhateverTheBoxes) {
  folder.Write(kHugeDictionaryFile, W("|дом|кров|\n|дом|жилище|обитель|\n|красивый|прелестный|\n"));
  folder.Write(kUserDictionaryFile, W("|дом|терем|\r\n"));
  SelectMode(kHugeDictionary);
  Options().adjcheck = Options().synadj = Options().syngverb = Options().synuser = false;
  EXPECT_EQ(Utf8Lines(dictionary.Current()),
            (std::vector<std::string>{"|красивый|прелестный|", "|дом|жилище|обитель|", "|дом|кров|"}));
  Fill(adjectives, {"жилище", "обитель"});
  Fill(intensifiers, {"весьма"});
  for (int run = 0; run < 10; ++run) {
    const std::string marked = Marked("мой дом");
    EXPECT_TRUE(marked == "мой |весьма жилище|" || marked == "мой |весьма обитель|") << marked;
  }
  EXPECT_FALSE(dictionary.Current().Empty());  // kept between rewrites

  SelectMode(kFewVariants);
  EXPECT_TRUE(dictionary.Current().Empty());
}

// The huge dictionary keeps the file's bytes as read, its lines pointing into
// them longest first: every line holding a word comes in that order, and a
// file short enough to be kept inside the string itself is found as well.
TEST_F(WorkingDictionaryTest, HugeDictionaryLinesHoldingComeLongestFirst) {
  struct Case {
    std::string file;
    std::vector<std::string> holding;
  };
  const Case cases[] = {
      {"|a|b|", {"|a|b|"}},
      {"|a|b|\n|c|a|dd|\n|x|y|\n|a|eee|ffff|\n", {"|a|eee|ffff|", "|c|a|dd|", "|a|b|"}},
  };
  for (const Case& c : cases) {
    folder.Write(kHugeDictionaryFile, c.file);
    SelectMode(kHugeDictionary);
    std::vector<std::string> holding;
    for (const std::string_view line : dictionary.Current().LinesHolding("a", 10)) holding.emplace_back(line);
    EXPECT_EQ(holding, c.holding) << c.file;
    EXPECT_EQ(std::string(*dictionary.Current().FirstLineHolding("a")), c.holding.front()) << c.file;
    EXPECT_EQ(dictionary.Current().LinesHolding("a", 1).size(), 1u);
    EXPECT_EQ(dictionary.Current().FirstLineHolding("zz"), nullptr);
  }
}

TEST_F(WorkingDictionaryTest, HugeDictionaryMissingOrUnreadable) {
  EXPECT_FALSE(dictionary.ChangeMode(kHugeDictionary));
  EXPECT_TRUE(dictionary.Current().Empty());
  std::filesystem::create_directory(folder.Path() / kHugeDictionaryFile);
  EXPECT_THROW(dictionary.ChangeMode(kHugeDictionary), FileOpenError);
  EXPECT_TRUE(dictionary.Current().Empty());
}

// Many rewrites in a row read user.txt once; a change of its size or its
// modification time, as every save makes, is read by the next rewrite.
TEST_F(WorkingDictionaryTest, UserDictionaryIsReadAgainOnlyWhenItChanged) {
  const std::filesystem::path file = folder.Path() / kUserDictionaryFile;
  folder.Write(kUserDictionaryFile, W("|дом|кров|\r\n"));
  EXPECT_EQ(Marked("дом"), "|кров|");
  const auto modified = std::filesystem::last_write_time(file);
  struct Case {
    const char* lines;
    std::filesystem::file_time_type modified;
    const char* replacement;
  };
  const Case cases[] = {
      {"|дом|krow|\r\n", modified, "|кров|"},                                   // same size and time: kept
      {"|дом|терем|\r\n", modified, "|терем|"},                                 // other size
      {"|дом|хором|\r\n", modified + std::chrono::seconds(1), "|хором|"},       // same size, later
      {"|дом|сруба|\r\n", modified - std::chrono::seconds(60), "|сруба|"},      // same size, earlier
  };
  for (const Case& c : cases) {
    folder.Write(kUserDictionaryFile, W(c.lines));
    std::filesystem::last_write_time(file, c.modified);
    EXPECT_EQ(Marked("дом"), c.replacement) << c.lines;
  }
  std::filesystem::remove(file);
  EXPECT_EQ(Marked("дом"), "|хата|");
}

// A FIFO would block the program until someone wrote to it.
TEST_F(WorkingDictionaryTest, DictionariesThatAreNoRegularFilesAreRefusedByName) {
  for (const char* name : {kUserDictionaryFile, kHugeDictionaryFile}) {
    const std::filesystem::path fifo = folder.Path() / name;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string expected = "Cannot open file \"" + fifo.string() + "\". Not a regular file";
    try {
      if (name == kUserDictionaryFile) {
        Rewrite("дом");
      } else {
        dictionary.ChangeMode(kHugeDictionary);
      }
      ADD_FAILURE() << "no error for " << name;
    } catch (const FileOpenError& error) {
      EXPECT_EQ(error.what(), expected);
    }
    EXPECT_TRUE(dictionary.Current().Empty());
  }
}

TEST_F(WorkingDictionaryTest, UnreadableUserDictionaryEndsTheRewriteBeforeItStarts) {
  std::filesystem::create_directory(folder.Path() / kUserDictionaryFile);
  EXPECT_THROW(Rewrite("дом"), FileOpenError);
  EXPECT_TRUE(dictionary.Current().Empty());
  Options().synuser = false;
  EXPECT_EQ(Marked("дом"), "|хата|");
}

// While a rewrite pauses for the message loop, a nested rewrite or a mode
// change replaces the shared dictionary; the paused walk keeps its own.
TEST_F(WorkingDictionaryTest, PausedRewriteKeepsItsDictionary) {
  folder.Write(kHugeDictionaryFile, W("|дом|кров|\n"));
  std::string text;
  for (int word = 0; word < 60; ++word) text += "дом ";
  for (int outer_mode : {kFewVariants, kHugeDictionary}) {
    SelectMode(outer_mode);
    const std::string replacement = outer_mode == kFewVariants ? "|хата| " : "|кров| ";
    pump = [&] {
      pump = nullptr;
      RewriteOptions nested = Options();
      nested.mode = kFewVariants;
      FixedOptions nested_options(nested);
      RewriteWith(nested_options, "дом дом");
      dictionary.ChangeMode(kFewVariants);
      dictionary.ChangeMode(kHugeDictionary);
      dictionary.ChangeMode(kManyVariants);
    };
    std::string expected;
    for (int word = 0; word < 60; ++word) expected += replacement;
    EXPECT_EQ(Marked(text), expected) << outer_mode;
  }
}

}  // namespace
}  // namespace slovomol
