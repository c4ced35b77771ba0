// Fuzzes the reading of the endpoint's answer: any bytes, fed whole or in
// pieces and then closed, end in one state, what the reader keeps and what
// waits unread stay within their limits, and the cookies they set go into
// a bounded jar.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cookie_jar.h"
#include "fuzz_check.h"
#include "http_answer.h"

namespace {

// What waits unread is never more than one part of the answer may be.
constexpr std::size_t kMostBuffered =
    std::max<std::size_t>(slovomol::AnswerReader::kHeadLimit, slovomol::AnswerReader::kChunkLineLimit);

slovomol::AnswerReader::State ReadInPieces(std::string_view bytes, std::size_t piece) {
  slovomol::AnswerReader reader;
  for (std::size_t at = 0; at < bytes.size() && reader.state() == slovomol::AnswerReader::State::kNeedMore; at += piece) {
    if (reader.Feed(bytes.substr(at, piece)) == slovomol::AnswerReader::State::kNeedMore) {
      FUZZ_CHECK(reader.buffered() <= kMostBuffered);
    }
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
  std::size_t cookie_bytes = 0;
  for (const std::string& set_cookie : reader.set_cookies()) cookie_bytes += set_cookie.size();
  FUZZ_CHECK(cookie_bytes <= slovomol::AnswerReader::kHeadLimit);
  slovomol::CookieJar jar;
  const slovomol::Endpoint endpoint{"www.example.org", 8080, "/4syn.php"};
  for (const std::string& set_cookie : reader.set_cookies()) jar.Store(set_cookie, endpoint, {});
  FUZZ_CHECK(jar.size() <= slovomol::CookieJar::kMaxCookies);
  FUZZ_CHECK(jar.HeaderFor(endpoint, {}).size() <=
             slovomol::CookieJar::kMaxCookies * (slovomol::CookieJar::kMaxPairBytes + 2));
  return 0;
}
