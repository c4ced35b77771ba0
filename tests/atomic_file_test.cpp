// Replacing a file as a whole: the old file survives every failure.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "atomic_file.h"
#include "errors.h"
#include "faulty_file_env.h"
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

// A new file gets 0666 less the umask the program started with; the writer
// never sets the umask, which other threads would see.
TEST(AtomicFile, ANewFileFollowsTheStartingUmask) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    SCOPED_TRACE(mask);
    test::TempFolder folder;
    test::FaultyFileEnv env;
    env.creation_mask = mask;
    const auto target = folder.Path() / "new.txt";
    WriteFileAtomically(target, "new", {}, env);
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(DefaultFileEnv().CreationMask(), mask);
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

// An empty name, the user dictionary's where nothing is kept, writes nothing,
// not even a temporary file in the current folder.
TEST(AtomicFile, AnEmptyNameWritesNothing) {
  test::FaultyFileEnv env;
  EXPECT_THROW(WriteFileAtomically("", "x", {}, env), FileOpenError);
  EXPECT_EQ(env.writes, 0);
  EXPECT_EQ(env.steps, std::vector<std::string>());
}

// Each step of a save that fails leaves the old file whole, no temporary
// beside it, and an error that names the file and the reason.
TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldFile) {
  struct Case {
    const char* step;
    void (*plant)(test::FaultyFileEnv&);
  };
  const Case cases[] = {
      {"first write", [](test::FaultyFileEnv& env) { env.fail_write_at = 1; }},
      {"a later write", [](test::FaultyFileEnv& env) { env.fail_write_at = 2; }},
      {"a write after a short one",
       [](test::FaultyFileEnv& env) {
         env.write_limit = 2;
         env.fail_write_at = 2;
       }},
      {"sync", [](test::FaultyFileEnv& env) { env.fail_sync = true; }},
      {"close", [](test::FaultyFileEnv& env) { env.fail_close = true; }},
      {"rename", [](test::FaultyFileEnv& env) { env.fail_rename = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    test::TempFolder folder;
    const auto target = folder.Write("user.txt", "|old|line|\r\n");
    test::FaultyFileEnv env;
    env.error = ENOSPC;
    c.plant(env);
    try {
      AtomicFileWriter writer(target, {}, env);
      writer.Write("|new|");
      writer.Write("|lines|");
      writer.Commit();
      ADD_FAILURE() << "no error";
    } catch (const FileOpenError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(target.string()), std::string::npos) << message;
      EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
    }
    EXPECT_EQ(ReadFileBytes(target), "|old|line|\r\n");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
  }
}

TEST(AtomicFile, ShortWritesAreCarriedOn) {
  test::TempFolder folder;
  const auto target = folder.Path() / "result.rtf";
  test::FaultyFileEnv env;
  env.write_limit = 3;
  WriteFileAtomically(target, "{\\rtf1 text}", {}, env);
  EXPECT_EQ(ReadFileBytes(target), "{\\rtf1 text}");
}

TEST(AtomicFile, ASaveSyncsTheBytesBeforeTheRename) {
  test::TempFolder folder;
  const auto target = folder.Write("govnosets.ini", "old");
  test::FaultyFileEnv env;
  WriteFileAtomically(target, "new", {}, env);
  ASSERT_EQ(env.steps.size(), 2u);
  const std::string temporary = env.steps[0].substr(std::string("sync ").size());
  EXPECT_EQ(env.steps[0], "sync " + temporary);
  EXPECT_EQ(env.steps[1], "rename " + temporary + " " + target.string());
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), folder.Path());
  EXPECT_EQ(ReadFileBytes(target), "new");
}

// The user protected the file: the save is refused, naming it, even for the
// superuser, who would pass the permission check.
TEST(AtomicFile, AReadOnlyTargetIsRefused) {
  test::TempFolder folder;
  const auto target = folder.Write("result.rtf", "kept");
  ::chmod(target.c_str(), 0444);
  try {
    WriteFileAtomically(target, "new");
    FAIL() << "replaced";
  } catch (const FileOpenError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
  }
  EXPECT_EQ(ReadFileBytes(target), "kept");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A FIFO or a device under the target's name, directly or through a link, is
// refused naming the target, and stays what it was: reading refuses them too.
TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefused) {
  test::TempFolder folder;
  const auto fifo = folder.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("fifo", folder.Path() / "link-to-fifo");
  std::vector<std::string> targets = {"fifo", "link-to-fifo"};
  // Making a device node needs the superuser and a system that lets them.
  if (::mknod((folder.Path() / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    std::filesystem::create_symlink("device", folder.Path() / "link-to-device");
    targets.insert(targets.end(), {"device", "link-to-device"});
  }
  for (const std::string& name : targets) {
    SCOPED_TRACE(name);
    const auto target = folder.Path() / name;
    try {
      WriteFileAtomically(target, "new");
      FAIL() << "replaced";
    } catch (const FileOpenError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + target.string() + "\". Not a regular file");
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  if (targets.size() > 2) {
    EXPECT_TRUE(std::filesystem::is_character_file(folder.Path() / "device"));
  }
  EXPECT_EQ(EntriesIn(folder.Path()), targets.size());
}

// Links are followed, relative or absolute, in a chain, or dangling: the links
// stay, the file they lead to is replaced in its own folder, keeping its mode.
TEST(AtomicFile, SymbolicLinksAreFollowed) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "real");
  const auto file = folder.Write("real/user.txt", "old");
  ::chmod(file.c_str(), 0600);
  const auto relative = folder.Path() / "relative.txt";
  const auto absolute = folder.Path() / "absolute.txt";
  const auto dangling = folder.Path() / "dangling.txt";
  std::filesystem::create_symlink("real/user.txt", relative);
  std::filesystem::create_symlink(relative, absolute);
  std::filesystem::create_symlink("real/new.txt", dangling);

  WriteFileAtomically(relative, "one");
  EXPECT_EQ(ReadFileBytes(file), "one");
  WriteFileAtomically(absolute, "two");
  EXPECT_EQ(ReadFileBytes(file), "two");
  WriteFileAtomically(dangling, "three");
  EXPECT_EQ(ReadFileBytes(folder.Path() / "real/new.txt"), "three");

  for (const auto& link : {relative, absolute, dangling}) EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
  struct stat info {};
  ::stat(file.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(EntriesIn(folder.Path()), 4u);
  EXPECT_EQ(EntriesIn(folder.Path() / "real"), 2u);
}

TEST(AtomicFile, ALinkLoopNamesTheTarget) {
  test::TempFolder folder;
  const auto target = folder.Path() / "loop.txt";
  std::filesystem::create_symlink("loop.txt", target);
  try {
    WriteFileAtomically(target, "x");
    FAIL();
  } catch (const FileOpenError& error) {
    EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(target));
}

// The longest name the system allows still saves: the temporary name does not
// grow with the target's.
TEST(AtomicFile, TheLongestNameSaves) {
  test::TempFolder folder;
  const auto target = folder.Path() / (std::string(250, 'a') + ".txt");
  WriteFileAtomically(target, "long");
  EXPECT_EQ(ReadFileBytes(target), "long");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A writer in a child process that ends without cleaning up, as a killed run does.
void LeaveATemporary(const std::filesystem::path& target, const std::string& owner) {
  const pid_t child = ::fork();
  if (child == 0) {
    AtomicFileWriter writer(target, {owner});
    writer.Write("half");
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Only the owner's temporaries that nobody writes any more go: not another
// owner's, not one a living writer holds, not another user's, not other files.
TEST(AtomicFile, StaleTemporariesOfTheOwnerAreRemoved) {
  test::TempFolder folder;
  LeaveATemporary(folder.Path() / "other_1.txt", "other");
  const std::vector<std::string> others = NamesIn(folder.Path());
  ASSERT_EQ(others.size(), 1u);
  LeaveATemporary(folder.Path() / "titles_1.txt", "titles");
  LeaveATemporary(folder.Path() / "titles_2.txt", "titles");
  folder.Write(".slovomol-notours", "x");
  AtomicFileWriter living(folder.Path() / "titles.titlesxml", {"titles"});
  living.Write("busy");
  const std::vector<std::string> before = NamesIn(folder.Path());

  RemoveStaleTemporaries(folder.Path(), "titles");
  std::vector<std::string> after = NamesIn(folder.Path());
  EXPECT_EQ(after.size(), before.size() - 2) << ::testing::PrintToString(after);
  for (const std::string& name : others) EXPECT_NE(std::find(after.begin(), after.end(), name), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), ".slovomol-notours"), after.end());
  living.Commit();
  EXPECT_EQ(ReadFileBytes(folder.Path() / "titles.titlesxml"), "busy");

  if (::geteuid() == 0) {
    LeaveATemporary(folder.Path() / "titles_3.txt", "titles");
    const std::vector<std::string> with_stranger = NamesIn(folder.Path());
    for (const std::string& name : with_stranger) {
      if (name.starts_with(".slovomol-") && name != ".slovomol-notours") {
        ASSERT_EQ(::chown((folder.Path() / name).c_str(), 65534, 65534), 0);
      }
    }
    RemoveStaleTemporaries(folder.Path(), "titles");
    EXPECT_EQ(NamesIn(folder.Path()), with_stranger);
  }
}

}  // namespace
}  // namespace slovomol
