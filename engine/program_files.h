// Where the program keeps its files. A portable copy keeps govnosets.ini,
// user.txt and bigfuckdic.txt in its own folder; an installed program, whose
// folder the user can't write, keeps them in the per-user folders of the XDG
// base directory rules, and also finds a huge dictionary that a package
// installed system-wide.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace slovomol {

inline constexpr const char* kSettingsFileName = "govnosets.ini";
inline constexpr const char* kUserDictionaryFile = "user.txt";
inline constexpr const char* kHugeDictionaryFile = "bigfuckdic.txt";
// The words and phrases that no rewrite changes, one a line.
inline constexpr const char* kProtectedWordsFile = "keep.txt";

struct ProgramFiles {
  // A portable copy: every file in this one folder, and nothing looked up elsewhere.
  ProgramFiles(std::filesystem::path folder);  // NOLINT: a folder is the common case
  // The per-user folders of an installed program, made when missing.
  ProgramFiles(std::filesystem::path settings_folder, std::filesystem::path data_folder,
               std::vector<std::filesystem::path> huge_dictionary_folders);
  // An installed program without a home folder: govnosets.ini and user.txt
  // are kept nowhere, and only bigfuckdic.txt is looked for.
  static ProgramFiles WithoutHome(std::vector<std::filesystem::path> huge_dictionary_folders);

  std::filesystem::path settings_folder;  // govnosets.ini; empty without a home
  std::filesystem::path data_folder;      // user.txt; empty without a home
  // Where bigfuckdic.txt is looked for, first match wins.
  std::vector<std::filesystem::path> huge_dictionary_folders;
  bool per_user = false;  // the folders are the user's own, made when missing

  // False without a home: then the two files below are empty paths.
  bool KeepsFiles() const { return !settings_folder.empty(); }
  std::filesystem::path SettingsFile() const;
  std::filesystem::path UserDictionaryFile() const;
  std::filesystem::path ProtectedWordsFile() const;
  // The first bigfuckdic.txt that exists, or nothing.
  std::optional<std::filesystem::path> HugeDictionaryFile() const;
  // Creates the per-user settings and data folders that are missing, and
  // every missing folder above them, readable by the user alone as the XDG
  // rules ask. Throws FileOpenError naming the folder that can't be made and
  // the reason. A portable copy's folder is never made.
  void CreateFolders() const;
};

// The value of an environment variable, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnvironment(const std::string& name);

struct ProgramFolderFacts {
  std::filesystem::path folder;  // the folder of the executable
  bool writable = false;
  // Laid out by an installation: our desktop entry lies in ../share/applications.
  bool installed = false;
};

// What the file system says about the program folder.
ProgramFolderFacts InspectProgramFolder(const std::filesystem::path& folder);

// The folders for this program folder and environment. A writable folder that
// no installation laid out is portable; otherwise the settings go to
// $XDG_CONFIG_HOME/slovomol and the dictionaries to $XDG_DATA_HOME/slovomol
// (defaults ~/.config and ~/.local/share; a relative value is ignored, as the
// XDG rules say). The huge dictionary is then looked for in the program
// folder, the per-user folder, the installation's share/slovomol and
// system_data_folder, in that order. Without a home folder the settings and
// user.txt are kept nowhere.
ProgramFiles LocateProgramFiles(const ProgramFolderFacts& facts, const EnvironmentLookup& environment,
                                const std::filesystem::path& system_data_folder);

// The same for the running program: its folder inspected, the process's
// environment, and the data folder it was built to install into.
ProgramFiles LocateProgramFiles(const std::filesystem::path& program_folder);

}  // namespace slovomol
