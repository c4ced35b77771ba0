// The nonsense report without a network: the phrase checks, the form
// encoding, the endpoint address, the request bytes, the cookie jar and the
// reading of answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "cookie_jar.h"
#include "cp1251_codec.h"
#include "endpoint.h"
#include "http_answer.h"
#include "report_form.h"
#include "report_request.h"

namespace slovomol {
namespace {

TEST(ReportFormTest, PhraseChecks) {
  struct Case {
    const char* selection;  // UTF-8
    PhraseCheck check;
    const char* phrase;
  };
  const Case cases[] = {
      {"", PhraseCheck::kEmpty, ""},
      {" \r\n\t \r\n", PhraseCheck::kEmpty, ""},
      {"слово", PhraseCheck::kOneWord, "слово"},
      {"  слово\r\n", PhraseCheck::kOneWord, "слово"},
      {"два\tслова", PhraseCheck::kOneWord, "два\tслова"},
      {"два\r\nслова", PhraseCheck::kOneWord, "два\r\nслова"},
      {"\x01 Мама мыла раму \x1F", PhraseCheck::kReady, "Мама мыла раму"},
  };
  for (const Case& c : cases) {
    const CheckedPhrase checked = CheckPhrase(Utf8ToCp1251(c.selection));
    EXPECT_EQ(checked.check, c.check) << c.selection;
    EXPECT_EQ(Cp1251ToUtf8(checked.phrase), c.phrase) << c.selection;
  }
}

// The limit is on the form as it goes out: a Cyrillic letter takes three bytes there.
TEST(ReportFormTest, PhraseFitsTheLimitOfItsForm) {
  // room is what the limit leaves after "badwords=". A letter costs 1 byte, a space 1 ("+") and
  // \xE0 costs 3 ("%E0"). So room letters, room/3 of \xE0 and room-1 spaces all fit, and one more
  // \xE0 goes over each time. For example, (room/3)*3 + 3 is more than room.
  const std::size_t room = kReportBodyLimit - ReportFormBody("").size();
  for (const std::string& phrase : {std::string(room, 'a'), std::string(room / 3, '\xE0'), std::string(room - 1, ' ')}) {
    EXPECT_TRUE(FitsReportLimit(phrase)) << phrase.size();
    EXPECT_LE(ReportFormBody(phrase).size(), kReportBodyLimit);
    EXPECT_FALSE(FitsReportLimit(phrase + "\xE0")) << phrase.size();
  }
}

TEST(ReportFormTest, EncodesEveryByteButDigitsAndLetters) {
  // Only ASCII letters and digits are kept. A space becomes "+", and every other byte becomes %XX
  // with upper-case hex, even "-._~", NUL and high bytes.
  EXPECT_EQ(ReportFormBody(Utf8ToCp1251("Мама мыла раму")), "badwords=%CC%E0%EC%E0+%EC%FB%EB%E0+%F0%E0%EC%F3");
  EXPECT_EQ(ReportFormBody("a b=c\r\nd"), "badwords=a+b%3Dc%0D%0Ad");
  EXPECT_EQ(EncodeFormValue("AZaz09-._~%+&"), "AZaz09%2D%2E%5F%7E%25%2B%26");
  EXPECT_EQ(EncodeFormValue(std::string("\0\xFF\x7F", 3)), "%00%FF%7F");
  EXPECT_EQ(EncodeFormValue(Utf8ToCp1251("ЁёЯя")), "%A8%B8%DF%FF");
}

TEST(EndpointTest, ParsesHttpAddresses) {
  struct Case {
    const char* url;
    bool valid;
    const char* host = "";
    int port = 0;
    const char* path = "";
    const char* host_header = "";
  };
  // Only the http scheme is accepted, in any case, and the host keeps its case. Port 80 is the
  // default. A port must be 1 to 65535, digits only and not empty. A path is required and keeps
  // its query. A fragment, user info, a space or CRLF each make the address invalid. IPv6 needs
  // brackets, which are taken off the host, while IPv4 in brackets is refused.
  const Case cases[] = {
      {"http://127.0.0.1:8080/4syn.php", true, "127.0.0.1", 8080, "/4syn.php", "127.0.0.1:8080"},
      {"http://example.org/4syn.php", true, "example.org", 80, "/4syn.php", "example.org"},
      {"HTTP://Example.org:80/4syn.php?x=1", true, "Example.org", 80, "/4syn.php?x=1", "Example.org"},
      {"http://[::1]:8081/4syn.php", true, "::1", 8081, "/4syn.php", "[::1]:8081"},
      {"http://[::1]/4syn.php", true, "::1", 80, "/4syn.php", "[::1]"},
      {"https://example.org/4syn.php", false},
      {"ftp://example.org/4syn.php", false},
      {"http://example.org", false},
      {"http:///4syn.php", false},
      {"http://:8080/4syn.php", false},
      {"http://example.org:/4syn.php", false},
      {"http://example.org:0/4syn.php", false},
      {"http://example.org:65536/4syn.php", false},
      {"http://example.org:80a/4syn.php", false},
      {"http://user:pw@example.org/4syn.php", false},
      {"http://example.org/4syn.php#top", false},
      {"http://example.org/4 syn.php", false},
      {"http://example.org/4syn.php\r\nX-Evil: 1", false},
      {"http://[::1/4syn.php", false},
      {"http://[127.0.0.1]/4syn.php", false},
      {"example.org/4syn.php", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto endpoint = ParseEndpoint(c.url);
    ASSERT_EQ(endpoint.has_value(), c.valid) << c.url;
    if (!c.valid) continue;
    EXPECT_EQ(endpoint->host, c.host) << c.url;
    EXPECT_EQ(endpoint->port, c.port) << c.url;
    EXPECT_EQ(endpoint->path, c.path) << c.url;
    // The Host header leaves out port 80, even when it is written explicitly, and puts the
    // brackets back around IPv6.
    EXPECT_EQ(HostHeader(*endpoint), c.host_header) << c.url;
  }
}

TEST(EndpointTest, BuildTimeDefaultIsValid) {
  // The endpoint compiled in as the default must parse, and its path must be the report script.
  const auto endpoint = ParseEndpoint(kDefaultReportEndpoint);
  ASSERT_TRUE(endpoint.has_value());
  EXPECT_EQ(endpoint->path, "/4syn.php");
}

TEST(ReportRequestTest, HeadInOrderWithNothingElse) {
  const Endpoint endpoint{"example.org", 80, "/4syn.php"};
  // The header order is fixed. Content-Length counts the body bytes, and there is no Cookie line
  // when the cookie string is empty.
  EXPECT_EQ(BuildReportRequest(endpoint, "badwords=a+b", ""),
            "POST /4syn.php HTTP/1.0\r\n"
            "Connection: keep-alive\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 12\r\n"
            "Host: example.org\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "\r\n"
            "badwords=a+b");
  const Endpoint with_port{"127.0.0.1", 8080, "/4syn.php"};
  // A cookie string adds one Cookie line after every other header, just before the blank line.
  EXPECT_EQ(BuildReportRequest(with_port, "badwords=x+y", "a=1; b=2"),
            "POST /4syn.php HTTP/1.0\r\n"
            "Connection: keep-alive\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "Content-Length: 12\r\n"
            "Host: 127.0.0.1:8080\r\n"
            "Accept: text/html, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
            "Cookie: a=1; b=2\r\n"
            "\r\n"
            "badwords=x+y");
}

class CookieJarTest : public ::testing::Test {
 protected:
  using Clock = CookieJar::Clock;
  // The fixed now_ lies 50 years of hours past the clock's zero point. This puts the 1970 and
  // year-one Expires dates before it and the year-9999 date after it.
  const Clock::time_point now_ = Clock::time_point() + std::chrono::hours(24 * 365 * 50);
  const Endpoint endpoint_{"www.example.org", 80, "/4syn.php"};
  CookieJar jar_;

  // The Cookie header the jar gives for an endpoint at now_ plus later.
  std::string SentBack(const Endpoint& to, std::chrono::seconds later = {}) { return jar_.HeaderFor(to, now_ + later); }
};

TEST_F(CookieJarTest, WhichCookiesGoBack) {
  struct Case {
    const char* set_cookie;
    const char* host;
    const char* path;
    const char* sent;
  };
  const Case cases[] = {
      {"id=1", "www.example.org", "/4syn.php", "id=1"},
      {"id=1", "example.org", "/4syn.php", ""},
      {"id=1", "WWW.Example.ORG", "/other", "id=1"},
      {"id=1; Path=/reports", "www.example.org", "/4syn.php", ""},
      {"id=1; Path=/reports", "www.example.org", "/reports/4syn.php", "id=1"},
      {"id=1; Path=/reports", "www.example.org", "/reportsx", ""},
      {"id=1; Domain=.example.org", "mail.example.org", "/", "id=1"},
      {"id=1; Domain=example.org", "example.org", "/", "id=1"},
      {"id=1; Domain=other.org", "www.example.org", "/", ""},
      {"id=1; Domain=ample.org", "www.example.org", "/", ""},
      {"id=1; Secure", "www.example.org", "/4syn.php", ""},
      {"id=1; HttpOnly", "www.example.org", "/4syn.php", "id=1"},
      {" id = a b ;path=/", "www.example.org", "/x", "id=a b"},
      {"=1", "www.example.org", "/4syn.php", ""},
      {"novalue", "www.example.org", "/4syn.php", ""},
      {"id=1; Max-Age=0", "www.example.org", "/4syn.php", ""},
      {"id=1; Expires=Thu, 01 Jan 1970 00:00:00 GMT", "www.example.org", "/4syn.php", ""},
      {"id=1; Expires=Fri, 31 Dec 9999 23:59:59 GMT", "www.example.org", "/4syn.php", "id=1"},
      {"id=1; Expires=someday", "www.example.org", "/4syn.php", "id=1"},
      {"id=1; Expires=Mon, 01 Jan 0001 00:00:00 GMT", "www.example.org", "/4syn.php", ""},
      {"id=1; Max-Age=99999999999999999999", "www.example.org", "/4syn.php", "id=1"},
      {"id=1; Max-Age=3600; Expires=Thu, 01 Jan 1970 00:00:00 GMT", "www.example.org", "/4syn.php", "id=1"},
      {"id=1; Expires=Fri, 31 Dec 9999 23:59:59 GMT; Max-Age=0", "www.example.org", "/4syn.php", ""},
  };
  for (const Case& c : cases) {
    CookieJar jar;
    jar.Store(c.set_cookie, endpoint_, now_);
    EXPECT_EQ(jar.HeaderFor(Endpoint{c.host, 80, c.path}, now_), c.sent) << c.set_cookie << " to " << c.host << c.path;
  }
}

TEST_F(CookieJarTest, ReplacesExpiresAndOrdersByPath) {
  // Storing a=4 replaces a=1 but places it after c=3. The longer path of b puts it first.
  jar_.Store("a=1", endpoint_, now_);
  jar_.Store("b=2; Path=/4syn.php", endpoint_, now_);
  jar_.Store("c=3; Max-Age=60", endpoint_, now_);
  jar_.Store("a=4", endpoint_, now_);
  EXPECT_EQ(SentBack(endpoint_), "b=2; c=3; a=4");
  // c=3 is gone 61 seconds after its 60-second Max-Age was set.
  EXPECT_EQ(SentBack(endpoint_, std::chrono::seconds(61)), "b=2; a=4");
  // The same name and path with a negative Max-Age deletes b.
  jar_.Store("b=; Path=/4syn.php; Max-Age=-1", endpoint_, now_);
  EXPECT_EQ(SentBack(endpoint_), "c=3; a=4");
}

TEST_F(CookieJarTest, HoldsABoundedNumber) {
  // The jar holds 10 more pairs than kMaxCookies were stored in it. It keeps exactly kMaxCookies,
  // and n9, the tenth stored, has been dropped.
  for (std::size_t i = 0; i < CookieJar::kMaxCookies + 10; ++i) jar_.Store("n" + std::to_string(i) + "=v", endpoint_, now_);
  EXPECT_EQ(jar_.size(), CookieJar::kMaxCookies);
  EXPECT_EQ(SentBack(endpoint_).find("n9="), std::string::npos);
  // A pair over kMaxPairBytes and a Set-Cookie line over kMaxSetCookieBytes are each refused
  // outright.
  jar_.Store("big=" + std::string(CookieJar::kMaxPairBytes, 'x'), endpoint_, now_);
  EXPECT_EQ(SentBack(endpoint_).find("big="), std::string::npos);
  jar_.Store("path=1; Path=/" + std::string(CookieJar::kMaxSetCookieBytes, 'p'), endpoint_, now_);
  EXPECT_EQ(SentBack(endpoint_).find("path="), std::string::npos);
}

// An answer case: state, status and keep_alive expected after the bytes, and after Finish when
// closed is set.
struct AnswerCase {
  const char* name;
  std::string bytes;
  bool closed;  // the endpoint closes after the bytes
  AnswerReader::State state;
  int status;
  bool keep_alive;
};

TEST(AnswerReaderTest, ReadsAnswersWhole) {
  // Keep-alive holds for HTTP/1.1 by default and for HTTP/1.0 only when asked for. While an answer
  // is not done, keep_alive reads false. An HTTP/1.0 body without a length runs until close.
  // Interim heads report no status, so a close after them gives 0. A 101 ends the answer at once.
  // A long zero padding on chunk sizes is accepted. Bytes that are not HTTP fail without waiting
  // for a close.
  const AnswerCase cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", false, AnswerReader::State::kDone, 200, true},
      {"length short", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabc", false, AnswerReader::State::kNeedMore, 200,
       false},
      {"length cut", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabc", true, AnswerReader::State::kFailed, 200, false},
      {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", false,
       AnswerReader::State::kDone, 200, true},
      {"until close", "HTTP/1.0 200 OK\r\n\r\nanything", true, AnswerReader::State::kDone, 200, false},
      {"asked to stay open", "HTTP/1.0 204 No Content\r\nConnection: keep-alive\r\n\r\n", false,
       AnswerReader::State::kDone, 204, true},
      {"asked to close", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", false,
       AnswerReader::State::kDone, 200, false},
      {"100 skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false,
       AnswerReader::State::kDone, 404, true},
      {"only 100", "HTTP/1.1 100 Continue\r\n\r\n", true, AnswerReader::State::kFailed, 0, false},
      {"103 skipped",
       "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
       false, AnswerReader::State::kDone, 200, true},
      {"102 and 199 skipped",
       "HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 199 Misc\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n",
       false, AnswerReader::State::kDone, 201, true},
      {"only 103", "HTTP/1.1 103 Early Hints\r\n\r\n", true, AnswerReader::State::kFailed, 0, false},
      {"101 ends the answer",
       "HTTP/1.1 101 Switching Protocols\r\nConnection: close\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
       false, AnswerReader::State::kDone, 101, false},
      {"chunk extensions and a trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;a=1;b=\"x y\"\r\nabc\r\n0;end\r\nX-Sum: 1\r\n\r\n", false,
       AnswerReader::State::kDone, 200, true},
      {"zero-padded chunk sizes",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(1000, '0') + "3\r\nabc\r\n" +
           std::string(1000, '0') + "\r\n\r\n",
       false, AnswerReader::State::kDone, 200, true},
      {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n", false,
       AnswerReader::State::kDone, 302, true},
      {"closed at once", "", true, AnswerReader::State::kFailed, 0, false},
      {"garbage", "SSH-2.0-OpenSSH\r\n\r\n", false, AnswerReader::State::kFailed, 0, false},
      {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n", false, AnswerReader::State::kFailed, 0, false},
      {"head too long", "HTTP/1.1 200 OK\r\nX: " + std::string(AnswerReader::kHeadLimit, 'x') + "\r\n\r\n", false,
       AnswerReader::State::kFailed, 0, false},
  };
  for (const AnswerCase& c : cases) {
    // Each answer is fed in 1-byte pieces, in 7-byte pieces and whole. All three must end the same
    // way, so the reader must carry partial lines across Feed calls.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, c.bytes.size() + 1}) {
      AnswerReader reader;
      AnswerReader::State state = reader.state();
      // An empty answer leaves state at its starting value until Finish.
      for (std::size_t at = 0; at < c.bytes.size(); at += piece) state = reader.Feed(std::string_view(c.bytes).substr(at, piece));
      if (c.closed) state = reader.Finish();
      EXPECT_EQ(state, c.state) << c.name << " in pieces of " << piece;
      EXPECT_EQ(reader.status(), c.status) << c.name;
      EXPECT_EQ(reader.keep_alive(), c.keep_alive) << c.name;
    }
  }
}

// A hostile endpoint's heads: endless interim answers, or heads that are
// each short enough but long together, end the answer as failed.
TEST(AnswerReaderTest, BoundsTheHeadsOfOneAnswer) {
  // Builds count Set-Cookie lines, each just over 4000 bytes.
  const auto cookies = [](int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "Set-Cookie: c=" + std::string(4000, 'x') + "\r\n";
    return lines;
  };
  // About 20 KB each: the fourth goes over the limit.
  const std::string interim = "HTTP/1.1 100 Continue\r\n" + cookies(5) + "\r\n";
  const std::string final_answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
  std::string allowed;
  // Exactly kMaxInterimHeads bare 100 heads is the most accepted; the next case adds one more.
  for (int i = 0; i < AnswerReader::kMaxInterimHeads; ++i) allowed += "HTTP/1.1 100 Continue\r\n\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    AnswerReader::State state;
  };
  const Case cases[] = {
      {"a few interim heads", allowed + final_answer, AnswerReader::State::kDone},
      {"one interim head too many", allowed + "HTTP/1.1 100 Continue\r\n\r\n" + final_answer,
       AnswerReader::State::kFailed},
      {"a long final head alone", "HTTP/1.1 200 OK\r\n" + cookies(10) + "Content-Length: 0\r\n\r\n",
       AnswerReader::State::kDone},
      {"interim heads too long together", interim + interim + interim + interim + final_answer,
       AnswerReader::State::kFailed},
      {"final head over what is left",
       interim + interim + "HTTP/1.1 200 OK\r\n" + cookies(10) + "Content-Length: 0\r\n\r\n",
       AnswerReader::State::kFailed},
  };
  for (const Case& c : cases) {
    AnswerReader reader;
    EXPECT_EQ(reader.Feed(c.bytes), c.state) << c.name;
    std::size_t cookie_bytes = 0;
    // The stored cookies never total more than kHeadLimit bytes, whatever the case ends in.
    for (const std::string& cookie : reader.set_cookies()) cookie_bytes += cookie.size();
    EXPECT_LE(cookie_bytes, AnswerReader::kHeadLimit) << c.name;
  }
  AnswerReader endless;
  std::size_t fed = 0;
  while (endless.Feed(interim) == AnswerReader::State::kNeedMore && fed < 1024 * 1024) fed += interim.size();
  EXPECT_EQ(endless.state(), AnswerReader::State::kFailed);
  EXPECT_LE(fed, std::size_t{AnswerReader::kHeadLimit});
}

// A chunked body that never ends its chunk line or its trailer, or frames
// its data in endless chunk lines, ends as failed with little kept unread.
TEST(AnswerReaderTest, BoundsChunkLinesAndTrailers) {
  const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* name;
    std::string start;
    std::string repeated;  // sent on and on after the start
    std::uint64_t fails_within;
  };
  const std::uint64_t line_limit = AnswerReader::kChunkLineLimit;
  const Case cases[] = {
      {"endless chunk extension", chunked + "1;ext=", std::string(4096, 'x'), line_limit},
      {"endless extension of the last chunk", chunked + "0;ext=", std::string(4096, 'x'), line_limit},
      {"endlessly zero-padded chunk size", chunked, std::string(4096, '0'), line_limit},
      {"zero-padded size after a chunk", chunked + "1\r\na\r\n", std::string(4096, '0'), line_limit},
      {"endless trailer", chunked + "0\r\n", "X-Trailer: " + std::string(4000, 'z') + "\r\n", line_limit},
      {"endless trailer line", chunked + "0\r\nX-Trailer: ", std::string(4096, 'z'), line_limit},
      {"endless chunks with long extensions", chunked, "1;ext=" + std::string(4000, 'x') + "\r\na\r\n",
       AnswerReader::kAnswerLimit},
  };
  for (const Case& c : cases) {
    AnswerReader reader;
    // Each case feeds its start, then repeats its piece until the reader fails or twice
    // kAnswerLimit has gone in. fed is counted after each Feed, which allows one piece past
    // fails_within.
    std::uint64_t fed = c.start.size();
    std::size_t most_buffered = 0;
    reader.Feed(c.start);
    while (reader.state() == AnswerReader::State::kNeedMore && fed < 2 * AnswerReader::kAnswerLimit) {
      reader.Feed(c.repeated);
      fed += c.repeated.size();
      most_buffered = std::max(most_buffered, reader.buffered());
    }
    EXPECT_EQ(reader.state(), AnswerReader::State::kFailed) << c.name;
    EXPECT_LE(fed, c.start.size() + c.fails_within + c.repeated.size()) << c.name;
    // The unread buffer must never grow past one chunk line plus one piece. Only the last case,
    // whose lines are each short enough, has to run up to kAnswerLimit before failing.
    EXPECT_LE(most_buffered, line_limit + c.repeated.size()) << c.name;
  }
}

TEST(AnswerReaderTest, KeepsCookiesOfCompleteHeadsOnly) {
  AnswerReader reader;
  // Cookies come from every complete head in order, interim heads included. Each value is kept
  // whole, attributes and all.
  reader.Feed("HTTP/1.1 100 Continue\r\nSet-Cookie: early=1\r\n\r\n"
              "HTTP/1.1 500 Oops\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2; Path=/\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(reader.set_cookies(), (std::vector<std::string>{"early=1", "a=1", "b=2; Path=/"}));
  // A head cut off by a close gives no cookies.
  AnswerReader cut;
  cut.Feed("HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\n");
  cut.Finish();
  EXPECT_TRUE(cut.set_cookies().empty());
}

// A head that breaks after its Set-Cookie lines were read gives no cookie;
// a whole head before it keeps its own.
TEST(AnswerReaderTest, AHeadThatBreaksAfterACookieGivesNone) {
  // Each head breaks after its cookie: a line without a colon, an unreadable length, two different
  // lengths, a control byte in a name, or a head over the limit.
  const std::string broken_heads[] = {
      "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nNo colon here\r\n\r\n",
      "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nContent-Length: x\r\n\r\n",
      "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
      "HTTP/1.1 100 Continue\r\nSet-Cookie: a=1\r\nBad\x01Name: 1\r\n\r\n",
      "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nX: " + std::string(AnswerReader::kHeadLimit, 'x') + "\r\n\r\n",
  };
  for (const std::string& head : broken_heads) {
    AnswerReader reader;
    EXPECT_EQ(reader.Feed(head), AnswerReader::State::kFailed) << head.substr(0, 60);
    EXPECT_TRUE(reader.set_cookies().empty()) << head.substr(0, 60);
    AnswerReader after_a_whole_head;
    // The whole interim head before the broken one keeps its own cookie.
    after_a_whole_head.Feed("HTTP/1.1 100 Continue\r\nSet-Cookie: kept=1\r\n\r\n" + head);
    EXPECT_EQ(after_a_whole_head.set_cookies(), std::vector<std::string>{"kept=1"}) << head.substr(0, 60);
  }
}

}  // namespace
}  // namespace slovomol
