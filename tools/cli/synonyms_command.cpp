/*
 * Parses the synonyms arguments, builds the working dictionary from the built-in lists and the
 * program folder's files, switches it to the requested mode, then prints each word's candidates in
 * two sections. Text inside is Windows-1251: each word comes in through FromOutside, and each
 * printed line leaves through ToOutside for UTF-8 or Windows-1251 output. The fixed labels are
 * written as UTF-8 literals and go through Utf8ToCp1251 first, so a whole line is in one encoding
 * before it is converted out. The dictionary view is built once and serves every word.
 */
#include "synonyms_command.h"

#include <iostream>

#include "cli_flags.h"
#include "cli_io.h"
#include "cp1251.h"
#include "cp1251_codec.h"
#include "synonym_candidates.h"
#include "user_texts.h"

namespace slovomol::cli {

const char* const kSynonymsUsage =
    "usage: slovomol-cli synonyms [--folder DIR] [--mode 0|1|2|-1] [--options LIST]\n"
    "                             [--cp1251] WORD...\n"
    "\n"
    "Prints, for every WORD, the words the result editor's menu offers in its\n"
    "place, in the menu's order: the word on a line of its own, then\n"
    "  \"словари:\" the words of the user's and the built-in lines that hold it,\n"
    "  \"ещё:\" the broader suggestions, which rewrites never draw,\n"
    "each a comma-separated list, left out when empty; \"  нет вариантов\" when\n"
    "both are.\n"
    "\n"
    "  --folder DIR    program folder holding user.txt and bigfuckdic.txt; it must\n"
    "                  exist (default: the desktop program's files: the folder of\n"
    "                  this executable, or the per-user folders of an installed one)\n"
    "  --mode M        synonym mode, as for rewrite (default 0)\n"
    "  --options LIST  the checked options out of synadj,syngverb,synuser that\n"
    "                  choose the dictionaries, as for rewrite (default: synadj,synuser)\n"
    "  --cp1251        read and write Windows-1251 bytes instead of UTF-8\n"
    "\n"
    "Exit status 1, with the message on standard error, for no WORD, mode 2\n"
    "without bigfuckdic.txt (\"" SLOVOMOL_NO_HUGE_DICTIONARY_TEXT "\") and any other error.\n";

namespace {

struct SynonymsArgs {
  std::optional<std::filesystem::path> folder;  // the program's own files when not given
  RewriteOptions options;
  bool cp1251 = false;
  std::vector<std::string> words;
};

SynonymsArgs ParseArgs(const std::vector<std::string>& args) {
  SynonymsArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // value() moves i onto the flag's argument, so the loop never takes it for a WORD; a flag in
    // last place is a usage error.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    // The dictionary flags shared with rewrite fill folder and options; a flag taken here needs no
    // further check.
    if (TakeDictionaryFlag(arg, value, parsed.folder, parsed.options)) {
      continue;
    } else if (arg == "--cp1251") {
      parsed.cp1251 = true;
    } else if (arg.starts_with("--")) {
      throw UsageError("unexpected argument '" + arg + "'");
    } else {
      parsed.words.push_back(arg);
    }
  }
  // At least one WORD is required; flags alone are a usage error.
  if (parsed.words.empty()) throw UsageError("no WORD given");
  return parsed;
}

void PrintSection(std::ostream& out, const char* name, const std::vector<std::string>& words, bool cp1251) {
  // An empty section prints nothing at all, not even its label.
  if (words.empty()) return;
  std::string line = "  " + Utf8ToCp1251(name) + ": ";
  for (std::size_t n = 0; n < words.size(); ++n) line += (n > 0 ? ", " : "") + words[n];
  out << ToOutside(line, cp1251) << "\n";
}

}  // namespace

int RunSynonyms(const std::vector<std::string>& args, Streams streams, const BuiltinDictionaries& lists) {
  const SynonymsArgs parsed = ParseArgs(args);
  // Without --folder the program's own files are used; a given folder must be an existing
  // directory.
  if (parsed.folder && !std::filesystem::is_directory(*parsed.folder)) {
    throw std::runtime_error("--folder: no such folder '" + parsed.folder->string() + "'");
  }
  WorkingDictionary dictionary(lists.synadj, lists.syngverbs, CliProgramFiles(parsed.folder));
  // ChangeMode fails when the chosen mode needs the huge dictionary and it is missing; that ends
  // with exit 1 and the fixed message on standard error.
  if (!dictionary.ChangeMode(parsed.options.mode)) {
    streams.err << kNoHugeDictionaryMessage << '\n';
    return 1;
  }
  const auto dictionaries = dictionary.LookupView(parsed.options);
  const auto suggestions = ViewOfLines(lists.suggestions.Lines());
  for (const std::string& outside : parsed.words) {
    const std::string word = FromOutside(outside, parsed.cp1251);
    const CandidateSections sections = ListCandidates(word, "", "", *dictionaries, *suggestions);
    // The word is echoed exactly as given, in the outside encoding, without re-encoding.
    streams.out << outside << "\n";
    PrintSection(streams.out, "словари", sections.dictionaries, parsed.cp1251);
    PrintSection(streams.out, "ещё", sections.suggestions, parsed.cp1251);
    // The fallback line appears only when both sections are empty, that is, when neither was
    // printed.
    if (sections.Empty()) streams.out << ToOutside(Utf8ToCp1251("  нет вариантов"), parsed.cp1251) << "\n";
  }
  return 0;
}

}  // namespace slovomol::cli
