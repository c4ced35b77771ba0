// The RTF reader on any bytes, and what it reads written and read back again.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "rtf_reader.h"
#include "rtf_writer.h"
#include "text_counts.h"

namespace {

// The same text, with the same characters that Windows-1251 lacks, bold,
// italic and underline, however the runs are cut; a
// lone CR or LF breaks a paragraph as CR LF does, in the editor and in the
// written RTF. Fonts, sizes and colours left unset are written as the
// writer's defaults, so they are not compared.
slovomol::StyledText Normalized(const slovomol::StyledText& runs) {
  slovomol::StyledText joined;
  for (const slovomol::StyledRun& run : runs) {
    const slovomol::CharacterStyle marks{.bold = run.style.bold, .italic = run.style.italic,
                                         .underline = run.style.underline};
    slovomol::AppendRun(joined, slovomol::WithCrLfLineBreaks(run.text), marks, run.foreign);
  }
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto runs = slovomol::ReadRtf(bytes);
  if (!runs) return 0;
  const auto back = slovomol::ReadRtf(slovomol::WriteRtf(*runs));
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(Normalized(*back) == Normalized(*runs));
  return 0;
}
