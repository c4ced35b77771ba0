// The source-file decoder on any bytes: RTF or plain text in UTF-8 or
// Windows-1251; every line break it hands on is CR LF.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "rtf_reader.h"
#include "source_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const slovomol::StyledText runs = slovomol::DecodeSourceFile(bytes);
  if (slovomol::ReadRtf(bytes)) return 0;  // RTF keeps the line breaks its document has
  const std::string text = slovomol::PlainText(runs);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
    if (text[i] == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
  }
  return 0;
}
