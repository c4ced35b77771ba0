/*
 * Parses the batch arguments, reads and trims the source, loads the built-in lists and the working
 * dictionary for the chosen mode, and builds a Rewriter plus a second one with broader options for
 * similarity retries. RunBatch then drives the run through CliHost, which supplies the source,
 * output kind and base name, prints throttled progress and reports stop requests. InterruptStops
 * is created only after all setup, just before RunBatch. While it lives, signal handlers write the
 * shared interrupted flag, which CliHost polls and which later sets the exit status; the old
 * handlers come back when the command returns.
 */
#include "batch_command.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>

#include "batch_run.h"
#include "batch_settings.h"
#include "builtin_dictionaries.h"
#include "cli_flags.h"
#include "cli_io.h"
#include "cp1251.h"
#include "intensifiers.h"
#include "shingles.h"
#include "user_texts.h"

namespace slovomol::cli {

// Adjacent literals, including the two flag macros placed between them without operators, are
// joined at compile time into one usage text.
const char* const kBatchUsage =
    "usage: slovomol-cli batch --count N --base PATH [--xml | --files] [--folder DIR]\n"
    "                          [--mode M] [--options LIST] [--seed N] [--cp1251 | --utf8]\n"
    "                          [--max-similarity N] [--keep FILE] [--keep-quoted] [FILE]\n"
    "\n"
    "Makes N rewritten variants of the text of FILE (or standard input), as the\n"
    "batch window does: one XML file PATH.titlesxml (the default) or the text\n"
    "files PATH_1.txt ... PATH_N.txt in Windows-1251 (in UTF-8 after its mark when\n"
    "the text holds characters that Windows-1251 lacks). The source is trimmed first.\n"
    "\n"
    "  --count N       number of variants, 1 to 9999999\n"
    "  --base PATH     folder and file name without extension\n"
    "  --xml, --files  the kind of output\n"
    "  --folder DIR    program folder holding user.txt and bigfuckdic.txt\n"
    "                  (default: the desktop program's files: the folder of this\n"
    "                  executable, or the per-user folders of an installed one)\n"
    "  --mode M        synonym mode: 0 few variants (default), 1 many variants,\n"
    "                  2 the huge dictionary bigfuckdic.txt, -1 no mode selected\n"
    "  --options LIST  comma-separated checked options out of\n"
    "                  adjcheck,synadj,syngverb,synuser (default: synadj,synuser)\n"
    "  --seed N        make every random draw reproducible from N\n"
    SLOVOMOL_ENCODING_FLAGS_USAGE
    "  --max-similarity N  write only variants at most N per cent similar to the\n"
    "                  source and to every variant written before (three-word\n"
    "                  shingles); a variant is drawn again, then in mode 1 when\n"
    "                  mode 0 is selected, and given up when no draw gets there\n"
    SLOVOMOL_KEEP_FLAGS_USAGE
    "\n"
    "Prints \"Выполнено! Результат в этой папке:\" and the folder on success (under\n"
    "--max-similarity first how many variants were written and, when some were\n"
    "given up, the lowest similarity their draws reached). Shows\n"
    "progress on standard error when it is a terminal. Ctrl-C, SIGTERM and SIGHUP\n"
    "stop the run after the variant being made (exit status 128 + the signal's\n"
    "number: 130 for Ctrl-C), keeping the text files written and writing no XML\n"
    "file. A run removes the temporary files that a killed run with the same\n"
    "base name left in its folder.\n"
    "Exit status 1, with the message on standard error, for a blank source, a\n"
    "count out of range, a missing base name, a file that can't be written and\n"
    "any other error.\n";

namespace {

// Draws of one variant under --max-similarity, in each mode.
constexpr int kBatchDraws = 10;

struct BatchArgs {
  std::optional<std::filesystem::path> folder;  // the program's own files when not given
  RewriteOptions options;
  std::optional<std::uint64_t> seed;
  // Kept optional so that a missing --count can be told apart from a given value and rejected
  // after parsing.
  std::optional<long long> count;
  std::string base;
  // The last of --xml and --files wins, since each only overwrites this field.
  bool xml = true;
  EncodingFlags encoding;
  std::optional<double> max_similarity;
  KeepFlags keep;
  std::string file;
};

// The value lambda advances i past the flag's argument, so the loop never reads it as a flag or
// file, and it throws when the flag comes last. For "--count 3 --base out in.txt" this gives count
// 3, base "out", file "in.txt". A second bare argument, or any unknown "--" flag, throws.
BatchArgs ParseArgs(const std::vector<std::string>& args) {
  BatchArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--count") parsed.count = ParseNumber<long long>(arg, value());
    else if (arg == "--base") parsed.base = value();
    else if (arg == "--xml") parsed.xml = true;
    else if (arg == "--files") parsed.xml = false;
    else if (TakeDictionaryFlag(arg, value, parsed.folder, parsed.options)) continue;
    else if (arg == "--seed") parsed.seed = ParseNumber<std::uint64_t>(arg, value());
    else if (parsed.encoding.Take(arg)) continue;
    else if (arg == "--max-similarity") parsed.max_similarity = ParseSimilarityLimit(arg, value());
    else if (parsed.keep.Take(arg, value)) continue;
    else if (arg.starts_with("--") || !parsed.file.empty()) throw UsageError("unexpected argument '" + arg + "'");
    else parsed.file = arg;
  }
  // The count is checked here as a long long, so a huge number is rejected before the int cast in
  // RunBatchCommand.
  if (!parsed.count || *parsed.count < kMinCopies || *parsed.count > kMaxCopies) {
    throw UsageError("--count takes a number from 1 to 9999999");
  }
  if (parsed.base.empty()) throw UsageError("--base needs a base name");
  return parsed;
}

// Holds the number of the signal that arrived, so 0 means run on and, for example, SIGINT's 2
// later gives exit status 130.
volatile std::sig_atomic_t interrupted = 0;  // the signal that asked the run to stop

// Ctrl-C, a kill's SIGTERM and a closed terminal's SIGHUP end the run after
// the variant being made, so no temporary file is left.
class InterruptStops {
 public:
  // Resetting the flag keeps a signal from an earlier run in the same process from stopping this
  // one. Each old action is saved at the same index as its signal.
  InterruptStops() {
    interrupted = 0;
    struct sigaction stop {};
    // A captureless lambda converts to the plain function pointer that sa_handler needs; it only
    // stores the signal number.
    stop.sa_handler = [](int signal) { interrupted = signal; };
    sigemptyset(&stop.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &stop, &previous_[i]);
  }
  // Puts back the saved actions, so after the run the three signals act as they did before.
  ~InterruptStops() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  }
  // A copy would restore the saved actions a second time when it is destroyed.
  InterruptStops(const InterruptStops&) = delete;
  InterruptStops& operator=(const InterruptStops&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> previous_{};
};

class CliHost : public BatchHost {
 public:
  CliHost(const BatchArgs& args, MarkedText source, std::ostream& err, bool show_progress)
      : args_(args), source_(std::move(source)), err_(err), show_progress_(show_progress) {}

  // Returns a copy on every call; source_ itself is never changed.
  MarkedText SourceText() override { return source_; }
  bool XmlOutput() override { return args_.xml; }
  std::filesystem::path BaseName() override { return args_.base; }
  // True once any of the three signals has arrived since the InterruptStops was built.
  bool StopRequested() override { return interrupted != 0; }

  // Prints at most once per 100 ms, except the last variant, which always prints and ends the
  // line. The "\r" overwrites the same terminal line. shown_ starts at the clock's epoch, so the
  // first call normally prints.
  void VariantDone(int done, int total) override {
    if (!show_progress_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total && now - shown_ < std::chrono::milliseconds(100)) return;
    shown_ = now;
    err_ << "\r" << done << " / " << total << (done == total ? "\n" : "") << std::flush;
  }

 private:
  // A reference: the parsed arguments must outlive the host, as they do in RunBatchCommand.
  const BatchArgs& args_;
  MarkedText source_;
  std::ostream& err_;
  bool show_progress_;
  std::chrono::steady_clock::time_point shown_;
};

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args, Streams streams) {
  const BatchArgs parsed = ParseArgs(args);
  MarkedText source = ReadSource(parsed.file, streams.in, parsed.encoding.input);
  source.text = Trim(source.text);  // blanks only: the marks stay, in order
  // A blank source ends the command with status 1 before any dictionary is loaded.
  if (source.text.empty()) {
    streams.err << kNoSourceMessage << '\n';
    return 1;
  }
  BuiltinDictionaries lists;
  LoadBuiltinDictionaries(lists);
  const ProgramFiles files = CliProgramFiles(parsed.folder);
  WorkingDictionary dictionary(lists.synadj, lists.syngverbs, files);
  // A false result, for example when bigfuckdic.txt is missing in mode 2, ends the command with
  // status 1.
  if (!dictionary.ChangeMode(parsed.options.mode)) {
    streams.err << kNoHugeDictionaryMessage << '\n';
    return 1;
  }
  SortSynadjForRun(lists.synadj, parsed.options.mode);
  const FixedOptions options(parsed.options);
  const StringList intensifiers = BuildIntensifierList();
  const ProtectedWords kept = parsed.keep.Load(files);
  // With --seed, both the random draws and the seed clock derive from N, so equal seeds give equal
  // output.
  RandomGenerator random = parsed.seed ? RandomGenerator(*parsed.seed) : RandomGenerator();
  Rewriter rewriter{options, dictionary, lists.adjectives, intensifiers, random,
                    parsed.seed ? CountingSeedClock(*parsed.seed) : SystemSeedClock(), {},
                    &lists.context, &kept, parsed.keep.quoted};
  // When BroaderOptions yields nothing, the broader rewriter still gets the original options, but
  // the limit below receives a null pointer, so no broader retry exists.
  const std::optional<RewriteOptions> broader_options = BroaderOptions(parsed.options);
  const FixedOptions broader_source(broader_options.value_or(parsed.options));
  Rewriter broader = WithOptions(rewriter, broader_source);
  std::optional<SimilarityLimit> limit;
  if (parsed.max_similarity) limit = SimilarityLimit{*parsed.max_similarity, kBatchDraws, broader_options ? &broader : nullptr};
  // Progress is shown only when the error stream is std::cerr and standard error is a terminal, so
  // redirected or substituted streams get none.
  CliHost host(parsed, std::move(source), streams.err, &streams.err == &std::cerr && ::isatty(STDERR_FILENO));
  // Installed only now, so a signal during setup keeps its default action. The handlers are
  // restored when the command returns.
  const InterruptStops interrupt;
  const BatchOutcome outcome = RunBatch(static_cast<int>(*parsed.count), host, rewriter, limit ? &*limit : nullptr);
  if (outcome.stopped) {
    streams.err << "\nStopped after " << outcome.made << " of " << *parsed.count << " variants\n";
    // For example, SIGTERM (15) gives 143. No success message is printed.
    return 128 + interrupted;
  }
  if (limit) {
    streams.out << "Записано вариантов: " << outcome.written << " из " << *parsed.count;
    if (outcome.written < *parsed.count) {
      streams.out << ", наименьшая схожесть: " << FormatSimilarity(outcome.lowest_similarity, '.');
    }
    streams.out << "\n";
  }
  // The folder is taken from the absolute base path, so a relative base such as "out/x" is
  // reported with its full path.
  streams.out << "Выполнено! Результат в этой папке:\n" << FolderOf(std::filesystem::absolute(parsed.base)) << "\n";
  return 0;
}

}  // namespace slovomol::cli
