// slovomol-cli: the rewriting engine for scripts, tests and benchmarks.
#include <iostream>
#include <string>
#include <vector>

#include "cli_io.h"
#include "errors.h"
#include "rewrite_command.h"

namespace {

constexpr const char* kUsage =
    "usage: slovomol-cli COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  rewrite   rewrite a text once (slovomol-cli rewrite --help)\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace slovomol::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 1 : 0;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  const bool wants_help = !rest.empty() && (rest[0] == "--help" || rest[0] == "-h");
  try {
    if (args[0] == "rewrite") {
      if (wants_help) {
        std::cout << kRewriteUsage;
        return 0;
      }
      const BuiltinLists lists;
      return RunRewrite(rest, Streams{std::cin, std::cout, std::cerr}, lists);
    }
    std::cerr << "unknown command '" << args[0] << "'\n" << kUsage;
    return 1;
  } catch (const UsageError& error) {
    std::cerr << error.what() << "\n(see slovomol-cli " << args[0] << " --help)\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
}
