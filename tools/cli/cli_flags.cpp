/*
 * Turns the flag strings shared by the commands into settings: option lists, the input encoding,
 * the mode, the keep file and the similarity limit. Each Take function and TakeDictionaryFlag
 * returns false for an argument that is not its own, so a command's parser can try them in turn
 * and then fall through to its own flags. A bad value throws UsageError.
 */
#include "cli_flags.h"

namespace slovomol::cli {

// All four options are cleared first, so the list replaces the defaults rather than adding to
// them. For "synadj,synuser" the first name ends at the comma at offset 6. The second has no
// comma, so the end is clamped to the size 13 and the name is "synuser"; start then becomes 14 and
// the loop ends. An empty list skips the loop and checks none, while an empty name, as after a
// trailing comma, is refused as unknown.
void ParseOptionList(const std::string& list, RewriteOptions& options) {
  options.adjcheck = options.synadj = options.syngverb = options.synuser = false;
  std::size_t start = 0;
  while (start <= list.size() && !list.empty()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    if (name == "adjcheck") options.adjcheck = true;
    else if (name == "synadj") options.synadj = true;
    else if (name == "syngverb") options.syngverb = true;
    else if (name == "synuser") options.synuser = true;
    else throw UsageError("unknown option in --options: '" + name + "'");
    start = comma + 1;
  }
}

bool EncodingFlags::Take(const std::string& arg) {
  TextEncoding given;
  if (arg == "--cp1251") given = TextEncoding::kCp1251;
  else if (arg == "--utf8") given = TextEncoding::kUtf8;
  else return false;
  // Giving the same flag twice is accepted; only giving the other flag conflicts.
  if (input != TextEncoding::kDetect && input != given) throw UsageError("--cp1251 and --utf8 exclude each other");
  input = given;
  return true;
}

int ParseMode(const std::string& flag, const std::string& value) {
  const int mode = ParseNumber<int>(flag, value);
  if (mode < -1 || mode > 2) throw UsageError(flag + " takes 0, 1, 2 or -1");
  return mode;
}

bool TakeDictionaryFlag(const std::string& arg, const std::function<const std::string&()>& value,
                        std::optional<std::filesystem::path>& folder, RewriteOptions& options) {
  if (arg == "--folder") folder = value();
  else if (arg == "--mode") options.mode = ParseMode(arg, value());
  else if (arg == "--options") ParseOptionList(value(), options);
  else return false;
  return true;
}

bool KeepFlags::Take(const std::string& arg, const std::function<const std::string&()>& value) {
  if (arg == "--keep") file = value();
  else if (arg == "--keep-quoted") quoted = true;
  else return false;
  return true;
}

ProtectedWords KeepFlags::Load(const ProgramFiles& files) const {
  return file ? ReadProtectedWords(*file) : LoadProtectedWords(files.ProtectedWordsFile());
}

double ParseSimilarityLimit(const std::string& flag, const std::string& value) {
  const double percent = ParseNumber<double>(flag, value);
  // The test is written as a negation so that a NaN, which from_chars can read, fails both
  // comparisons and is refused.
  if (!(percent >= 0 && percent <= 100)) throw UsageError(flag + " takes a percentage from 0 to 100");
  return percent;
}

std::optional<RewriteOptions> BroaderOptions(const RewriteOptions& options) {
  if (options.mode != kFewVariants) return std::nullopt;
  RewriteOptions broader = options;
  broader.mode = kManyVariants;
  return broader;
}

}  // namespace slovomol::cli
