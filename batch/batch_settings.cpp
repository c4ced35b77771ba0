#include "batch_settings.h"

#include <algorithm>

#include "setting_values.h"

namespace slovomol {
namespace {

bool ReadBoolean(const IniFile& file, const char* key, bool fallback) {
  return ParseBoolean(file.ReadString(kSettingsSection, key, FormatBoolean(fallback)));
}

long long ReadInteger(const IniFile& file, const char* key, long long fallback) {
  return ParseInteger(file.ReadString(kSettingsSection, key, std::to_string(fallback)));
}

}  // namespace

void RestoreSettings(const IniFile& file, SettingsControls& controls) {
  const BatchSettings defaults;
  controls.SetAdjcheck(ReadBoolean(file, "adjcheck", defaults.adjcheck));
  controls.SetSynadj(ReadBoolean(file, "synadj", defaults.synadj));
  controls.SetSynuser(ReadBoolean(file, "synuser", defaults.synuser));
  controls.SetSyngverb(ReadBoolean(file, "syngverb", defaults.syngverb));
  controls.SetSyncount(static_cast<int>(std::clamp(ReadInteger(file, "syncount", defaults.syncount), -1LL, 2LL)));
  controls.SetPath(file.ReadString(kSettingsSection, "path", defaults.path));
  controls.SetGcopies(std::clamp(ReadInteger(file, "gcopies", defaults.gcopies), kMinCopies, kMaxCopies));
  controls.SetGxml(ReadBoolean(file, "gxml", defaults.gxml));
}

void StoreSettings(IniFile& file, const BatchSettings& settings) {
  file.WriteString(kSettingsSection, "path", settings.path);
  file.WriteString(kSettingsSection, "gcopies", std::to_string(settings.gcopies));
  file.WriteString(kSettingsSection, "gxml", FormatBoolean(settings.gxml));
  file.WriteString(kSettingsSection, "adjcheck", FormatBoolean(settings.adjcheck));
  file.WriteString(kSettingsSection, "synadj", FormatBoolean(settings.synadj));
  file.WriteString(kSettingsSection, "syngverb", FormatBoolean(settings.syngverb));
  file.WriteString(kSettingsSection, "synuser", FormatBoolean(settings.synuser));
  file.WriteString(kSettingsSection, "syncount", std::to_string(settings.syncount));
}

}  // namespace slovomol
