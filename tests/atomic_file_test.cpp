// Replacing a file as a whole: the old file survives every failure.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "atomic_file.h"
#include "errors.h"
#include "string_list.h"
#include "test_support.h"

namespace slovomol {
namespace {

std::size_t EntriesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFile, ReplacesTheTargetKeepingItsPermissions) {
  test::TempFolder folder;
  const auto target = folder.Write("result.rtf", "old");
  ::chmod(target.c_str(), 0640);
  WriteFileAtomically(target, "new");
  EXPECT_EQ(ReadFileBytes(target), "new");
  struct stat info {};
  ::stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AnUncommittedWriteLeavesTheOldFileAndNoTemporary) {
  test::TempFolder folder;
  const auto target = folder.Write("user.txt", "|a|b|\r\n");
  {
    AtomicFileWriter writer(target);
    writer.Write("|c|");
  }
  EXPECT_EQ(ReadFileBytes(target), "|a|b|\r\n");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AMissingFolderNamesTheTarget) {
  try {
    WriteFileAtomically("/nonexistent/folder/out.txt", "x");
    FAIL();
  } catch (const FileOpenError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/folder/out.txt"), std::string::npos);
  }
}

}  // namespace
}  // namespace slovomol
