// Flag values shared by the commands: numbers and the list of checked options.
#pragma once

#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "cli_io.h"
#include "protected_words.h"
#include "rewrite_options.h"
#include "similarity_limit.h"
#include "text_decoding.h"

namespace slovomol::cli {

template <typename Number>
Number ParseNumber(const std::string& flag, const std::string& value) {
  Number number{};
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) {
    throw UsageError("invalid value for " + flag + ": '" + value + "'");
  }
  return number;
}

// --cp1251 and --utf8, which every command that reads text takes.
struct EncodingFlags {
  TextEncoding input = TextEncoding::kDetect;

  // --cp1251 also writes Windows-1251 where a command writes text.
  bool Cp1251Output() const { return input == TextEncoding::kCp1251; }
  // Takes `arg` when it is one of the two flags; they exclude each other.
  bool Take(const std::string& arg);
};

// The lines of a command's usage that explain the two flags (a literal, so
// that the usage texts can take it in).
#define SLOVOMOL_ENCODING_FLAGS_USAGE                                              \
  "  --cp1251        the input is Windows-1251 (and so is written text)\n"      \
  "  --utf8          the input is UTF-8\n"                                       \
  "                  (without either: UTF-8 with or without its mark, UTF-16\n"  \
  "                  with its mark, otherwise Windows-1251; bytes invalid in the\n" \
  "                  encoding given stop the command, naming the first one)\n"

// "adjcheck,synadj,syngverb,synuser" or a part of it; an empty list checks none.
void ParseOptionList(const std::string& list, RewriteOptions& options);

// --mode: 0, 1, 2 or -1.
int ParseMode(const std::string& flag, const std::string& value);

// --folder, --mode and --options, which every command that looks words up
// takes: applies `arg`, with its value from `value`, when it is one of them.
bool TakeDictionaryFlag(const std::string& arg, const std::function<const std::string&()>& value,
                        std::optional<std::filesystem::path>& folder, RewriteOptions& options);

// --keep FILE and --keep-quoted: what a rewrite leaves as it is.
struct KeepFlags {
  std::optional<std::filesystem::path> file;  // keep.txt among the program's files when not given
  bool quoted = false;

  // Takes `arg` when it is one of the two flags.
  bool Take(const std::string& arg, const std::function<const std::string&()>& value);
  // The words of FILE, which must exist, or of the program's keep.txt when
  // there is one.
  ProtectedWords Load(const ProgramFiles& files) const;
};

// The usage lines of --keep and --keep-quoted.
#define SLOVOMOL_KEEP_FLAGS_USAGE                                                      \
  "  --keep FILE     words and phrases, one a line, that stay as they are in\n"       \
  "                  every form (default: keep.txt beside user.txt, if there is one)\n" \
  "  --keep-quoted   leave everything in quotation marks as it is\n"

// --max-similarity: a percentage from 0 to 100.
double ParseSimilarityLimit(const std::string& flag, const std::string& value);

// The same options in the broader mode that a similarity limit may fall
// back on: "Много вариантов" for "Мало вариантов"; nothing for the others.
std::optional<RewriteOptions> BroaderOptions(const RewriteOptions& options);

}  // namespace slovomol::cli
