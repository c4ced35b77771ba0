/*
 * Decides where the settings file, the user dictionary, the protected-word list and the huge
 * dictionary live, and creates the per-user folders. LocateProgramFiles works from facts about the
 * executable's folder and an injected environment lookup, and builds ProgramFiles by one of three
 * routes: one portable folder, per-user XDG folders, or no home at all. HugeDictionaryFile then
 * searches the collected folders in order, and CreateFolders makes the per-user ones.
 */
#include "program_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "errors.h"
#include "file_env.h"
#include "string_list.h"

namespace slovomol {
namespace {

// The subfolder name used under each XDG base and under the installation's share folder.
constexpr const char* kFolderName = "slovomol";

// An XDG base folder: the variable when it holds an absolute path, else the
// default under the home folder, else nothing.
std::optional<std::filesystem::path> BaseFolder(const EnvironmentLookup& environment, const std::string& variable,
                                                const std::filesystem::path& home_default) {
  // Only an absolute value counts; an unset, empty or relative one falls back to HOME. With
  // XDG_CONFIG_HOME="cfg" and HOME="/home/u", the result is /home/u/.config.
  if (const auto value = environment(variable); value && std::filesystem::path(*value).is_absolute()) {
    return std::filesystem::path(*value);
  }
  const auto home = environment("HOME");
  if (!home || !std::filesystem::path(*home).is_absolute()) return std::nullopt;
  return std::filesystem::path(*home) / home_default;
}

// Uses the real user's IDs, so a program running with raised privileges judges the folder as the
// user who started it.
bool WritableFolder(const std::filesystem::path& folder, FileEnv& env) {
  return env.CheckWritableByRealUser(folder) == 0;
}

// Makes the folder and each missing one above it, top down, for the user
// alone (0700 less the umask); throws naming the first that can't be made.
void CreatePrivateFolders(const std::filesystem::path& folder, FileEnv& env) {
  // Iterating a path yields its root first and then each element, so made grows as /, /home,
  // /home/u and so on, and existing folders are skipped.
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    std::error_code error;
    if (std::filesystem::is_directory(made, error)) continue;
    // errno is taken right after mkdir, before is_directory can overwrite it. The 0700 mode is
    // further narrowed by the umask.
    const int failure = env.MakeFolder(made, 0700) == 0 ? 0 : errno;
    // Another process may have made it meanwhile.
    if (failure != 0 && !std::filesystem::is_directory(made, error)) {
      throw FileOpenError("Cannot create folder \"" + made.string() + "\". " + std::strerror(failure));
    }
  }
}

}  // namespace

// Settings and data share one folder and per_user stays false, so CreateFolders makes nothing.
ProgramFiles::ProgramFiles(std::filesystem::path folder)
    : settings_folder(folder), data_folder(folder), huge_dictionary_folders{std::move(folder)} {}

ProgramFiles::ProgramFiles(std::filesystem::path settings, std::filesystem::path data,
                           std::vector<std::filesystem::path> huge_dictionary)
    : settings_folder(std::move(settings)),
      data_folder(std::move(data)),
      huge_dictionary_folders(std::move(huge_dictionary)),
      per_user(true) {}

// per_user is cleared again because the three-path constructor sets it. The empty settings folder
// makes KeepsFiles false.
ProgramFiles ProgramFiles::WithoutHome(std::vector<std::filesystem::path> huge_dictionary_folders) {
  ProgramFiles files({}, {}, std::move(huge_dictionary_folders));
  files.per_user = false;
  return files;
}

std::filesystem::path ProgramFiles::SettingsFile() const {
  // An empty path when KeepsFiles is false, never a path relative to the working folder.
  return KeepsFiles() ? settings_folder / kSettingsFileName : std::filesystem::path();
}

std::filesystem::path ProgramFiles::UserDictionaryFile() const {
  return KeepsFiles() ? data_folder / kUserDictionaryFile : std::filesystem::path();
}

std::filesystem::path ProgramFiles::ProtectedWordsFile() const {
  return KeepsFiles() ? data_folder / kProtectedWordsFile : std::filesystem::path();
}

std::optional<std::filesystem::path> ProgramFiles::HugeDictionaryFile() const {
  for (const std::filesystem::path& folder : huge_dictionary_folders) {
    // The first folder in list order that holds the file wins.
    if (FileExists(folder / kHugeDictionaryFile)) return folder / kHugeDictionaryFile;
  }
  return std::nullopt;
}

void ProgramFiles::CreateFolders() const {
  if (!per_user) return;
  // Settings first, then data: a throw on the settings folder leaves the data folder unmade.
  for (const std::filesystem::path& folder : {settings_folder, data_folder}) {
    CreatePrivateFolders(folder, DefaultFileEnv());
  }
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A variable that is set but empty gives an empty string, which BaseFolder then treats as not
  // absolute.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

ProgramFolderFacts InspectProgramFolder(const std::filesystem::path& folder) {
  // The desktop entry's name comes from the build-time SLOVOMOL_APP_ID.
  return {folder, WritableFolder(folder, DefaultFileEnv()),
          FileExists(folder / ".." / "share" / "applications" / (std::string(SLOVOMOL_APP_ID) + ".desktop"))};
}

ProgramFiles LocateProgramFiles(const ProgramFolderFacts& facts, const EnvironmentLookup& environment,
                                const std::filesystem::path& system_data_folder) {
  // Portable only when writable and not installed; a writable installed folder still uses the XDG
  // folders.
  if (facts.writable && !facts.installed) return ProgramFiles(facts.folder);
  const auto config = BaseFolder(environment, "XDG_CONFIG_HOME", ".config");
  const auto data = BaseFolder(environment, "XDG_DATA_HOME", std::filesystem::path(".local") / "share");
  std::vector<std::filesystem::path> huge{facts.folder};
  // The per-user data folder is searched only when both bases resolved, matching the route taken
  // at the end.
  if (config && data) huge.push_back(*data / kFolderName);
  // lexically_normal turns /usr/bin/../share/slovomol into /usr/share/slovomol, so an equal
  // system_data_folder is recognised and not added twice. Symlinks are not resolved.
  huge.push_back((facts.folder / ".." / "share" / kFolderName).lexically_normal());
  if (huge.back() != system_data_folder) huge.push_back(system_data_folder);
  // An installed program never writes into its own folder.
  if (!config || !data) return ProgramFiles::WithoutHome(std::move(huge));
  return ProgramFiles(*config / kFolderName, *data / kFolderName, std::move(huge));
}

ProgramFiles LocateProgramFiles(const std::filesystem::path& program_folder) {
  // The system folder is the one fixed at build time by SLOVOMOL_SYSTEM_DATA_DIR.
  return LocateProgramFiles(InspectProgramFolder(program_folder), ProcessEnvironment, SLOVOMOL_SYSTEM_DATA_DIR);
}

}  // namespace slovomol
