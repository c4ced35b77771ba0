// AES-128 in ECB mode on whole 16-byte blocks, over OpenSSL's libcrypto.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace slovomol {

using AesKey = std::array<std::uint8_t, 16>;

// A byte buffer read from a position, as the decoder walks it.
struct MemoryStream {
  std::string bytes;
  std::size_t position = 0;
};

// Deciphers count bytes of the source from its position into the destination.
// A count of 0 means the whole source from position 0. Raises AesError
// "Invalid buffer size for decryption" unless the count is whole blocks.
void AesDecryptStream(MemoryStream& source, std::size_t count, const AesKey& key, MemoryStream& destination);

// Enciphers whole blocks; the resource writer's side.
std::string AesEncryptBlocks(std::string_view plain, const AesKey& key);

}  // namespace slovomol
