/*
 * Writes a text as a spintax template of its possible rewrites. RunSpintax reads and decodes the
 * source, trims it and sets up the dictionary and a Rewriter as rewrite does, with the built-in
 * context lines always on. It then hands the text to SpintaxOf and writes the template in the
 * output encoding. There is no seed, similarity limit or marked output here.
 */
#include "spintax_command.h"

#include <optional>

#include "cli_flags.h"
#include "cp1251.h"
#include "intensifiers.h"
#include "spintax.h"
#include "user_texts.h"

namespace slovomol::cli {

const char* const kSpintaxUsage =
    "usage: slovomol-cli spintax [--folder DIR] [--mode 0|1|2|-1] [--options LIST]\n"
    "                            [--keep FILE] [--keep-quoted] [--cp1251 | --utf8] [FILE]\n"
    "\n"
    "Writes the text of FILE (or standard input) as a spintax template: every word\n"
    "for which a rewrite may draw more than one word becomes {word|word|...}, in\n"
    "the same form and case, under the checks of the selected mode; a word with\n"
    "one synonym is written replaced. Every expansion is a text that a rewrite\n"
    "with the same options, intensifiers left out, could write. The source is\n"
    "trimmed first; braces and bars of the source text are written as they are.\n"
    "\n"
    "  --folder DIR    program folder holding user.txt and bigfuckdic.txt\n"
    "  --mode M        synonym mode: 0 few variants (default), 1 many variants,\n"
    "                  2 the huge dictionary bigfuckdic.txt, -1 no mode selected\n"
    "  --options LIST  comma-separated checked options out of\n"
    "                  synadj,syngverb,synuser (default: synadj,synuser)\n"
    SLOVOMOL_KEEP_FLAGS_USAGE
    SLOVOMOL_ENCODING_FLAGS_USAGE
    "\n"
    "Exit status 1, with the message on standard error, for a blank source, mode 2\n"
    "without bigfuckdic.txt and any other error.\n";

namespace {

struct SpintaxArgs {
  std::optional<std::filesystem::path> folder;
  RewriteOptions options;
  KeepFlags keep;
  EncodingFlags encoding;
  std::string file;
};

// As in rewrite, the value lambda advances i past a flag's value. Dictionary, keep and encoding
// flags are tried in that order; anything else starting with "--", or a second file name, is
// refused.
SpintaxArgs ParseArgs(const std::vector<std::string>& args) {
  SpintaxArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (TakeDictionaryFlag(arg, value, parsed.folder, parsed.options)) continue;
    if (parsed.keep.Take(arg, value) || parsed.encoding.Take(arg)) continue;
    if (arg.starts_with("--") || !parsed.file.empty()) throw UsageError("unexpected argument '" + arg + "'");
    parsed.file = arg;
  }
  return parsed;
}

}  // namespace

int RunSpintax(const std::vector<std::string>& args, Streams streams, const BuiltinDictionaries& lists) {
  const SpintaxArgs parsed = ParseArgs(args);
  // No NUL check is made here, unlike rewrite; the bytes go to ReadSource whole.
  const MarkedText decoded = ReadSource(parsed.file, streams.in, parsed.encoding.input);
  // Trim returns a copy, so decoded stays whole and its foreign list is still there for the
  // output.
  const std::string source = Trim(decoded.text);
  if (source.empty()) {
    streams.err << kNoSourceMessage << '\n';
    return 1;
  }
  const ProgramFiles files = CliProgramFiles(parsed.folder);
  WorkingDictionary dictionary(lists.synadj, lists.syngverbs, files);
  // As in rewrite, a failed mode change ends the run with exit 1 before any template is built.
  if (!dictionary.ChangeMode(parsed.options.mode)) {
    streams.err << kNoHugeDictionaryMessage << '\n';
    return 1;
  }
  const FixedOptions options(parsed.options);
  const StringList intensifiers = BuildIntensifierList();
  const ProtectedWords kept = parsed.keep.Load(files);
  // The generator is unseeded and the seed clock is the system's, since this command has no
  // --seed.
  RandomGenerator random;
  Rewriter rewriter{options, dictionary, lists.adjectives, intensifiers, random, SystemSeedClock(), {},
                    &lists.context, &kept, parsed.keep.quoted};
  // A word holding a character that Windows-1251 lacks is never templated, so
  // every such character stands once, in order.
  streams.out << ToOutside(SpintaxOf(source, kDelimiters, rewriter), parsed.encoding.Cp1251Output(), decoded.foreign);
  return 0;
}

}  // namespace slovomol::cli
