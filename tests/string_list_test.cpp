// The string list: line rules of loading, saving, lookup and the two sorts.
#include <gtest/gtest.h>

#include "errors.h"
#include "faulty_file_env.h"
#include "intensifiers.h"
#include "string_list.h"
#include "test_support.h"
#include "working_dictionary.h"

namespace slovomol {
namespace {

using test::W;

// \r\n, \n and a lone \r each end a line, so "\n\r" is two breaks around an empty line. A final
// break adds no empty line, and a NUL byte ends the content. Loading from a file and loading from
// text must agree.
TEST(StringList, LineBreakRules) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {"", {}},
      {"\r\n", {""}},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    StringList list;
    list.LoadFromFile(folder.Write("list.txt", c.bytes));
    EXPECT_EQ(list.Lines(), c.lines) << c.bytes;
    list.LoadFromText(c.bytes);
    EXPECT_EQ(list.Lines(), c.lines) << c.bytes;
  }
}

// Every line, the last and the empty one included, is followed by \r\n, and loading the file gives
// the same lines back.
TEST(StringList, SaveWritesCrLfAfterEveryLineAndLoadsBack) {
  test::TempFolder folder;
  const StringList list(std::vector<std::string>{W("|дом|здание|"), "", "x"});
  list.SaveToFile(folder.Path() / "out.txt");
  EXPECT_EQ(ReadFileBytes(folder.Path() / "out.txt"), W("|дом|здание|\r\n\r\nx\r\n"));
  StringList back;
  back.LoadFromFile(folder.Path() / "out.txt");
  EXPECT_EQ(back.Lines(), list.Lines());
}

TEST(StringList, FileErrorsNameTheFile) {
  StringList list;
  try {
    list.LoadFromFile("/nonexistent/folder/user.txt");
    FAIL() << "no error";
  } catch (const FileOpenError& error) {
    // The message quotes the path as given and adds the system's reason.
    EXPECT_STREQ(error.what(), "Cannot open file \"/nonexistent/folder/user.txt\". No such file or directory");
  }
  EXPECT_THROW(list.SaveToFile("/nonexistent/folder/user.txt"), FileOpenError);
}

// A read that fails on the first block or halfway through a file longer than
// one block raises the typed error naming the file and the reason.
TEST(StringList, AFailedReadNamesTheFile) {
  test::TempFolder folder;
  const auto file = folder.Write("huge.txt", std::string(100000, 'x'));
  // The file is longer than one block, so failing read 1 hits the first block and failing read 2
  // hits one halfway through.
  for (const int failing_read : {1, 2}) {
    SCOPED_TRACE(failing_read);
    test::FaultyFileEnv env;
    env.fail_read_at = failing_read;
    try {
      ReadFileBytes(file, env);
      FAIL() << "no error";
    } catch (const FileOpenError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + file.string() + "\". Input/output error");
    }
    // No read is attempted after the failing one.
    EXPECT_EQ(env.reads, failing_read);
  }
  test::FaultyFileEnv env;
  EXPECT_EQ(ReadFileBytes(file, env).size(), 100000u);
}

TEST(StringList, IndexOfIgnoresCaseAndFollowsChanges) {
  StringList list = BuildIntensifierList();
  // Lookup ignores case but nothing else, so a trailing space gives −1.
  EXPECT_EQ(list.Count(), 21);
  EXPECT_EQ(list.IndexOf(W("ОЧЕНЬ")), 1);
  EXPECT_EQ(list.IndexOf(W(",По-Моему,")), 9);
  EXPECT_EQ(list.IndexOf(W("очень ")), -1);
  list.Delete(0);
  EXPECT_EQ(list.IndexOf(W("очень")), 0);
  // The appended line goes to the end, index 20, behind an equal line at 0.
  list.Add(W("Очень"));
  EXPECT_EQ(list.IndexOf(W("очень")), 0);  // the first of equal lines
  list.Set(0, "x");
  EXPECT_EQ(list.IndexOf(W("очень")), 20);
}

TEST(StringList, SortsAlphabeticallyAndByComparisonFunction) {
  StringList list(std::vector<std::string>{W("в"), W("Б"), W("а")});
  // Case is ignored, so Б sorts between а and в.
  list.Sort();
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{W("а"), W("Б"), W("в")}));

  StringList lines(std::vector<std::string>{"|bb|", "|a|", "|cccc|", "|dd|"});
  // The sort is stable: "|bb|" and "|dd|" have the same length and keep their order in both
  // directions.
  lines.CustomSort(CompareLengthDescending);
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"|cccc|", "|bb|", "|dd|", "|a|"}));
  lines.CustomSort(CompareLengthAscending);
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"|a|", "|bb|", "|dd|", "|cccc|"}));
}

}  // namespace
}  // namespace slovomol
