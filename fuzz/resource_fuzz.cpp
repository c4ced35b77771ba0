// The built-in dictionary loader on any resource text, and every plain text
// enciphered by the resource writer and loaded back into the same lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary_resource.h"
#include "errors.h"
#include "fuzz_check.h"

namespace {

constexpr std::string_view kKeyText = "0123456789ABCDEF";

slovomol::StringList Load(std::string_view resource) {
  return slovomol::LoadDictionaryResource("ADJ", kKeyText, [resource](std::string_view) {
    return std::optional<std::string_view>(resource);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    Load(bytes);
  } catch (const slovomol::SlovomolError&) {
    // Broken resources are refused with their messages.
  }
  const slovomol::StringList back = Load(slovomol::EncodeDictionaryResource(bytes, kKeyText));
  FUZZ_CHECK(back.Lines() == slovomol::SplitLines(bytes));
  return 0;
}
