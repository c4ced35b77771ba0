/*
 * Runs AES-128 in ECB mode through an OpenSSL cipher context with padding turned off, so the input
 * has to be whole 16-byte blocks. AesDecryptStream takes a span of the source stream, requires
 * whole blocks, appends the deciphered bytes to the destination and moves both positions on.
 * AesEncryptBlocks is the plain inverse and keeps no stream state.
 */
#include "aes_ecb.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "dictionary_errors.h"

namespace slovomol {
namespace {

constexpr std::size_t kBlock = 16;

std::string RunCipher(std::string_view input, const AesKey& key, bool encrypt) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // Sized one block larger than the input, because a single update call may write up to the input
  // length plus a block less one byte.
  std::string output(input.size() + kBlock, '\0');
  int written = 0;
  // Any failing step, including a failed context allocation, raises std::runtime_error rather than
  // AesError. No final call follows: with padding off, the update already writes every whole
  // block.
  if (!context ||
      EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
      EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
    throw std::runtime_error("AES cipher failed");
  }
  // Cut down to what the update reported. For whole-block input that is the input's length.
  output.resize(static_cast<std::size_t>(written));
  return output;
}

}  // namespace

void AesDecryptStream(MemoryStream& source, std::size_t count, const AesKey& key, MemoryStream& destination) {
  if (count == 0) {
    source.position = 0;
    count = source.bytes.size();
  } else {
    // Clamped to the bytes left after the position. For example, with 100 bytes at position 4, a
    // count of 200 becomes 96.
    count = std::min(count, source.bytes.size() - source.position);
  }
  // With nothing left, the destination is left untouched.
  if (count == 0) return;
  if (count % kBlock != 0) throw AesError("Invalid buffer size for decryption");
  // Appended rather than assigned, so repeated calls build up the plain text in the destination.
  destination.bytes += RunCipher(std::string_view(source.bytes).substr(source.position, count), key, false);
  source.position += count;
  destination.position = destination.bytes.size();
}

std::string AesEncryptBlocks(std::string_view plain, const AesKey& key) { return RunCipher(plain, key, true); }

}  // namespace slovomol
