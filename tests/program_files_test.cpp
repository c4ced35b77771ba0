// Where the program keeps govnosets.ini, user.txt and bigfuckdic.txt: the
// folder of a portable copy, the per-user folders of an installed program.
#include "program_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "errors.h"
#include "test_support.h"
#include "working_dictionary.h"

namespace slovomol {
namespace {

using std::filesystem::path;
using test::TempFolder;

// Wraps a fixed map as the environment lookup, so each case decides every variable
// LocateProgramFiles can see. A name missing from the map reads as unset (nullopt). That is not
// the same as a name mapped to an empty string, and the case with an empty XDG_DATA_HOME depends
// on the difference.
EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
}

// One row of the location table: the facts about the program folder, the environment, and the
// folders expected back. An empty expected settings or data path means the program keeps no files.
// Going by the case names, the two flags in the facts are writable and then installed.
struct LocateCase {
  const char* name;
  ProgramFolderFacts facts;
  std::map<std::string, std::string> environment;
  path settings, data;
  std::vector<path> huge;
};

// Expected rules, traced through the table. A writable, not installed folder such as "/opt/s" is a
// portable copy: it holds everything and is the only search folder. Otherwise settings go under
// XDG_CONFIG_HOME or HOME/.config and data under XDG_DATA_HOME or HOME/.local/share, each with
// "slovomol" appended. The huge dictionary search runs from the program folder, to the data
// folder, to the sibling share folder of a folder that is not installed ("/opt/s/bin" gives
// "/opt/s/share/slovomol"), and ends with the system folder.
TEST(LocateProgramFiles, ChoosesTheFoldersByTheProgramFolderAndTheEnvironment) {
  const path system = "/usr/share/slovomol";
  const std::map<std::string, std::string> home{{"HOME", "/home/u"}};
  // Relative or empty values count as unset. The XDG variables stand in for HOME only when both
  // are set, so with only XDG_CONFIG_HOME and no home, nothing is kept.
  const LocateCase cases[] = {
      {"portable copy", {"/opt/s", true, false}, home, "/opt/s", "/opt/s", {"/opt/s"}},
      {"read-only folder", {"/opt/s/bin", false, false}, home, "/home/u/.config/slovomol",
       "/home/u/.local/share/slovomol",
       {"/opt/s/bin", "/home/u/.local/share/slovomol", "/opt/s/share/slovomol", system}},
      {"installed, writable by root", {"/usr/bin", true, true}, home, "/home/u/.config/slovomol",
       "/home/u/.local/share/slovomol", {"/usr/bin", "/home/u/.local/share/slovomol", system}},
      {"XDG folders set",
       {"/usr/bin", false, true},
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}},
       "/cfg/slovomol",
       "/dat/slovomol",
       {"/usr/bin", "/dat/slovomol", system}},
      {"relative and empty XDG values are ignored",
       {"/usr/bin", false, true},
       {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
       "/home/u/.config/slovomol",
       "/home/u/.local/share/slovomol",
       {"/usr/bin", "/home/u/.local/share/slovomol", system}},
      {"XDG folders without a home", {"/usr/bin", false, true}, {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/dat"}},
       "/cfg/slovomol", "/dat/slovomol", {"/usr/bin", "/dat/slovomol", system}},
      {"no home keeps nothing, even in a folder root may write", {"/usr/bin", true, true}, {}, "", "",
       {"/usr/bin", system}},
      {"no home keeps nothing in a read-only folder", {"/opt/s/bin", false, false}, {}, "", "",
       {"/opt/s/bin", "/opt/s/share/slovomol", system}},
      {"a relative home is no home", {"/usr/bin", false, true}, {{"HOME", "u"}}, "", "", {"/usr/bin", system}},
      {"half the XDG folders without a home", {"/usr/bin", false, true}, {{"XDG_CONFIG_HOME", "/cfg"}}, "", "",
       {"/usr/bin", system}},
      {"a portable copy keeps its folder without a home", {"/opt/s", true, false}, {}, "/opt/s", "/opt/s", {"/opt/s"}},
  };
  for (const LocateCase& c : cases) {
    // Labels every failed expectation with the case name, because all cases share one test.
    SCOPED_TRACE(c.name);
    const ProgramFiles files = LocateProgramFiles(c.facts, Environment(c.environment), system);
    EXPECT_EQ(files.settings_folder, c.settings);
    EXPECT_EQ(files.data_folder, c.data);
    EXPECT_EQ(files.huge_dictionary_folders, c.huge);
    // KeepsFiles follows the settings folder. The file accessors give an empty path, not a bare
    // file name, when their folder is empty.
    EXPECT_EQ(files.KeepsFiles(), !c.settings.empty());
    EXPECT_EQ(files.SettingsFile(), c.settings.empty() ? path() : c.settings / "govnosets.ini");
    EXPECT_EQ(files.UserDictionaryFile(), c.data.empty() ? path() : c.data / "user.txt");
  }
}

// The file is written first in the last folder, then the middle one, then the first. This shows
// that an earlier folder wins over a later one. Because the same const object gives a new answer
// each time, HugeDictionaryFile must check the disk on every call.
TEST(ProgramFiles, TheFirstHugeDictionaryFoundWins) {
  TempFolder program, user, system;
  // The arguments are the settings folder, the data folder and the ordered list of huge dictionary
  // folders.
  const ProgramFiles files(user.Path(), user.Path(), {program.Path(), user.Path(), system.Path()});
  EXPECT_EQ(files.HugeDictionaryFile(), std::nullopt);
  system.Write("bigfuckdic.txt", "|a|b|\r\n");
  EXPECT_EQ(files.HugeDictionaryFile(), system.Path() / "bigfuckdic.txt");
  user.Write("bigfuckdic.txt", "|c|d|\r\n");
  EXPECT_EQ(files.HugeDictionaryFile(), user.Path() / "bigfuckdic.txt");
  program.Write("bigfuckdic.txt", "|e|f|\r\n");
  EXPECT_EQ(files.HugeDictionaryFile(), program.Path() / "bigfuckdic.txt");
}

// The huge dictionary mode can't be entered while no search folder holds the file. Once the system
// folder holds it, the mode works, and the lines come back without their CRLF endings.
TEST(ProgramFiles, TheWorkingDictionaryReadsThePerUserAndSystemFiles) {
  TempFolder program, user, system;
  const StringList none;
  WorkingDictionary dictionary(none, none, ProgramFiles(user.Path(), user.Path(), {program.Path(), system.Path()}));
  EXPECT_FALSE(dictionary.ChangeMode(kHugeDictionary));
  system.Write("bigfuckdic.txt", "|дом|хата|\r\n");
  ASSERT_TRUE(dictionary.ChangeMode(kHugeDictionary));
  EXPECT_EQ(dictionary.Current().Lines(), std::vector<std::string>{"|дом|хата|"});

  // user.txt is written to the data folder, which is the second constructor argument. With synuser
  // set, the prepared dictionary is made of that file's lines.
  user.Write("user.txt", "|кот|котик|\r\n");
  dictionary.ChangeMode(kFewVariants);
  RewriteOptions options;
  options.synuser = true;
  EXPECT_EQ(dictionary.PrepareWorkingDictionary(options)->Lines(), std::vector<std::string>{"|кот|котик|"});
}

// With no desktop entry, a writable bin folder counts as a portable copy. A desktop file named
// after SLOVOMOL_APP_ID in share/applications under the parent of bin marks the program as
// installed.
TEST(InspectProgramFolder, TellsAPortableCopyFromAnInstalledProgram) {
  TempFolder prefix;
  const path bin = prefix.Path() / "bin";
  std::filesystem::create_directories(bin);
  ProgramFolderFacts facts = InspectProgramFolder(bin);
  EXPECT_TRUE(facts.writable);
  EXPECT_FALSE(facts.installed);

  std::filesystem::create_directories(prefix.Path() / "share" / "applications");
  prefix.Write("share/applications/" + std::string(SLOVOMOL_APP_ID) + ".desktop", "[Desktop Entry]\n");
  EXPECT_TRUE(InspectProgramFolder(bin).installed);

  if (geteuid() != 0) {  // root may write anywhere
    // Removing the owner's write bit must make the folder read-only to the check. Full owner
    // rights are put back right after, so the temporary folder can still be written to.
    std::filesystem::permissions(bin, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(InspectProgramFolder(bin).writable);
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
  }
}

// Every folder made, the base folders above ours included, is the user's alone.
TEST(ProgramFiles, CreateFoldersMakesMissingFoldersPrivate) {
  TempFolder home;
  // With umask 022 a new folder would be 0755. The expected mode is exactly owner_all (0700), so
  // CreateFolders must set the modes itself. The old umask is restored right after the call.
  const mode_t umask = ::umask(022);
  const ProgramFiles files(home.Path() / ".config" / "slovomol", home.Path() / ".local" / "share" / "slovomol", {});
  files.CreateFolders();
  ::umask(umask);
  for (const char* folder : {".config", ".config/slovomol", ".local", ".local/share", ".local/share/slovomol"}) {
    ASSERT_TRUE(std::filesystem::is_directory(home.Path() / folder)) << folder;
    EXPECT_EQ(std::filesystem::status(home.Path() / folder).permissions(), std::filesystem::perms::owner_all) << folder;
  }
  // The second call runs after .config was widened to all permissions. Since the mode stays wide,
  // folders that already exist are not touched.
  std::filesystem::permissions(home.Path() / ".config", std::filesystem::perms::all);
  files.CreateFolders();  // existing folders are left as they are
  EXPECT_EQ(std::filesystem::status(home.Path() / ".config").permissions(), std::filesystem::perms::all);
}

// The folder that can't be made is named with the reason, not the later
// write's "No such file or directory".
TEST(ProgramFiles, CreateFoldersNamesTheFolderThatCantBeMadeAndWhy) {
  TempFolder home;
  home.Write("file", "");
  // The settings path runs through a regular file named "file". Creating it fails at that part of
  // the path, and the message names that part with the system's reason.
  const ProgramFiles files(home.Path() / "file" / ".config" / "slovomol", home.Path() / "data", {});
  try {
    files.CreateFolders();
    FAIL() << "made";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create folder \"" + (home.Path() / "file").string() + "\". File exists");
  }
}

// Neither a portable copy's folder nor a missing home makes any folder.
TEST(ProgramFiles, OnlyPerUserFoldersAreMade) {
  TempFolder folder;
  // A ProgramFiles built from one folder, as for a portable copy, creates nothing, even when that
  // folder is missing.
  ProgramFiles(folder.Path() / "gone").CreateFolders();
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gone"));
  // WithoutHome keeps only the huge dictionary folders, and CreateFolders then has nothing to
  // make.
  const ProgramFiles homeless = ProgramFiles::WithoutHome({folder.Path()});
  homeless.CreateFolders();
  EXPECT_FALSE(homeless.KeepsFiles());
  EXPECT_EQ(homeless.huge_dictionary_folders, std::vector<path>{folder.Path()});
}

}  // namespace
}  // namespace slovomol
