// The built-in dictionaries as resources: hexadecimal text of a 4-byte plain
// length and AES-128-ECB blocks, deciphered with a key built from pieces.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "aes_ecb.h"
#include "string_list.h"

namespace slovomol {

// The key text of a resource is these five pieces joined, the second and
// fourth descrambled with their text keys first; its first 16 characters are
// the key. Spreading it out keeps it from standing in the program as one value.
struct KeyPieces {
  std::string piece1;      // 4 upper-case hexadecimal digits
  std::string scrambled2;  // 16 lower-case hexadecimal digits
  std::string text_key2;   // 5 characters
  std::string piece3;      // 8 upper-case hexadecimal digits
  std::string scrambled4;
  std::string text_key4;
  std::string piece5;  // 4 upper-case hexadecimal digits
};

std::string BuildKeyText(const KeyPieces& pieces);

// The first min(16, length) characters of the key text, the rest zero.
AesKey KeyFromText(std::string_view key_text);

// Finds a resource's text by its upper-case name.
using ResourceLookup = std::function<std::optional<std::string_view>(std::string_view name)>;

// Decodes one resource into its list of dictionary lines. Raises
// ResourceError, ListError, ConvertError or AesError with their exact messages.
StringList LoadDictionaryResource(std::string_view name, std::string_view key_text, const ResourceLookup& lookup);

// The resource text for a plain dictionary: the last block filled with zero
// bytes, enciphered, the plain length in front, one line of hexadecimal text.
std::string EncodeDictionaryResource(std::string_view plain, std::string_view key_text);

}  // namespace slovomol
