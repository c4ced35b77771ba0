// Where the program keeps govnosets.ini, user.txt and bigfuckdic.txt: the
// folder of a portable copy, the per-user folders of an installed program.
#include "program_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "test_support.h"
#include "working_dictionary.h"

namespace slovomol {
namespace {

using std::filesystem::path;
using test::TempFolder;

EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
}

struct LocateCase {
  const char* name;
  ProgramFolderFacts facts;
  std::map<std::string, std::string> environment;
  path settings, data;
  std::vector<path> huge;
};

TEST(LocateProgramFiles, ChoosesTheFoldersByTheProgramFolderAndTheEnvironment) {
  const path system = "/usr/share/slovomol";
  const std::map<std::string, std::string> home{{"HOME", "/home/u"}};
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
      {"no home at all keeps the program folder", {"/usr/bin", false, true}, {}, "/usr/bin", "/usr/bin", {"/usr/bin"}},
      {"a relative home is no home", {"/usr/bin", false, true}, {{"HOME", "u"}}, "/usr/bin", "/usr/bin", {"/usr/bin"}},
  };
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramFiles files = LocateProgramFiles(c.facts, Environment(c.environment), system);
    EXPECT_EQ(files.settings_folder, c.settings);
    EXPECT_EQ(files.data_folder, c.data);
    EXPECT_EQ(files.huge_dictionary_folders, c.huge);
    EXPECT_EQ(files.SettingsFile(), c.settings / "govnosets.ini");
    EXPECT_EQ(files.UserDictionaryFile(), c.data / "user.txt");
  }
}

TEST(ProgramFiles, TheFirstHugeDictionaryFoundWins) {
  TempFolder program, user, system;
  const ProgramFiles files(user.Path(), user.Path(), {program.Path(), user.Path(), system.Path()});
  EXPECT_EQ(files.HugeDictionaryFile(), std::nullopt);
  system.Write("bigfuckdic.txt", "|a|b|\r\n");
  EXPECT_EQ(files.HugeDictionaryFile(), system.Path() / "bigfuckdic.txt");
  user.Write("bigfuckdic.txt", "|c|d|\r\n");
  EXPECT_EQ(files.HugeDictionaryFile(), user.Path() / "bigfuckdic.txt");
  program.Write("bigfuckdic.txt", "|e|f|\r\n");
  EXPECT_EQ(files.HugeDictionaryFile(), program.Path() / "bigfuckdic.txt");
}

TEST(ProgramFiles, TheWorkingDictionaryReadsThePerUserAndSystemFiles) {
  TempFolder program, user, system;
  const StringList none;
  WorkingDictionary dictionary(none, none, ProgramFiles(user.Path(), user.Path(), {program.Path(), system.Path()}));
  EXPECT_FALSE(dictionary.ChangeMode(kHugeDictionary));
  system.Write("bigfuckdic.txt", "|дом|хата|\r\n");
  ASSERT_TRUE(dictionary.ChangeMode(kHugeDictionary));
  EXPECT_EQ(dictionary.Current().Lines(), std::vector<std::string>{"|дом|хата|"});

  user.Write("user.txt", "|кот|котик|\r\n");
  dictionary.ChangeMode(kFewVariants);
  RewriteOptions options;
  options.synuser = true;
  EXPECT_EQ(dictionary.PrepareWorkingDictionary(options)->Lines(), std::vector<std::string>{"|кот|котик|"});
}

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
    std::filesystem::permissions(bin, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(InspectProgramFolder(bin).writable);
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
  }
}

TEST(ProgramFiles, CreateFoldersMakesMissingFoldersPrivate) {
  TempFolder home;
  const ProgramFiles files(home.Path() / ".config" / "slovomol", home.Path() / ".local" / "share" / "slovomol", {});
  files.CreateFolders();
  for (const path& folder : {files.settings_folder, files.data_folder}) {
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all) << folder;
  }
  files.CreateFolders();  // existing folders are left as they are
}

}  // namespace
}  // namespace slovomol
