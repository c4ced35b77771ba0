// The options that survive a restart, as stored in govnosets.ini: eight keys
// in the section "Main", their value forms, defaults and ranges.
//
// Restoring applies each key before it reads the next, so a faulty value
// stops it with the keys before it applied.
#pragma once

#include <string>

#include "ini_file.h"
#include "program_files.h"
#include "rewrite_options.h"

namespace slovomol {

inline constexpr const char* kSettingsSection = "Main";

inline constexpr long long kMinCopies = 1;
inline constexpr long long kMaxCopies = 9999999;
inline constexpr int kDefaultSimilarityLimit = 80;

// The stored settings: what the controls of both windows show; the defaults
// are a first start's.
struct StoredSettings {
  // The main window's: options.mode is syncount's item, kNoModeSelected for none.
  RewriteOptions options;
  std::string path;       // Edit2: folder and base name, Windows-1251
  long long gcopies = 10;  // as the field holds it, also out of range while typing
  bool gxml = true;
  bool diff = false;  // the similarity limit is on
  int diffspin = kDefaultSimilarityLimit;
  bool keep_quoted = false;  // text in quotation marks stays as it is
};

// The controls that restoring sets, one call per key in the order of reading.
class SettingsControls {
 public:
  virtual ~SettingsControls() = default;
  virtual void SetAdjcheck(bool checked) = 0;
  virtual void SetSynadj(bool checked) = 0;
  virtual void SetSynuser(bool checked) = 0;
  virtual void SetSyngverb(bool checked) = 0;
  virtual void SetSyncount(int item) = 0;
  virtual void SetPath(const std::string& path) = 0;
  virtual void SetGcopies(long long copies) = 0;
  virtual void SetGxml(bool checked) = 0;
  virtual void SetDiff(bool checked) = 0;
  virtual void SetDiffspin(int percent) = 0;
  virtual void SetKeepQuoted(bool checked) = 0;
};

// Reads the keys in the order adjcheck, synadj, synuser, syngverb, syncount,
// path, gcopies, gxml, then the later keys diff, diffspin and keepquoted;
// missing keys give the defaults, so a file written before the later keys
// loads as it did. Raises SettingValueError at the first value that can't
// be read as its type.
void RestoreSettings(const IniFile& file, SettingsControls& controls);

// Writes the eight keys in the order path, gcopies, gxml, adjcheck, synadj,
// syngverb, synuser, syncount, then diff, diffspin and keepquoted, keeping
// every other line of the file.
void StoreSettings(IniFile& file, const StoredSettings& settings);

}  // namespace slovomol
