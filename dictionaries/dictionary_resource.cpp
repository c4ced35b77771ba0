/*
 * Builds a resource's key and reads or writes the resource format. The resource text is a list
 * whose first line is hexadecimal; its bytes are a 4-byte little-endian length followed by AES
 * blocks. The deciphered bytes are loaded back as the list's lines. EncodeDictionaryResource
 * produces the same layout that LoadDictionaryResource reads.
 */
#include "dictionary_resource.h"

#include <algorithm>
#include <cstring>

#include "dictionary_errors.h"
#include "hex_text.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

// The reader skips this length field and deciphers everything after it.
constexpr std::size_t kLengthField = 4;

}  // namespace

std::string BuildKeyText(const KeyPieces& pieces) {
  return pieces.piece1 + DescrambleHexText(pieces.text_key2, pieces.scrambled2) + pieces.piece3 +
         DescrambleHexText(pieces.text_key4, pieces.scrambled4) + pieces.piece5;
}

AesKey KeyFromText(std::string_view key_text) {
  AesKey key{};
  // A key text shorter than 16 characters leaves the rest of the key zero, and a longer one is
  // cut. For example, 24 characters give their first 16.
  std::memcpy(key.data(), key_text.data(), std::min(key.size(), key_text.size()));
  return key;
}

StringList LoadDictionaryResource(std::string_view name, std::string_view key_text, const ResourceLookup& lookup) {
  const std::optional<std::string_view> text = lookup(name);
  if (!text) throw ResourceError("Resource " + std::string(name) + " not found");
  StringList list;
  // Only the first line is used; it holds the whole resource as hexadecimal.
  list.LoadFromText(*text);
  if (list.Count() == 0) throw ListError("List index out of bounds (0)");
  MemoryStream source{HexToBytes(list[0]), 0};
  source.position = std::min(kLengthField, source.bytes.size());  // the plain length is not used
  MemoryStream destination;
  // With 4 bytes or fewer the count passed is 0, which AesDecryptStream reads as the whole source
  // from position 0. A resource of only the 4-byte length field therefore raises AesError, while
  // an empty first line gives an empty list.
  AesDecryptStream(source, source.bytes.size() - source.position, KeyFromText(key_text), destination);
  // Replaces the hexadecimal line with the deciphered lines.
  list.LoadFromText(destination.bytes);
  return list;
}

std::string EncodeDictionaryResource(std::string_view plain, std::string_view key_text) {
  std::string blocks(plain);
  // At least one block: the reader refuses a resource without any, and a
  // block of zero bytes reads as the empty list.
  blocks.resize(std::max<std::size_t>(1, (plain.size() + 15) / 16) * 16, '\0');
  // Stored low byte first. For example, a length of 300 (0x12C) becomes the bytes 2C 01 00 00.
  const auto length = static_cast<std::uint32_t>(plain.size());
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((length >> shift) & 0xFF);
  // The padded size is a block multiple: 17 plain bytes pad to 32 and 0 bytes pad to 16.
  bytes += AesEncryptBlocks(blocks, KeyFromText(key_text));
  return BytesToHex(bytes);
}

}  // namespace slovomol
