/*
 * Runs one rewrite of a text from the command line. RunRewrite parses the flags and decodes the
 * source, cutting it at a NUL byte unless it is UTF-16. It trims the text, sets up the working
 * dictionary and a Rewriter, then either rewrites once or draws until a similarity limit is met.
 * Characters Windows-1251 lacks travel as marks in the text, and the decoded foreign list is used
 * only at the end to write UTF-8.
 */
#include "rewrite_command.h"

#include <iostream>
#include <optional>

#include "cli_flags.h"
#include "cli_io.h"
#include "cp1251.h"
#include "errors.h"
#include "intensifiers.h"
#include "result_assembly.h"
#include "rewriter.h"
#include "shingles.h"
#include "user_texts.h"

namespace slovomol::cli {

const char* const kRewriteUsage =
    "usage: slovomol-cli rewrite [--folder DIR] [--mode 0|1|2|-1] [--options LIST]\n"
    "                            [--seed N] [--marked] [--cp1251 | --utf8]\n"
    "                            [--no-context-check] [--max-similarity N]\n"
    "                            [--keep FILE] [--keep-quoted] [FILE]\n"
    "\n"
    "Rewrites the text of FILE (or standard input) once and writes the result to\n"
    "standard output, with no line break added. The source is trimmed first.\n"
    "\n"
    "  --folder DIR    program folder holding user.txt and bigfuckdic.txt; it must\n"
    "                  exist (default: the desktop program's files: the folder of\n"
    "                  this executable, or the per-user folders of an installed one)\n"
    "  --mode M        synonym mode: 0 few variants (default), 1 many variants,\n"
    "                  2 the huge dictionary bigfuckdic.txt, -1 no mode selected\n"
    "  --options LIST  comma-separated checked options out of\n"
    "                  adjcheck,synadj,syngverb,synuser (default: synadj,synuser);\n"
    "                  an empty LIST checks none\n"
    "  --seed N        make every random draw reproducible from N\n"
    "  --marked        print the token items joined as they are, change marks\n"
    "                  kept and nothing upper-cased, instead of the shown text\n"
    SLOVOMOL_ENCODING_FLAGS_USAGE
    "  --no-context-check  let the words of the built-in lines replace a token\n"
    "                  whatever the sentence around it (for measurements)\n"
    "  --max-similarity N  rewrite again until the result is at most N per cent\n"
    "                  similar to the source (three-word shingles, as the window\n"
    "                  shows), falling back from mode 0 on mode 1; exit status 3\n"
    "                  and nothing written when no draw gets there\n"
    SLOVOMOL_KEEP_FLAGS_USAGE
    "\n"
    "A NUL byte ends the source text; standard error tells its offset and how\n"
    "many bytes were ignored.\n"
    "\n"
    "Exit status 1, with the message on standard error, for a blank source\n"
    "(\"" SLOVOMOL_NO_SOURCE_TEXT "\"), mode 2 without bigfuckdic.txt\n"
    "(\"" SLOVOMOL_NO_HUGE_DICTIONARY_TEXT "\") and any other error.\n";

namespace {

// Draws of one rewrite under --max-similarity, in each mode.
constexpr int kRewriteDraws = 20;

struct RewriteArgs {
  std::optional<std::filesystem::path> folder;  // the program's own files when not given
  RewriteOptions options;
  std::optional<std::uint64_t> seed;
  bool marked = false;
  EncodingFlags encoding;
  bool context_check = true;
  std::optional<double> max_similarity;
  KeepFlags keep;
  std::string file;
};

// The value lambda reads the next argument and advances i through its reference, so a flag's value
// is never taken as an argument of its own. A flag given twice keeps its last value, and a second
// positional argument is refused.
RewriteArgs ParseArgs(const std::vector<std::string>& args) {
  RewriteArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (TakeDictionaryFlag(arg, value, parsed.folder, parsed.options)) {
      continue;
    } else if (arg == "--seed") {
      parsed.seed = ParseNumber<std::uint64_t>(arg, value());
    } else if (arg == "--marked") {
      parsed.marked = true;
    } else if (parsed.encoding.Take(arg)) {
      continue;
    } else if (arg == "--no-context-check") {
      parsed.context_check = false;
    } else if (arg == "--max-similarity") {
      parsed.max_similarity = ParseSimilarityLimit(arg, value());
    } else if (parsed.keep.Take(arg, value)) {
      continue;
    } else if (arg.starts_with("--") || !parsed.file.empty()) {
      throw UsageError("unexpected argument '" + arg + "'");
    } else {
      parsed.file = arg;
    }
  }
  return parsed;
}

// A code-0 byte ends the text, as it does in the window; the user is told
// rather than handed a shortened result without a word.
std::string_view UpToNul(std::string_view bytes, std::ostream& err) {
  // For 10 bytes with a NUL at offset 4, the message names offset 4 and 6 ignored bytes, and the
  // first 4 bytes are returned.
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return bytes;
  err << "the source holds a NUL byte at offset " << nul << ": the text ends there, the " << bytes.size() - nul
      << " bytes from it on are ignored\n";
  return bytes.substr(0, nul);
}

}  // namespace

int RunRewrite(const std::vector<std::string>& args, Streams streams, const BuiltinDictionaries& lists) {
  const RewriteArgs parsed = ParseArgs(args);
  // The folder is checked before the source is read, so a wrong --folder ends the run with exit 1,
  // through main, even for a blank source.
  if (parsed.folder && !std::filesystem::is_directory(*parsed.folder)) {
    throw std::runtime_error("--folder: no such folder '" + parsed.folder->string() + "'");
  }
  // The file's bytes go once the text is decoded; the text is trimmed in place.
  MarkedText decoded = [&] {
    const std::string bytes = ReadSourceBytes(parsed.file, streams.in);
    // UTF-16 holds code-0 bytes in most characters.
    const std::string_view text = HasUtf16Mark(bytes) ? std::string_view(bytes) : UpToNul(bytes, streams.err);
    return DecodeSource(text, parsed.encoding.input, parsed.file);
  }();
  // decoded.foreign stays in place after the text is moved out, because the output at the end
  // needs it.
  std::string source = std::move(decoded.text);
  const std::string_view kept_text = TrimView(source);
  // The start offset and the kept size are taken before source changes, since kept_text points
  // into it. Cutting the tail first leaves the offset valid. For example, "  ab \n" gives start 2
  // and size 2; resize(4) leaves "  ab" and erase drops the two blanks, giving "ab".
  const auto start = static_cast<std::size_t>(kept_text.data() - source.data());
  source.resize(start + kept_text.size());
  source.erase(0, start);
  if (source.empty()) {
    streams.err << kNoSourceMessage << '\n';
    return 1;
  }
  const ProgramFiles files = CliProgramFiles(parsed.folder);
  WorkingDictionary dictionary(lists.synadj, lists.syngverbs, files);
  // A failed mode change is reported as the missing huge dictionary and ends the run before any
  // rewrite.
  if (!dictionary.ChangeMode(parsed.options.mode)) {
    streams.err << kNoHugeDictionaryMessage << '\n';
    return 1;
  }
  const FixedOptions options(parsed.options);
  const StringList intensifiers = BuildIntensifierList();
  const ProtectedWords kept = parsed.keep.Load(files);
  // With --seed, both the generator and the seed clock start from N, so repeated runs draw the
  // same way; without it, the default generator and SystemSeedClock are used. --no-context-check
  // passes no context lines to the Rewriter.
  RandomGenerator random = parsed.seed ? RandomGenerator(*parsed.seed) : RandomGenerator();
  Rewriter rewriter{options, dictionary, lists.adjectives, intensifiers, random,
                    parsed.seed ? CountingSeedClock(*parsed.seed) : SystemSeedClock(), {},
                    parsed.context_check ? &lists.context : nullptr, &kept, parsed.keep.quoted};
  std::optional<TokenItems> items;
  if (parsed.max_similarity) {
    // Only mode 0 has a broader mode. For the other modes the second Rewriter is still built, from
    // the same options, but it is not handed to the limit, so at most kRewriteDraws draws are
    // made.
    const std::optional<RewriteOptions> broader_options = BroaderOptions(parsed.options);
    const FixedOptions broader_source(broader_options.value_or(parsed.options));
    Rewriter broader = WithOptions(rewriter, broader_source);
    SimilarityGuard guard(*parsed.max_similarity);
    const SimilarityLimit limit{*parsed.max_similarity, kRewriteDraws, broader_options ? &broader : nullptr};
    LimitedDraw drawn = DrawWithinLimit(source, rewriter, limit, guard, [] { return false; });
    if (!drawn.items) {
      // The count covers both modes when the fallback was present, giving 40 draws from mode 0 and
      // 20 otherwise. The lowest similarity is written with a dot as the decimal separator.
      streams.err << "no rewrite came within " << *parsed.max_similarity << "% of the source in "
                  << limit.draws * (limit.broader ? 2 : 1) << " draws; the least similar was "
                  << FormatSimilarity(drawn.lowest, '.') << "\n";
      return 3;
    }
    items = std::move(drawn.items);
  } else {
    // Without a limit the text is rewritten once, with no similarity check.
    items = SynonymizeText(source, kDelimiters, rewriter);
  }
  // --marked joins the token items as they are; otherwise AssembleResult builds the text the
  // window would show.
  const std::string result = parsed.marked ? JoinMarkedItems(*items) : AssembleResult(std::move(*items)).text;
  // Trimming takes blanks only, so every mark is still there, in order.
  streams.out << ToOutside(result, parsed.encoding.Cp1251Output(), decoded.foreign);
  return 0;
}

}  // namespace slovomol::cli
