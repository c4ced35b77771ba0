// Input and output of the command-line tool: files or standard streams,
// UTF-8 or Windows-1251 on the outside, Windows-1251 inside.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "program_files.h"

namespace slovomol::cli {

// Thrown for a wrong command line; the message is shown with the usage hint.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads FILE, or standard input when the path is empty, as Windows-1251 bytes.
std::string ReadSource(const std::string& path, std::istream& in, bool cp1251);

// The same in two steps: the bytes as they are, then their Windows-1251 form.
std::string ReadSourceBytes(const std::string& path, std::istream& in);
std::string FromOutside(std::string_view bytes, bool cp1251);

std::string ToOutside(std::string_view text, bool cp1251);

std::filesystem::path ExecutableFolder();

// The files of --folder when it is given, else those the desktop program
// would use: the folder of this executable or the per-user folders.
ProgramFiles CliProgramFiles(const std::optional<std::filesystem::path>& folder);

}  // namespace slovomol::cli
