// The report client against a recording endpoint on 127.0.0.1: the exact
// bytes on the wire, cookies across reports, and every kind of failure
// ending in bounded time.
#include <gtest/gtest.h>

#include <chrono>

#include "cp1251_codec.h"
#include "loopback_server.h"
#include "report_client.h"
#include "report_form.h"

namespace slovomol {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using Clock = std::chrono::steady_clock;

// A complete 200 answer with a two-byte body. Its Connection: close asks the client not to reuse
// the connection.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

// Turns the server's own URL back into an endpoint. The dereference relies on that URL always
// parsing.
Endpoint EndpointOf(const LoopbackServer& server) { return *ParseEndpoint(server.Url()); }

// The expected head without its final blank line, so a test can append a Cookie line first. Length
// is the body size as text: "badwords=a+b" gives "12".
std::string Head(const std::string& port, const std::string& length) {
  return "POST /4syn.php HTTP/1.0\r\n"
         "Connection: keep-alive\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " + length + "\r\n"
         "Host: 127.0.0.1:" + port + "\r\n"
         "Accept: text/html, */*\r\n"
         "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
}

TEST(ReportExchangeTest, SendsTheExactBytes) {
  LoopbackServer server({{kOk}});
  ReportClient client;
  const std::string port = std::to_string(server.port());
  struct Case {
    const char* phrase;  // UTF-8
    std::string request;
  };
  const Case cases[] = {
      {"Мама мыла раму",
       Head(port, "47") + "\r\nbadwords=%CC%E0%EC%E0+%EC%FB%EB%E0+%F0%E0%EC%F3"},
      {"a b=c\r\nd", Head(port, "23") + "\r\nbadwords=a+b%3Dc%0D%0Ad"},
  };
  for (const Case& c : cases) {
    const ReportOutcome outcome = client.Send(EndpointOf(server), ReportFormBody(Utf8ToCp1251(c.phrase)));
    EXPECT_TRUE(outcome.Delivered()) << outcome.failure;
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(server.Requests().back(), c.request) << c.phrase;
  }
}

TEST(ReportExchangeTest, SendsCookiesBackOnANewConnection) {
  // The first answer asks to keep the connection. Both of its cookies must come back together in
  // the second request, joined by "; " and stripped of attributes.
  LoopbackServer server({{"HTTP/1.0 200 OK\r\nSet-Cookie: session=abc; Path=/\r\nSet-Cookie: seen=1\r\n"
                          "Connection: keep-alive\r\nContent-Length: 0\r\n\r\n",
                          true},
                         {kOk}});
  ReportClient client;
  EXPECT_TRUE(client.Send(EndpointOf(server), "badwords=a+b").Delivered());
  const ReportOutcome second = client.Send(EndpointOf(server), "badwords=c+d");
  EXPECT_TRUE(second.Delivered()) << second.failure;
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].find("Cookie:"), std::string::npos);
  EXPECT_EQ(requests[1], Head(std::to_string(server.port()), "12") + "Cookie: session=abc; seen=1\r\n\r\nbadwords=c+d");
  // One connection closed by the client means the first connection was not reused for the second
  // report.
  EXPECT_EQ(server.ClosedByClient(), 1);
}

// A 500 answer is not delivered, but the cookies from its complete head are still stored and sent
// with the next report.
TEST(ReportExchangeTest, CookiesFromAFailedAnswerAreKept) {
  LoopbackServer server({{"HTTP/1.1 500 Oops\r\nSet-Cookie: id=7\r\nConnection: close\r\n\r\n"}, {kOk}});
  ReportClient client;
  EXPECT_EQ(client.Send(EndpointOf(server), "badwords=a+b").status, 500);
  client.Send(EndpointOf(server), "badwords=a+b");
  EXPECT_NE(server.Requests().back().find("\r\nCookie: id=7\r\n"), std::string::npos);
}

// A header line without a colon breaks the head, so none of that head's cookies are stored.
TEST(ReportExchangeTest, CookiesFromAHeadThatBreaksAreNotKept) {
  LoopbackServer server({{"HTTP/1.1 200 OK\r\nSet-Cookie: id=7\r\nno colon\r\n\r\n"}, {kOk}});
  ReportClient client;
  EXPECT_FALSE(client.Send(EndpointOf(server), "badwords=a+b").Delivered());
  client.Send(EndpointOf(server), "badwords=a+b");
  EXPECT_EQ(server.Requests().back().find("Cookie:"), std::string::npos);
}

// Any non-2xx status, redirects included, is a failure that reports the status as received. A body
// cut short keeps its 200 but still fails. An answer that is not HTTP, or is empty, reports status
// 0.
TEST(ReportExchangeTest, FailedAnswersAreFailures) {
  struct Case {
    const char* name;
    std::string answer;
    int status;
  };
  const Case cases[] = {
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", 404},
      {"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\noops", 500},
      {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/4syn.php\r\nContent-Length: 0\r\n\r\n", 302},
      {"moved", "HTTP/1.1 301 Moved Permanently\r\nLocation: /elsewhere\r\nConnection: close\r\n\r\n", 301},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", 200},
      {"not http", "hello\r\n\r\n", 0},
      {"nothing", "", 0},
  };
  for (const Case& c : cases) {
    LoopbackServer server({{c.answer}});
    ReportClient client;
    const ReportOutcome outcome = client.Send(EndpointOf(server), "badwords=a+b");
    EXPECT_FALSE(outcome.Delivered()) << c.name;
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(server.Requests().size(), 1u) << c.name << ": a redirect is not followed";
  }
}

TEST(ReportExchangeTest, InterimAnswersAreSkipped) {
  // Any number of 1xx heads, of several kinds, is read past to reach the final 200.
  const char* const interim_answers[] = {
      "HTTP/1.1 103 Early Hints\r\nLink: </style.css>; rel=preload\r\n\r\n",
      "HTTP/1.1 102 Processing\r\n\r\n",
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\n\r\nHTTP/1.1 103 Early Hints\r\n\r\n",
  };
  for (const char* interim : interim_answers) {
    LoopbackServer server({{interim + kOk}});
    ReportClient client;
    const ReportOutcome outcome = client.Send(EndpointOf(server), "badwords=a+b");
    EXPECT_TRUE(outcome.Delivered()) << interim << outcome.failure;
    EXPECT_EQ(outcome.status, 200) << interim;
  }
}

TEST(ReportExchangeTest, RefusedPortFails) {
  std::uint16_t closed_port;
  {
    // The server is destroyed at the end of the block, so its port is closed when the client
    // connects.
    LoopbackServer server({{kOk}});
    closed_port = server.port();
  }
  ReportClient client;
  const ReportOutcome outcome = client.Send(Endpoint{"127.0.0.1", closed_port, "/4syn.php"}, "badwords=a+b");
  EXPECT_FALSE(outcome.Delivered());
  EXPECT_NE(outcome.failure.find("connect"), std::string::npos) << outcome.failure;
}

TEST(ReportExchangeTest, NameThatDoesNotResolveFails) {
  ReportClient client;
  const auto start = Clock::now();
  // A label longer than 63 characters is refused by the resolver itself, so
  // the test sends no query off this machine.
  const std::string host = std::string(70, 'x') + ".invalid";
  // Even a failed name lookup must end within the default connect limit plus one second.
  const ReportOutcome outcome = client.Send(Endpoint{host, 8080, "/4syn.php"}, "badwords=a+b");
  EXPECT_FALSE(outcome.Delivered());
  EXPECT_LE(Clock::now() - start, ReportLimits{}.connect + 1s);
}

TEST(ReportExchangeTest, ConnectionThatNeverCompletesEndsAtTheConnectLimit) {
  // A listener whose queue is full and that never accepts: the system drops
  // further connection attempts, so connecting hangs.
  namespace asio = boost::asio;
  asio::io_context io;
  asio::ip::tcp::acceptor listener(io, {asio::ip::make_address("127.0.0.1"), 0}, true);
  // A backlog of 0 plus four pending connects fills the queue. run_for gives those connects 200 ms
  // to land before the client tries.
  listener.listen(0);
  std::vector<std::unique_ptr<asio::ip::tcp::socket>> fillers;
  for (int i = 0; i < 4; ++i) {
    fillers.push_back(std::make_unique<asio::ip::tcp::socket>(io));
    fillers.back()->async_connect(listener.local_endpoint(), [](boost::system::error_code) {});
  }
  io.run_for(200ms);
  // With a 300 ms connect limit, the send must take at least that long and end less than a second
  // after it.
  const ReportLimits limits{300ms, 5s};
  ReportClient client(limits);
  const auto start = Clock::now();
  const ReportOutcome outcome =
      client.Send(Endpoint{"127.0.0.1", listener.local_endpoint().port(), "/4syn.php"}, "badwords=a+b");
  const auto took = Clock::now() - start;
  EXPECT_FALSE(outcome.Delivered());
  EXPECT_GE(took, limits.connect);
  EXPECT_LE(took, limits.connect + 1s) << outcome.failure;
}

TEST(ReportExchangeTest, SilentEndpointEndsAtTheLimit) {
  // This answer never arrives, so only the exchange limit can end the send. The time taken must
  // fall between that limit and one second more.
  LoopbackServer server({{"", false, true}});
  const ReportLimits limits{300ms, 800ms};
  ReportClient client(limits);
  const auto start = Clock::now();
  const ReportOutcome outcome = client.Send(EndpointOf(server), "badwords=a+b");
  const auto took = Clock::now() - start;
  EXPECT_FALSE(outcome.Delivered());
  EXPECT_GE(took, limits.exchange);
  EXPECT_LE(took, limits.exchange + 1s);
}

TEST(ReportExchangeTest, TheRealLimits) {
  // Pins the defaults. The resolver test takes its bound from ReportLimits{}, so a change here
  // moves that bound too.
  EXPECT_EQ(ReportLimits{}.connect, 5s);
  EXPECT_EQ(ReportLimits{}.exchange, 15s);
}

}  // namespace
}  // namespace slovomol
