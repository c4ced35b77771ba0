/*
 * Moves text between the outside encodings and the Windows-1251 form used inside, where each
 * character Windows-1251 lacks becomes a mark kept in a separate list. It also finds the program's
 * files. Reading is split into raw bytes and decoding so a caller can look at the bytes in
 * between, and ToOutside needs that list to put the marks back in order.
 */
#include "cli_io.h"

#include <istream>
#include <iterator>
#include <stdexcept>

#include "cp1251_codec.h"
#include "string_list.h"

namespace slovomol::cli {

MarkedText ReadSource(const std::string& path, std::istream& in, TextEncoding encoding) {
  return DecodeSource(ReadSourceBytes(path, in), encoding, path);
}

MarkedText DecodeSource(std::string_view bytes, TextEncoding encoding, const std::string& path) {
  try {
    return DecodeText(bytes, encoding);
  } catch (const InvalidEncodingError& error) {
    // The offset of the first bad byte is kept; only the message gains the name of the source.
    throw InvalidEncodingError((path.empty() ? "standard input" : path) + ": " + error.what(), error.offset());
  }
}

std::string ReadSourceBytes(const std::string& path, std::istream& in) {
  return path.empty() ? std::string(std::istreambuf_iterator<char>(in), {}) : ReadFileBytes(path);
}

std::string FromOutside(std::string_view bytes, bool cp1251) {
  // Only the converted text is returned; the characters behind its marks are not.
  return cp1251 ? std::string(bytes) : Utf8ToMarked(bytes).text;
}

std::string ToOutside(std::string_view text, bool cp1251, std::u32string_view foreign) {
  if (cp1251) return std::string(text);
  ForeignReader reader(foreign);
  return MarkedToUtf8(text, reader);
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the current directory stands in for the executable's folder.
  return error ? std::filesystem::current_path() : exe.parent_path();
}

ProgramFiles CliProgramFiles(const std::optional<std::filesystem::path>& folder) {
  return folder ? ProgramFiles(*folder) : LocateProgramFiles(ExecutableFolder());
}

}  // namespace slovomol::cli
