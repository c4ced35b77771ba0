// Fuzzes the reading of the endpoint's answer: any bytes, fed whole or in
// pieces and then closed, end in one state, and the cookies they set go
// into a jar without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cookie_jar.h"
#include "fuzz_check.h"
#include "http_answer.h"

namespace {

slovomol::AnswerReader::State ReadInPieces(std::string_view bytes, std::size_t piece) {
  slovomol::AnswerReader reader;
  for (std::size_t at = 0; at < bytes.size() && reader.state() == slovomol::AnswerReader::State::kNeedMore; at += piece) {
    reader.Feed(bytes.substr(at, piece));
  }
  return reader.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  slovomol::AnswerReader reader;
  reader.Feed(bytes);
  const auto whole = reader.Finish();
  FUZZ_CHECK(ReadInPieces(bytes, 1) == whole);
  FUZZ_CHECK(ReadInPieces(bytes, 13) == whole);
  slovomol::CookieJar jar;
  const slovomol::Endpoint endpoint{"www.example.org", 8080, "/4syn.php"};
  for (const std::string& set_cookie : reader.set_cookies()) jar.Store(set_cookie, endpoint, {});
  jar.HeaderFor(endpoint, {});
  return 0;
}
