/*
 * Loads the persisted options from an IniFile into the window controls and writes them back.
 * Restoring parses each key by the rules of setting_values, clamps numbers into their ranges and
 * hands each value to its control before reading the next key. Storing formats every field as text
 * in the settings section.
 */
#include "batch_settings.h"

#include <algorithm>

#include "setting_values.h"

namespace slovomol {
namespace {

// Runs parse on the key's value; a value it refuses keeps its message, and
// the error names the file and the key.
template <typename Parse>
auto ReadValue(const IniFile& file, const char* key, const std::string& fallback, Parse parse) {
  // A refused value is thrown again with the same message plus the settings file name, section and
  // key, so the user sees where the bad value is.
  try {
    return parse(file.ReadString(kSettingsSection, key, fallback));
  } catch (const SettingValueError& error) {
    throw SettingValueError(error.what(), std::string(kSettingsFileName) + ", [" + kSettingsSection + "] " + key);
  }
}

bool ReadBoolean(const IniFile& file, const char* key, bool fallback) {
  // The fallback is formatted and then parsed like a stored value, so a missing key gives exactly
  // the default: true becomes "-1", which parses back as true.
  return ReadValue(file, key, FormatBoolean(fallback), ParseBoolean);
}

long long ReadInteger(const IniFile& file, const char* key, long long fallback) {
  return ReadValue(file, key, std::to_string(fallback), ParseInteger);
}

}  // namespace

void RestoreSettings(const IniFile& file, SettingsControls& controls) {
  const StoredSettings defaults;
  controls.SetAdjcheck(ReadBoolean(file, "adjcheck", defaults.options.adjcheck));
  controls.SetSynadj(ReadBoolean(file, "synadj", defaults.options.synadj));
  controls.SetSynuser(ReadBoolean(file, "synuser", defaults.options.synuser));
  controls.SetSyngverb(ReadBoolean(file, "syngverb", defaults.options.syngverb));
  // Out-of-range numbers are clamped, not refused. ParseInteger saturates huge values and the
  // clamp then bounds them: syncount 7 becomes 2 and -5 becomes -1, so the cast to int loses
  // nothing.
  controls.SetSyncount(static_cast<int>(std::clamp(ReadInteger(file, "syncount", defaults.options.mode), -1LL, 2LL)));
  controls.SetPath(file.ReadString(kSettingsSection, "path", defaults.path));
  controls.SetGcopies(std::clamp(ReadInteger(file, "gcopies", defaults.gcopies), kMinCopies, kMaxCopies));
  controls.SetGxml(ReadBoolean(file, "gxml", defaults.gxml));
  controls.SetDiff(ReadBoolean(file, "diff", defaults.diff));
  controls.SetDiffspin(static_cast<int>(std::clamp(ReadInteger(file, "diffspin", defaults.diffspin), 0LL, 100LL)));
  controls.SetKeepQuoted(ReadBoolean(file, "keepquoted", defaults.keep_quoted));
}

void StoreSettings(IniFile& file, const StoredSettings& settings) {
  // gcopies is written as the field holds it, even out of range; RestoreSettings clamps it to
  // 1..9999999 when it reads it back.
  file.WriteString(kSettingsSection, "path", settings.path);
  file.WriteString(kSettingsSection, "gcopies", std::to_string(settings.gcopies));
  file.WriteString(kSettingsSection, "gxml", FormatBoolean(settings.gxml));
  file.WriteString(kSettingsSection, "adjcheck", FormatBoolean(settings.options.adjcheck));
  file.WriteString(kSettingsSection, "synadj", FormatBoolean(settings.options.synadj));
  file.WriteString(kSettingsSection, "syngverb", FormatBoolean(settings.options.syngverb));
  file.WriteString(kSettingsSection, "synuser", FormatBoolean(settings.options.synuser));
  file.WriteString(kSettingsSection, "syncount", std::to_string(settings.options.mode));
  file.WriteString(kSettingsSection, "diff", FormatBoolean(settings.diff));
  file.WriteString(kSettingsSection, "diffspin", std::to_string(settings.diffspin));
  file.WriteString(kSettingsSection, "keepquoted", FormatBoolean(settings.keep_quoted));
}

}  // namespace slovomol
