// Fuzzes the settings-file reader: any bytes parse, read back and serialise
// to the same bytes, and restoring never fails but with its value error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch_settings.h"
#include "fuzz_check.h"
#include "ini_file.h"
#include "setting_values.h"

namespace {

class IgnoredControls : public slovomol::SettingsControls {
 public:
  void SetAdjcheck(bool) override {}
  void SetSynadj(bool) override {}
  void SetSynuser(bool) override {}
  void SetSyngverb(bool) override {}
  void SetSyncount(int) override {}
  void SetPath(const std::string&) override {}
  void SetGcopies(long long) override {}
  void SetGxml(bool) override {}
  void SetDiff(bool) override {}
  void SetDiffspin(int) override {}
  void SetKeepQuoted(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  slovomol::IniFile file = slovomol::IniFile::Parse(bytes);
  FUZZ_CHECK(file.Bytes() == bytes);
  IgnoredControls controls;
  try {
    slovomol::RestoreSettings(file, controls);
  } catch (const slovomol::SettingValueError&) {
  }
  slovomol::StoreSettings(file, slovomol::StoredSettings{});
  FUZZ_CHECK(slovomol::IniFile::Parse(file.Bytes()).ReadString("Main", "gcopies") == "10");
  return 0;
}
