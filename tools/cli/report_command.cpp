/*
 * Sends one phrase, read from a file or standard input, as a nonsense report and prints the
 * window's messages. RunReport parses the flags, decodes the phrase and checks it with CR LF line
 * breaks. It refuses an empty, one-word or oversized phrase before anything is sent. Otherwise it
 * posts the form body and reports success or failure through the exit code.
 */
#include "report_command.h"

#include <ostream>

#include "cli_flags.h"
#include "cli_io.h"
#include "cp1251_codec.h"
#include "endpoint.h"
#include "report_client.h"
#include "report_form.h"
#include "text_counts.h"
#include "toolfunc.h"

namespace slovomol::cli {

const char* const kReportUsage =
    "usage: slovomol-cli report [--endpoint URL] [--cp1251 | --utf8] [FILE]\n"
    "\n"
    "Sends the phrase in FILE (or standard input), trimmed, as a nonsense report\n"
    "and prints the message the window would show. Exits 0 after a 2xx answer,\n"
    "1 when the phrase is empty, one word or too long (nothing is sent), 2 for\n"
    "a wrong command line, 3 when the exchange failed (the reason goes to\n"
    "standard error). Line breaks inside the phrase go out as CR LF, as the\n"
    "window sends them.\n"
    "\n"
    "  --endpoint URL   http://HOST[:PORT]/PATH to report to; default "
    SLOVOMOL_REPORT_ENDPOINT "\n"
    SLOVOMOL_ENCODING_FLAGS_USAGE;

namespace {

struct ReportArgs {
  Endpoint endpoint;
  EncodingFlags encoding;
  std::string file;
};

// The default address goes through the same check as a given one. Only the last --endpoint counts,
// and a second file name is refused.
ReportArgs ParseArgs(const std::vector<std::string>& args) {
  ReportArgs parsed;
  std::string url = kDefaultReportEndpoint;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (parsed.encoding.Take(args[i])) {
      continue;
    } else if (args[i] == "--endpoint") {
      if (++i == args.size()) throw UsageError("--endpoint needs a URL");
      url = args[i];
    } else if (args[i].starts_with("--") || !parsed.file.empty()) {
      throw UsageError("unexpected argument '" + args[i] + "'");
    } else {
      parsed.file = args[i];
    }
  }
  const auto endpoint = ParseEndpoint(url);
  if (!endpoint) throw UsageError("not an http://HOST[:PORT]/PATH address: '" + url + "'");
  parsed.endpoint = *endpoint;
  return parsed;
}

}  // namespace

int RunReport(const std::vector<std::string>& args, Streams streams) {
  const ReportArgs parsed = ParseArgs(args);
  const MarkedText text = ReadSource(parsed.file, streams.in, parsed.encoding.input);
  const CheckedPhrase checked = CheckPhrase(WithCrLfLineBreaks(text.text));
  // The messages are UTF-8 literals. They are converted to Windows-1251, their CR LF breaks become
  // LF, and they are then written in the output encoding chosen by --cp1251.
  const auto say = [&](std::ostream& out, const char* message) {
    out << ToOutside(ReplaceEvery(Utf8ToCp1251(message), "\r\n", "\n"), parsed.encoding.Cp1251Output()) << "\n";
  };
  if (checked.check == PhraseCheck::kEmpty) return say(streams.err, kNoPhraseMessage), 1;
  if (checked.check == PhraseCheck::kOneWord) return say(streams.err, kOneWordMessage), 1;
  // The length limit applies to the checked phrase, after its line breaks became CR LF.
  if (!FitsReportLimit(checked.phrase)) {
    streams.err << "the phrase is too long to report: its form may be " << kReportBodyLimit << " bytes at most\n";
    return 1;
  }
  ReportClient client;
  const ReportOutcome outcome = client.Send(parsed.endpoint, ReportFormBody(checked.phrase));
  // The thanks message is printed whether or not delivery succeeded; only the exit code and the
  // line on standard error mark a failed exchange.
  say(streams.out, kThanksMessage);
  if (outcome.Delivered()) return 0;
  streams.err << "the report was not delivered: " << outcome.failure << "\n";
  return kReportFailedExit;
}

}  // namespace slovomol::cli
