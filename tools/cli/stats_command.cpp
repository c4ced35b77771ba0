/*
 * Parses the stats arguments, reads both files with the chosen input encoding and turns their line
 * breaks into CR LF so the counts match the editors. It then prints one count line per file and
 * the shingle similarity of the two converted texts.
 */
#include "stats_command.h"

#include <ostream>

#include "cli_flags.h"
#include "cli_io.h"
#include "shingles.h"
#include "text_counts.h"

namespace slovomol::cli {

const char* const kStatsUsage =
    "usage: slovomol-cli stats [--cp1251 | --utf8] SOURCE RESULT\n"
    "\n"
    "Prints the character and word counts of both files and their similarity\n"
    "on three-word shingles, as the main window shows them:\n"
    "  source: <characters> (<without spaces>), <words> words\n"
    "  result: <characters> (<without spaces>), <words> words\n"
    "  similarity: <percent>%\n"
    "Line breaks count as CR LF, as the editors hand them over.\n"
    "\n"
    SLOVOMOL_ENCODING_FLAGS_USAGE;

namespace {

void PrintCounts(std::ostream& out, const char* name, const std::string& text) {
  out << name << ": " << CharacterLabel(text) << ", " << WordLabel(text) << " words\n";
}

}  // namespace

int RunStats(const std::vector<std::string>& args, Streams streams) {
  EncodingFlags encoding;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    // Encoding flags are consumed first; any other argument starting with "--" is an error, and
    // everything else is a file name.
    if (encoding.Take(arg)) {
      continue;
    } else if (arg.starts_with("--")) {
      throw UsageError("unexpected argument '" + arg + "'");
    } else {
      files.push_back(arg);
    }
  }
  // The first file name is the source and the second the result, in the order given.
  if (files.size() != 2) throw UsageError("stats takes two files");
  const std::string source = WithCrLfLineBreaks(ReadSource(files[0], streams.in, encoding.input).text);
  const std::string result = WithCrLfLineBreaks(ReadSource(files[1], streams.in, encoding.input).text);
  PrintCounts(streams.out, "source", source);
  PrintCounts(streams.out, "result", result);
  // The similarity is formatted with '.' as the decimal separator.
  streams.out << "similarity: " << FormatSimilarity(ShingleSimilarity(source, result), '.') << "\n";
  return 0;
}

}  // namespace slovomol::cli
