/*
 * Reads the key configuration into a map from resource name to its KeyPieces, skipping empty lines
 * and lines starting with '#'.
 */
#include "key_config.h"

#include <sstream>
#include <stdexcept>

namespace slovomol {

std::map<std::string, KeyPieces> ReadKeyConfig(const std::filesystem::path& file) {
  StringList lines;
  lines.LoadFromFile(file);
  std::map<std::string, KeyPieces> keys;
  for (const std::string& line : lines.Lines()) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    KeyPieces pieces;
    // Fields are separated by whitespace. Fewer than eight throws std::runtime_error naming the
    // file and the line; anything after the eighth field is ignored.
    if (!(fields >> name >> pieces.piece1 >> pieces.scrambled2 >> pieces.text_key2 >> pieces.piece3 >>
          pieces.scrambled4 >> pieces.text_key4 >> pieces.piece5)) {
      throw std::runtime_error("bad key line in " + file.string() + ": " + line);
    }
    // A later line for the same name replaces the earlier one.
    keys[name] = pieces;
  }
  return keys;
}

}  // namespace slovomol
