// Input and output of the command-line tool: files or standard streams,
// UTF-8 or Windows-1251 on the outside, Windows-1251 inside.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "program_files.h"
#include "text_decoding.h"

namespace slovomol::cli {

// Thrown for a wrong command line; the message is shown with the usage hint.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads FILE, or standard input when the path is empty, as Windows-1251
// with the characters it lacks beside it: the encoding recognised as the
// desktop program's file loader does, or the one given. Raises
// InvalidEncodingError naming the source and the first byte that is not
// valid in the given encoding.
MarkedText ReadSource(const std::string& path, std::istream& in, TextEncoding encoding);

// The same in two steps: the bytes as they are, then their Windows-1251 form.
std::string ReadSourceBytes(const std::string& path, std::istream& in);
MarkedText DecodeSource(std::string_view bytes, TextEncoding encoding, const std::string& path);

// Text from the command line itself: Windows-1251 or UTF-8, a character that
// Windows-1251 lacks as its mark.
std::string FromOutside(std::string_view bytes, bool cp1251);

// Windows-1251 as it is, or UTF-8 with each mark's character put back.
std::string ToOutside(std::string_view text, bool cp1251, std::u32string_view foreign = {});

std::filesystem::path ExecutableFolder();

// The files of --folder when it is given, else those the desktop program
// would use: the folder of this executable or the per-user folders.
ProgramFiles CliProgramFiles(const std::optional<std::filesystem::path>& folder);

}  // namespace slovomol::cli
