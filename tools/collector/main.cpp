// slovomol-collector: the endpoint that keeps the nonsense reports, and the
// list of the phrases reported most.
#include <boost/asio/signal_set.hpp>
#include <charconv>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "collector_server.h"
#include "report_store.h"

namespace {

using namespace slovomol::collector;
using boost::asio::ip::tcp;

constexpr const char* kUsage =
    "usage: slovomol-collector [--listen ADDR:PORT] [--db FILE]\n"
    "       slovomol-collector --list [--top N] [--db FILE]\n"
    "\n"
    "Serves POST /4syn.php and keeps every report (time, phrase, sender) in an\n"
    "SQLite database; stops on Ctrl+C or SIGTERM. With --list, prints the\n"
    "phrases reported most: the count, a tab, the phrase (line breaks as \\r\\n).\n"
    "\n"
    "  --listen ADDR:PORT   where to listen; default 127.0.0.1:8080 (port 0: any free port)\n"
    "  --db FILE            the database; default reports.sqlite\n"
    "  --top N              list only the N phrases reported most\n";

struct Options {
  std::string listen = "127.0.0.1:8080";
  std::string db = "reports.sqlite";
  bool list = false;
  // Stays 0 unless --top is given, and --top only accepts values of 1 or more.
  std::int64_t top = 0;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool top_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // value() moves i onto the flag's argument; at the end of args it raises a usage error
    // instead.
    auto value = [&]() -> const std::string& {
      if (++i == args.size()) throw UsageError(arg + " needs a value");
      return args[i];
    };
    if (arg == "--listen") {
      options.listen = value();
    } else if (arg == "--db") {
      options.db = value();
    } else if (arg == "--list") {
      options.list = true;
    } else if (arg == "--top") {
      const std::string& number = value();
      // from_chars must consume every character: "5x" and "" fail, and a negative number parses
      // but fails the check for at least 1.
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), options.top);
      if (error != std::errc() || end != number.data() + number.size() || options.top < 1) {
        throw UsageError("--top needs a positive number");
      }
      top_given = true;
    } else {
      throw UsageError("unexpected argument '" + arg + "'");
    }
  }
  // Checked after the loop, so --top may come before or after --list.
  if (top_given && !options.list) throw UsageError("--top goes with --list");
  return options;
}

// "ADDR:PORT", an IPv6 address in brackets.
tcp::endpoint ParseListen(const std::string& text) {
  // Splitting at the last colon leaves an IPv6 address's own colons in the address: "[::1]:8080"
  // gives "[::1]" and "8080", and an unbracketed "::1:80" gives "::1" and port 80.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos) throw UsageError("--listen needs ADDR:PORT");
  std::string address = text.substr(0, colon);
  // Brackets are removed only as a matching pair around more than just the brackets themselves.
  if (address.size() > 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
  unsigned port = 0;
  const std::string digits = text.substr(colon + 1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // Parsing into unsigned rejects a sign, and the bound keeps the cast to unsigned short exact;
  // port 0 is allowed and lets the system pick a free port.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port > 65535) {
    throw UsageError("--listen needs a port from 0 to 65535");
  }
  boost::system::error_code bad;
  // make_address reports a bad address through the error code instead of throwing, so it becomes a
  // usage error.
  const auto ip = boost::asio::ip::make_address(address, bad);
  if (bad) throw UsageError("--listen needs an IP address, not '" + address + "'");
  return {ip, static_cast<unsigned short>(port)};
}

// One line per phrase: control characters are shown escaped.
std::string Printable(const std::string& phrase) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : phrase) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is doubled so that the escapes written here can't be mistaken for the same
    // characters in a phrase.
    if (c == '\r') shown += "\\r";
    else if (c == '\n') shown += "\\n";
    else if (c == '\t') shown += "\\t";
    else if (c == '\\') shown += "\\\\";
    else if (byte < 32 || byte == 127) shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    else shown += c;
  }
  return shown;
}

int List(const Options& options) {
  // Listing only reads, so the database is opened read-only.
  const ReportStore store(options.db, ReportStore::Access::kReadOnly);
  for (const PhraseCount& phrase : store.Top(options.top)) std::cout << phrase.count << '\t' << Printable(phrase.phrase) << '\n';
  return 0;
}

int Serve(const Options& options) {
  const tcp::endpoint listen = ParseListen(options.listen);
  ReportStore store(options.db);
  Collector collector(store, listen);
  // The signal set waits on the collector's own io_context, so Stop runs on Run's thread between
  // handlers, and Run then returns.
  boost::asio::signal_set signals(collector.io(), SIGINT, SIGTERM);
  signals.async_wait([&](boost::system::error_code, int) { collector.Stop(); });
  // Asked after construction so that the line shows the real port when port 0 was requested.
  const tcp::endpoint local = collector.local_endpoint();
  // std::endl flushes, so the line appears at once even when standard output is a pipe.
  std::cout << "slovomol-collector: listening on " << local << ", reports in " << options.db << std::endl;
  collector.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help is recognised only as the first argument; anywhere else, -h or --help is an unexpected
  // argument.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  try {
    const Options options = ParseOptions(args);
    return options.list ? List(options) : Serve(options);
  } catch (const UsageError& error) {
    // A usage error adds the usage text after the message; any other exception prints only the
    // message, and both end with exit status 1.
    std::cerr << "slovomol-collector: " << error.what() << "\n\n" << kUsage;
  } catch (const std::exception& error) {
    std::cerr << "slovomol-collector: " << error.what() << "\n";
  }
  return 1;
}
