// The settings file: profile-style INI reading and writing, value forms, and
// the restore and store order of the eight keys.
#include <gtest/gtest.h>

#include <map>

#include "batch_settings.h"
#include "errors.h"
#include "ini_file.h"
#include "setting_values.h"
#include "string_list.h"
#include "test_support.h"

namespace slovomol {
namespace {

// Lines end in CRLF, bare LF and a bare CR ("gcopies=12\r"), so the test also checks that all
// three split lines: otherwise Gcopies would read as "12\rGCOPIES=99". A missing key comes back as
// nullopt, which is kept apart from a present but empty value.
TEST(IniFile, ReadsLikeTheProfileFunctions) {
  const IniFile file = IniFile::Parse(
      "top=ignored\r\n"
      "[Main]\r\n"
      "  Path = C:\\out\\base  \r\n"
      "; gcopies=5\r\n"
      "quoted=\"  a b \"\n"
      "gcopies=12\r"
      "GCOPIES=99\r\n"
      "empty=\r\n"
      "[main]\r\n"
      "gxml=0\r\n"
      "[Other]\r\n"
      "gxml=-1");
  // A nullopt value means the lookup must find nothing. An empty string, as for "empty", means the
  // key exists with no text after "=".
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Main", "path", "C:\\out\\base"},  // blanks around key and value dropped
      {"MAIN", "Gcopies", "12"},          // names match with case ignored; the first key wins
      {"Main", "quoted", "  a b "},       // one pair of quotes removed
      {"Main", "empty", ""},
      {"Main", "gxml", std::nullopt},  // a second section of the same name is not read
      {"Other", "gxml", "-1"},         // last line without a line break
      {"Main", "top", std::nullopt},   // a key before any section belongs to none
      {"Main", "; gcopies", std::nullopt},
      {"Missing", "path", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file.ReadString(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  // With the third argument, a missing key returns that default ("10") instead of nullopt.
  EXPECT_EQ(file.ReadString("Main", "nokey", "10"), "10");
}

// Writes edit the parsed lines in place. A changed key keeps its file spelling ("SynAdj") and its
// LF ending but loses the blanks around "=". A new key goes right after the last key line of its
// section, ahead of the blank line, with CRLF. An unknown section is appended at the end.
TEST(IniFile, WritingChangesOnlyTheKeyAndKeepsEveryOtherLine) {
  IniFile file = IniFile::Parse(
      "; made by hand\n"
      "[Server]\n"
      "url=http://x/4syn.php\n"
      "[Main]\n"
      "SynAdj = 0\n"
      "\n"
      "[Tail]\n"
      "a=1");
  // The lower-case "main" and "synadj" still find "[Main]" and "SynAdj", because names match with
  // case ignored.
  file.WriteString("main", "synadj", "-1");
  file.WriteString("Main", "path", "base");
  // "a=1" had no line break, so one is added before "b=2" is appended under it.
  file.WriteString("Tail", "b", "2");
  file.WriteString("New", "c", "3");
  EXPECT_EQ(file.Bytes(),
            "; made by hand\n"
            "[Server]\n"
            "url=http://x/4syn.php\n"
            "[Main]\n"
            "SynAdj=-1\n"
            "path=base\r\n"
            "\n"
            "[Tail]\n"
            "a=1\r\n"
            "b=2\r\n"
            "[New]\r\n"
            "c=3\r\n");
}

// A path with no file loads as an empty IniFile rather than failing. Save then writes only the
// sections and keys written so far, with CRLF endings.
TEST(IniFile, MissingFileReadsAsEmptyAndSaveReplacesTheFile) {
  test::TempFolder folder;
  const auto path = folder.Path() / "govnosets.ini";
  IniFile file = IniFile::Load(path);
  EXPECT_EQ(file.ReadString("Main", "path"), std::nullopt);
  file.WriteString("Main", "path", "x");
  file.Save(path);
  EXPECT_EQ(ReadFileBytes(path), "[Main]\r\npath=x\r\n");
  // The "gone" folder is never created, so the file cannot be opened and Save throws
  // FileOpenError.
  EXPECT_THROW(file.Save(folder.Path() / "gone" / "govnosets.ini"), FileOpenError);
}

// A nullopt column means that parser must throw SettingValueError. Booleans accept any integer
// (nonzero is true), "true"/"false" in any case, and decimals such as "0.5" or "1e3". Integers
// accept "$" and "0x" hex after a sign, and an overlong number comes back as the largest long
// long. Hex is not a boolean, and "inf", "0x", "--1", "1 2" and the empty string fail both
// parsers.
TEST(SettingValues, BooleansAndIntegers) {
  const struct {
    const char* value;
    std::optional<bool> boolean;
    std::optional<long long> integer;
  } cases[] = {
      {"-1", true, -1},
      {"0", false, 0},
      {"2", true, 2},
      {"7", true, 7},
      {"+3", true, 3},
      {"True", true, std::nullopt},
      {"true", true, std::nullopt},
      {"FALSE", false, std::nullopt},
      {"0.0", false, std::nullopt},
      {"0.5", true, std::nullopt},
      {"1e3", true, std::nullopt},
      {"$1F", std::nullopt, 31},
      {"0x1f", std::nullopt, 31},
      {"-$10", std::nullopt, -16},
      {"99999999999999999999", true, 9223372036854775807LL},
      {"yes", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"0x", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
  };
  // Each value goes through both parsers independently, so one row checks both accepted results or
  // both errors.
  for (const auto& c : cases) {
    if (c.boolean) {
      EXPECT_EQ(ParseBoolean(c.value), *c.boolean) << c.value;
    } else {
      EXPECT_THROW(ParseBoolean(c.value), SettingValueError) << c.value;
    }
    if (c.integer) {
      EXPECT_EQ(ParseInteger(c.value), *c.integer) << c.value;
    } else {
      EXPECT_THROW(ParseInteger(c.value), SettingValueError) << c.value;
    }
  }
}

TEST(SettingValues, ErrorTextsNameTheValue) {
  // The lambda returns the message of the thrown SettingValueError, or an empty string if nothing
  // was thrown, which then fails the comparison.
  const auto message = [](auto parse, std::string value) {
    try {
      parse(value);
    } catch (const SettingValueError& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(message(ParseBoolean, "yes"), "'yes' is not a valid boolean value");
  EXPECT_EQ(message(ParseInteger, test::W("да")), "'да' is not a valid integer value");
}

// Records what restoring sets, in order.
class RecordedControls : public SettingsControls {
 public:
  // Each setter call is appended here, so a repeated or skipped call would show.
  std::vector<std::string> order;
  // Keeps only the last value set per key.
  std::map<std::string, std::string> values;

  void SetAdjcheck(bool checked) override { Set("adjcheck", checked); }
  void SetSynadj(bool checked) override { Set("synadj", checked); }
  void SetSynuser(bool checked) override { Set("synuser", checked); }
  void SetSyngverb(bool checked) override { Set("syngverb", checked); }
  void SetSyncount(int item) override { Set("syncount", item); }
  void SetPath(const std::string& path) override { Record("path", path); }
  void SetGcopies(long long copies) override { Set("gcopies", copies); }
  void SetGxml(bool checked) override { Set("gxml", checked); }
  void SetDiff(bool checked) override { Set("diff", checked); }
  void SetDiffspin(int percent) override { Set("diffspin", percent); }
  void SetKeepQuoted(bool checked) override { Set("keepquoted", checked); }

 private:
  // Booleans and ints widen to long long, so a checked box records "1" and an unchecked one "0".
  // The path alone is recorded as given.
  void Set(const std::string& key, long long value) { Record(key, std::to_string(value)); }
  void Record(const std::string& key, std::string value) {
    order.push_back(key);
    values[key] = std::move(value);
  }
};

// An empty file makes every key fall back to its default, and the setters must still run in this
// fixed sequence. The defaults are synadj, synuser and gxml on, syncount 0, gcopies 10 and
// diffspin 80.
TEST(StoredSettings, RestoresDefaultsInTheOrderOfReading) {
  RecordedControls controls;
  RestoreSettings(IniFile(), controls);
  EXPECT_EQ(controls.order, (std::vector<std::string>{"adjcheck", "synadj", "synuser", "syngverb", "syncount", "path",
                                                      "gcopies", "gxml", "diff", "diffspin", "keepquoted"}));
  EXPECT_EQ(controls.values, (std::map<std::string, std::string>{{"adjcheck", "0"},
                                                                 {"synadj", "1"},
                                                                 {"synuser", "1"},
                                                                 {"syngverb", "0"},
                                                                 {"syncount", "0"},
                                                                 {"path", ""},
                                                                 {"gcopies", "10"},
                                                                 {"gxml", "1"},
                                                                 {"diff", "0"},
                                                                 {"diffspin", "80"},
                                                                 {"keepquoted", "0"}}));
}

// Each row restores a lone key in [Main], with the rest left at defaults. The values are clamped:
// syncount to -1..2, gcopies to 1..9999999 (0 becomes 1), diffspin to 0..100. Any nonzero boolean,
// "5" or "True", restores as 1.
TEST(StoredSettings, StoredValuesAreBroughtIntoRange) {
  const struct {
    const char* line;
    const char* key;
    const char* restored;
  } cases[] = {
      {"syncount=7", "syncount", "2"},   {"syncount=-5", "syncount", "-1"},
      {"gcopies=0", "gcopies", "1"},     {"gcopies=123456789012", "gcopies", "9999999"},
      {"gxml=0", "gxml", "0"},           {"gxml=5", "gxml", "1"},
      {"synadj=True", "synadj", "1"},    {"adjcheck=true", "adjcheck", "1"},
      {"synuser=0", "synuser", "0"},     {"path=C:\\out\\x", "path", "C:\\out\\x"},
      {"diffspin=150", "diffspin", "100"}, {"diffspin=-1", "diffspin", "0"},
      {"diff=1", "diff", "1"},           {"keepquoted=1", "keepquoted", "1"},
  };
  for (const auto& c : cases) {
    RecordedControls controls;
    RestoreSettings(IniFile::Parse(std::string("[Main]\r\n") + c.line + "\r\n"), controls);
    EXPECT_EQ(controls.values[c.key], c.restored) << c.line;
  }
}

// Restoring applies keys one by one and throws at the first bad value. The keys read before it
// stay set, and the valid syncount after it is never reached.
TEST(StoredSettings, AFaultyValueStopsRestoringAtItsKey) {
  RecordedControls controls;
  const IniFile file = IniFile::Parse("[Main]\r\nadjcheck=0\r\nsynadj=0\r\nsynuser=yes\r\nsyncount=1\r\n");
  try {
    RestoreSettings(file, controls);
    ADD_FAILURE() << "no error for synuser=yes";
  } catch (const SettingValueError& error) {
    EXPECT_STREQ(error.what(), "'yes' is not a valid boolean value");
    // details() names the file, the section and the key, besides the value named in what().
    EXPECT_EQ(error.details(), "govnosets.ini, [Main] synuser");
  }
  EXPECT_EQ(controls.order, (std::vector<std::string>{"adjcheck", "synadj"}));
}

// Storing writes booleans as -1 or 0 and does not clamp: gcopies stays 0, though restoring would
// raise it to 1. As the expected text shows, kNoModeSelected is stored as syncount=-1.
TEST(StoredSettings, StoresTheKeysInOrderKeepingOtherSections) {
  StoredSettings settings;
  settings.path = test::W("/tmp/вывод");
  settings.gcopies = 0;
  settings.options.mode = kNoModeSelected;
  IniFile fresh;
  StoreSettings(fresh, settings);
  EXPECT_EQ(fresh.Bytes(), test::W("[Main]\r\npath=/tmp/вывод\r\ngcopies=0\r\ngxml=-1\r\nadjcheck=0\r\nsynadj=-1\r\n"
                                   "syngverb=0\r\nsynuser=-1\r\nsyncount=-1\r\ndiff=0\r\ndiffspin=80\r\n"
                                   "keepquoted=0\r\n"));

  // Keys already in [Main] are rewritten where they stand ("True" becomes "-1"), and the missing
  // ones are appended in store order. The [Report] section is left untouched.
  IniFile existing = IniFile::Parse("[Report]\r\nurl=x\r\n[Main]\r\nsyncount=2\r\nsynadj=True\r\n");
  StoreSettings(existing, settings);
  EXPECT_EQ(existing.Bytes(),
            "[Report]\r\nurl=x\r\n[Main]\r\nsyncount=-1\r\nsynadj=-1\r\n"
            "path=" + test::W("/tmp/вывод") + "\r\ngcopies=0\r\ngxml=-1\r\nadjcheck=0\r\nsyngverb=0\r\nsynuser=-1\r\n"
            "diff=0\r\ndiffspin=80\r\nkeepquoted=0\r\n");
}

}  // namespace
}  // namespace slovomol
