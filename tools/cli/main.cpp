// slovomol-cli: the rewriting engine for scripts, tests and benchmarks.
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "batch_command.h"
#include "cli_io.h"
#include "report_command.h"
#include "rewrite_command.h"
#include "spintax_command.h"
#include "standard_output.h"
#include "stats_command.h"
#include "synonyms_command.h"

namespace {

using namespace slovomol::cli;
using Args = std::vector<std::string>;

constexpr const char* kUsage =
    "usage: slovomol-cli COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  rewrite   rewrite a text once (slovomol-cli rewrite --help)\n"
    "  stats     counts and similarity of two texts (slovomol-cli stats --help)\n"
    "  batch     many variants as text files or one XML file (slovomol-cli batch --help)\n"
    "  report    send a nonsense report (slovomol-cli report --help)\n"
    "  synonyms  the words offered in place of a word (slovomol-cli synonyms --help)\n"
    "  spintax   a text as a template {a|b} of its rewrites (slovomol-cli spintax --help)\n"
    "\n"
    "slovomol-cli --version prints the version.\n";

// One subcommand: its name as typed, the usage text printed for its --help, and the function run
// with the remaining arguments and the standard streams.
struct Command {
  const char* name;
  const char* usage;
  std::function<int(const Args&, Streams)> run;
  // Only report sets this, to 2; every other command keeps 1.
  int usage_exit = 1;  // the exit code of a wrong command line
};

// The list is built once, on first use. The rewrite, synonyms and spintax lambdas load the
// built-in dictionaries themselves, so only those commands pay for the load, and they pay again on
// each call.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"rewrite", kRewriteUsage,
       [](const Args& args, Streams streams) {
         slovomol::BuiltinDictionaries lists;
         slovomol::LoadBuiltinDictionaries(lists);
         return RunRewrite(args, streams, lists);
       }},
      {"stats", kStatsUsage, RunStats},
      {"batch", kBatchUsage, RunBatchCommand},
      {"report", kReportUsage, RunReport, kReportUsageExit},
      {"synonyms", kSynonymsUsage,
       [](const Args& args, Streams streams) {
         slovomol::BuiltinDictionaries lists;
         slovomol::LoadBuiltinDictionaries(lists);
         return RunSynonyms(args, streams, lists);
       }},
      {"spintax", kSpintaxUsage,
       [](const Args& args, Streams streams) {
         slovomol::BuiltinDictionaries lists;
         slovomol::LoadBuiltinDictionaries(lists);
         return RunSpintax(args, streams, lists);
       }},
  };
  return commands;
}

int Run(const Args& args) {
  // No arguments at all is a wrong call and exits 1 after the usage; an explicit --help or -h
  // exits 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 1 : 0;
  }
  if (args[0] == "--version") {
    // SLOVOMOL_VERSION is pasted into the literal, so it has to expand to a string literal.
    std::cout << "slovomol-cli " SLOVOMOL_VERSION "\n";
    return 0;
  }
  const Args rest(args.begin() + 1, args.end());
  for (const Command& command : Commands()) {
    if (args[0] != command.name) continue;
    // Help is recognised only right after the command name; a --help further on is left to the
    // command's own parser.
    if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
      std::cout << command.usage;
      return 0;
    }
    try {
      return command.run(rest, Streams{std::cin, std::cout, std::cerr});
    } catch (const UsageError& error) {
      std::cerr << error.what() << "\n(see slovomol-cli " << command.name << " --help)\n";
      return command.usage_exit;
    } catch (const std::exception& error) {
      std::cerr << error.what() << "\n";
    }
    return 1;
  }
  // An unknown command gets the general usage on standard error, not standard output.
  std::cerr << "unknown command '" << args[0] << "'\n" << kUsage;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  StandardOutput standard_output;
  // The exit code of Run goes through standard_output.Finish together with standard error, and
  // main returns whatever Finish gives back.
  return standard_output.Finish(Run(Args(argv + 1, argv + argc)), std::cerr);
}
