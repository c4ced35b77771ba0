// slovomol-collector: reports land in the database, bad requests store
// nothing, slow clients are cut off, many clients at once lose nothing, one
// address can't lock the others out, running out of file descriptors does
// not make it spin, and a kill in the middle of the writes loses no report
// that was answered.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "collector_server.h"
#include "cp1251_codec.h"
#include "report_client.h"
#include "report_form.h"
#include "report_request.h"
#include "report_store.h"

namespace slovomol::collector {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using namespace std::chrono_literals;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Creates a unique empty directory under the system temp path when constructed, and removes it
// with everything inside when destroyed. Each test's database lives in one of these, so no two
// runs share a file.
class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "slovomol-collector-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, which is why it gets the writable buffer of a
    // std::string. If it fails, the constructor throws, so no test runs against a folder that does
    // not exist.
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = name;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sends raw bytes and reads until the collector closes, within a few seconds.
std::string RawExchange(std::uint16_t port, const std::string& bytes) {
  // Runs its own io_context on the calling thread. Reading starts as soon as the connection is
  // made, before the write, so an answer or a close that comes before all the bytes are sent is
  // still caught. Reading goes on until any error, such as the collector closing the connection or
  // the deadline passing. An empty string means either no answer or no connection.
  asio::io_context io;
  beast::tcp_stream stream(io);
  // One deadline covers the connect, every read and the write. When it passes, the pending read
  // fails and io.run returns, so a collector that never closes gives back a partial answer instead
  // of hanging the test.
  stream.expires_after(5s);
  std::string answer;
  std::array<char, 4096> chunk;
  // Each completion appends the bytes it got, which may be none on an error, and starts another
  // read only if there was no error. The std::function lets the lambda call itself by reference.
  std::function<void()> read_more = [&] {
    stream.async_read_some(asio::buffer(chunk), [&](beast::error_code error, std::size_t size) {
      answer.append(chunk.data(), size);
      if (!error) read_more();
    });
  };
  stream.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), [&](beast::error_code error) {
    if (error) return;
    read_more();
    // The write's result is ignored; a failed write shows up as an empty or cut-off answer.
    asio::async_write(stream, asio::buffer(bytes), [](beast::error_code, std::size_t) {});
  });
  io.run();
  return answer;
}

int StatusOf(const std::string& answer) {
  // The status code is the three digits at offsets 9 to 11, so "HTTP/1.1 413 …" gives 413. An
  // answer shorter than 12 bytes, or one that is not HTTP, gives 0; an empty answer therefore
  // never matches an expected status.
  return answer.size() >= 12 && answer.starts_with("HTTP/1.") ? std::stoi(answer.substr(9, 3)) : 0;
}

class CollectorTest : public ::testing::Test {
 protected:
  // The request limit of 300 ms keeps the cut-off test short; SlowAndSilentClientsAreCutOff reads
  // it as kLimits.request.
  static constexpr CollectorLimits kLimits{300ms, 256};

  void SetUp() override {
    // The store is made first because the collector is given a reference to *store_.
    store_ = std::make_unique<ReportStore>(Database());
    collector_ = std::make_unique<Collector>(*store_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), kLimits);
    server_ = std::thread([this] { collector_->Run(); });
  }

  void TearDown() override {
    // Stop must make Run return on the server thread, or the join would block the test forever.
    collector_->Stop();
    server_.join();
  }

  std::filesystem::path Database() const { return folder_.path() / "reports.sqlite"; }
  std::uint16_t Port() const { return collector_->local_endpoint().port(); }
  // /4syn.php is the one target that takes reports; the cases below expect 404 for any other path.
  Endpoint ReportEndpoint() const { return Endpoint{"127.0.0.1", Port(), "/4syn.php"}; }
  // A connection of its own, as the collector's is used on its thread.
  std::vector<Report> Stored() const { return ReportStore(Database()).All(); }

  // Members are destroyed in reverse order, so the folder goes last, after the collector and store
  // that use the file inside it.
  TempFolder folder_;
  std::unique_ptr<ReportStore> store_;
  std::unique_ptr<Collector> collector_;
  std::thread server_;
};

TEST_F(CollectorTest, ClientReportLandsInTheDatabase) {
  ReportClient client;
  // The phrase goes out CP1251-encoded in the form and must come back from the store as the same
  // UTF-8 text, CRLF included.
  const ReportOutcome outcome = client.Send(ReportEndpoint(), ReportFormBody(Utf8ToCp1251("Мама мыла\r\nраму")));
  EXPECT_TRUE(outcome.Delivered()) << outcome.failure;
  const auto reports = Stored();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].phrase, "Мама мыла\r\nраму");
  EXPECT_EQ(reports[0].sender, "127.0.0.1");
  // 20 characters with T at index 10 and a final Z fit a UTC time to the second: 10 for the date,
  // T, 8 for the time, Z.
  EXPECT_EQ(reports[0].received_at.size(), 20u);
  EXPECT_EQ(reports[0].received_at[10], 'T');
  EXPECT_EQ(reports[0].received_at.back(), 'Z');
}

TEST_F(CollectorTest, BadRequestsStoreNothing) {
  // Builds a POST with a correct Content-Length, so each case differs from a good request only in
  // the flaw it tests.
  const auto post = [](const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
  };
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"get", "GET /4syn.php HTTP/1.1\r\nHost: x\r\n\r\n", 405},
      {"put", "PUT /4syn.php HTTP/1.1\r\nHost: x\r\nContent-Length: 12\r\n\r\nbadwords=a+b", 405},
      {"other path", post("/other.php", "badwords=a+b"), 404},
      {"root", post("/", "badwords=a+b"), 404},
      {"no field", post("/4syn.php", ""), 400},
      {"other field", post("/4syn.php", "words=a+b"), 400},
      {"extra field", post("/4syn.php", "badwords=a+b&x=1"), 400},
      {"field twice", post("/4syn.php", "badwords=a+b&badwords=c+d"), 400},
      {"bad escape", post("/4syn.php", "badwords=a+%ZZ"), 400},
      {"cut escape", post("/4syn.php", "badwords=a+%2"), 400},
      {"blank phrase", post("/4syn.php", "badwords=+%20%0D%0A"), 422},
      {"one word", post("/4syn.php", "badwords=+%F1%EB%EE%E2%EE%0D%0A"), 422},
      {"words parted by a tab", post("/4syn.php", "badwords=a%09b"), 422},
      {"too large", post("/4syn.php", "badwords=" + std::string(kBodyLimit, 'a')), 413},
      {"not http", "GARBAGE\r\n\r\n", 400},
      {"bad length", "POST /4syn.php HTTP/1.1\r\nContent-Length: x\r\n\r\n", 400},
      {"head too long", "POST /4syn.php HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n", 400},
  };
  // Each case uses a fresh connection, and its name labels any failure.
  for (const Case& c : cases) EXPECT_EQ(StatusOf(RawExchange(Port(), c.request)), c.status) << c.name;
  EXPECT_TRUE(Stored().empty());
  // A 422 carries its reason as the body, right after the blank line that ends the head.
  EXPECT_NE(RawExchange(Port(), post("/4syn.php", "badwords=word")).find("\r\n\r\none word is not a phrase"),
            std::string::npos);
  // A query string on the target does not stop the path from matching. This one good request must
  // be stored exactly once, which shows the store was working while the bad ones stored nothing.
  const std::string good = post("/4syn.php?from=test", "badwords=a+b");
  EXPECT_EQ(StatusOf(RawExchange(Port(), good)), 200);
  EXPECT_EQ(Stored().size(), 1u);
}

// A body framed otherwise than by its length or by `chunked` alone could
// be read one way here and another way by a proxy in front.
TEST_F(CollectorTest, RefusesTransferCodingsItDoesNotRead) {
  // No Content-Length is added here, so each case states its own framing. form is 12 bytes to
  // match "Content-Length: 12"; chunks holds one chunk of hex c (12 bytes) and then the zero-size
  // last chunk.
  const auto post = [](const std::string& fields, const std::string& body) {
    return "POST /4syn.php HTTP/1.1\r\nHost: x\r\n" + fields + "\r\n" + body;
  };
  const std::string form = "badwords=a+b";
  const std::string chunks = "c\r\nbadwords=a+b\r\n0\r\n\r\n";
  struct Case {
    const char* name;
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"xchunked with a length", post("Transfer-Encoding: xchunked\r\nContent-Length: 12\r\n", form), 400},
      {"identity with a length", post("Transfer-Encoding: identity\r\nContent-Length: 12\r\n", form), 400},
      {"gzip before chunked", post("Transfer-Encoding: gzip, chunked\r\n", chunks), 400},
      {"gzip and chunked on two lines", post("Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", chunks), 400},
      {"chunked before gzip", post("Transfer-Encoding: chunked, gzip\r\n", chunks), 400},
      {"chunked twice", post("Transfer-Encoding: chunked, chunked\r\n", chunks), 400},
      {"chunked with a parameter", post("Transfer-Encoding: chunked;x=1\r\n", chunks), 400},
      {"no coding named", post("Transfer-Encoding: ,\r\nContent-Length: 12\r\n", form), 400},
      {"chunked", post("Transfer-Encoding: chunked\r\n", chunks), 200},
      {"chunked in capitals", post("Transfer-Encoding: CHUNKED\r\n", chunks), 200},
  };
  std::size_t accepted = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(StatusOf(RawExchange(Port(), c.request)), c.status) << c.name;
    if (c.status == 200) ++accepted;
  }
  // Only the two cases answered 200 may have left a report.
  EXPECT_EQ(Stored().size(), accepted);
}

TEST_F(CollectorTest, SlowAndSilentClientsAreCutOff) {
  // Two clients: one that sends nothing, and one whose head never ends with its blank line. Both
  // must get no answer at all, only a close.
  for (const std::string& sent : {std::string(), std::string("POST /4syn.php HTTP/1.1\r\nHost: x\r\n")}) {
    const auto start = Clock::now();
    EXPECT_EQ(RawExchange(Port(), sent), "");
    const auto took = Clock::now() - start;
    // The cut must not come before the request limit, nor more than 2 s after it. RawExchange's
    // own 5 s deadline lies past that bound, so a collector that never cut the client off would
    // fail here.
    EXPECT_GE(took, kLimits.request);
    EXPECT_LT(took, kLimits.request + 2s);
  }
}

// Fifty threads, each with its own client, send 100 reports one after another: 5000 in all. Every
// phrase holds the client and report numbers, so 5000 distinct stored phrases means none was lost
// or doubled.
TEST_F(CollectorTest, ManyClientsAtOnceLoseNothing) {
  constexpr int kClients = 50;
  constexpr int kReportsEach = 100;
  // The test ends by itself even if the collector stalls.
  const auto give_up = Clock::now() + 120s;
  std::atomic<int> answered{0};
  std::atomic<int> failed{0};
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      ReportClient client;
      for (int r = 0; r < kReportsEach && Clock::now() < give_up; ++r) {
        const std::string phrase = "client " + std::to_string(c) + " report " + std::to_string(r);
        (client.Send(ReportEndpoint(), ReportFormBody(phrase)).Delivered() ? answered : failed)++;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto reports = Stored();
  std::set<std::string> phrases;
  for (const Report& report : reports) phrases.insert(report.phrase);
  // The throughput is only printed; the checks below judge the result.
  std::cout << "load: " << kClients << " clients sent " << kClients * kReportsEach << " reports in " << seconds
            << " s (" << kClients * kReportsEach / seconds << " per second): " << answered << " answered 200, "
            << failed << " failed, " << reports.size() << " stored\n";
  EXPECT_EQ(answered, kClients * kReportsEach);
  EXPECT_EQ(reports.size(), std::size_t{kClients * kReportsEach});
  EXPECT_EQ(phrases.size(), std::size_t{kClients * kReportsEach});
}

// A connection from `from` to the collector on 127.0.0.1, sending nothing.
tcp::socket IdleConnection(asio::io_context& io, const char* from, std::uint16_t port) {
  tcp::socket socket(io);
  socket.open(tcp::v4());
  socket.bind(tcp::endpoint(asio::ip::make_address(from), 0));
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  return socket;
}

// What a connection has been sent so far, without waiting: the bytes, and
// whether the collector closed it.
std::pair<std::string, bool> Received(tcp::socket& socket) {
  // The socket stays non-blocking after this, including for later writes. The loop drains every
  // pending byte. would_block means still open with nothing more to read; any other error, end of
  // stream included, means closed.
  socket.non_blocking(true);
  std::string bytes;
  std::array<char, 1024> chunk;
  for (;;) {
    beast::error_code error;
    const std::size_t size = socket.read_some(asio::buffer(chunk), error);
    bytes.append(chunk.data(), size);
    if (error == asio::error::would_block) return {bytes, false};
    if (error) return {bytes, true};
  }
}

TEST(CollectorLockoutTest, IdleConnectionsFromOneAddressLeaveRoomForOthers) {
  TempFolder folder;
  ReportStore store(folder.path() / "reports.sqlite");
  const CollectorLimits limits;
  Collector collector(store, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), limits);
  std::thread server([&] { collector.Run(); });
  const std::uint16_t port = collector.local_endpoint().port();

  asio::io_context io;
  std::vector<tcp::socket> idle;
  for (int i = 0; i < 400; ++i) idle.push_back(IdleConnection(io, "127.0.0.2", port));
  const auto start = Clock::now();
  // The client's own 1 s limits turn a lockout into a failed delivery rather than a long wait.
  ReportClient client(ReportLimits{1s, 1s});
  const ReportOutcome outcome = client.Send(Endpoint{"127.0.0.1", port, "/4syn.php"}, ReportFormBody("a b"));
  const auto took = Clock::now() - start;
  EXPECT_TRUE(outcome.Delivered()) << outcome.failure;
  EXPECT_LT(took, 1s);
  // Counting goes through a second store on the same file.
  EXPECT_EQ(ReportStore(folder.path() / "reports.sqlite").Count(), 1);

  // Those beyond the address's share were answered 503 with Retry-After (or,
  // past as many refusals at once, closed); the rest wait for their request.
  std::this_thread::sleep_for(200ms);
  std::size_t waiting = 0;
  std::size_t refused = 0;
  for (tcp::socket& socket : idle) {
    const auto [bytes, closed] = Received(socket);
    // A connection counts as waiting only if it is still open and has received nothing.
    if (!closed && bytes.empty()) ++waiting;
    if (bytes.starts_with("HTTP/1.1 503 ") && bytes.find("\r\nRetry-After: ") != std::string::npos) ++refused;
  }
  // At most one address's share may still be waiting, and at least one must have been told to
  // retry later.
  EXPECT_LE(waiting, limits.max_per_address);
  EXPECT_GT(refused, 0u);
  collector.Stop();
  server.join();
}

TEST(CollectorLockoutTest, BusyCollectorClosesIdleConnectionsSooner) {
  TempFolder folder;
  ReportStore store(folder.path() / "reports.sqlite");
  CollectorLimits limits;
  // Ten idle connections pass the busy mark of 8, so each should be closed after 200 ms of
  // idleness.
  limits.busy_connections = 8;
  limits.busy_idle = 200ms;
  Collector collector(store, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), limits);
  std::thread server([&] { collector.Run(); });
  asio::io_context io;
  std::vector<tcp::socket> idle;
  for (int i = 0; i < 10; ++i) idle.push_back(IdleConnection(io, "127.0.0.2", collector.local_endpoint().port()));
  std::size_t closed = 0;
  // Every 50 ms all sockets are counted again, giving up after 3 s. A closed socket keeps
  // reporting end of stream, so the count only grows.
  for (const auto give_up = Clock::now() + 3s; closed < idle.size() && Clock::now() < give_up;) {
    std::this_thread::sleep_for(50ms);
    closed = 0;
    for (tcp::socket& socket : idle) closed += Received(socket).second ? 1 : 0;
  }
  // Well before the request limit of 10 s.
  EXPECT_EQ(closed, idle.size());
  collector.Stop();
  server.join();
}

// What the client has seen of a connection: the answer so far, and whether
// the collector closed it.
struct Seen {
  // Received returns only bytes not yet read, so Seen keeps the whole answer across polls and
  // stops reading once the connection is closed.
  std::string bytes;
  bool closed = false;

  void Update(tcp::socket& socket) {
    if (closed) return;
    auto [more, now_closed] = Received(socket);
    bytes += more;
    closed = now_closed;
  }
  // "open", "closed", or the answer's status before either.
  std::string Outcome() const {
    // For example, an answer of "HTTP/1.1 503 …" followed by a close gives "503 closed"; nothing
    // received on an open connection gives "open".
    return (bytes.empty() ? "" : std::to_string(StatusOf(bytes)) + " ") + (closed ? "closed" : "open");
  }
};

// Connections opened one after another, each from its address sending its
// bytes at once, end as the collector's limits say: refused with 503, closed
// as idle, answered and closed, or still open.
TEST(CollectorLimitsTest, EachConnectionEndsAsTheLimitsSay) {
  // One connection of a case: the source address, the bytes sent at once, and the expected result
  // in Seen::Outcome's form.
  struct Connection {
    const char* from;
    std::string sent;
    const char* outcome;
  };
  struct Case {
    const char* name;
    CollectorLimits limits;
    std::vector<Connection> connections;
  };
  const auto post = [](const std::string& body) {
    return "POST /4syn.php HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const Case cases[] = {
      // A newcomer from another address takes the place of the connection
      // whose request has been awaited longest.
      {"in all",
       {.max_connections = 3, .head = 30s},
       {{"127.0.0.2", "", "closed"},
        {"127.0.0.3", "", "closed"},
        {"127.0.0.4", "", "open"},
        {"127.0.0.5", "", "open"},
        {"127.0.0.6", "", "open"}}},
      {"per address",
       {.max_per_address = 2, .head = 30s},
       {{"127.0.0.2", "", "open"},
        {"127.0.0.2", "", "open"},
        {"127.0.0.2", "", "503 closed"},
        {"127.0.0.3", "", "open"}}},
      {"busy",
       {.busy_connections = 4, .busy_idle = 200ms, .head = 30s},
       {{"127.0.0.2", "POST /4syn.php HTTP/1.1\r\nHo", "open"},  // part of the head
        {"127.0.0.2", post("badwords=a+b").substr(0, 60), "open"},  // the head and part of the body
        {"127.0.0.2", "", "closed"},
        {"127.0.0.2", "", "closed"}}},
      {"refused request",
       {.head = 30s},
       {{"127.0.0.2", "GET /4syn.php HTTP/1.1\r\nHost: x\r\n\r\n", "405 closed"},
        {"127.0.0.2", post("badwords=a"), "422 closed"},
        {"127.0.0.2", post("badwords=a+b"), "200 open"}}},
  };
  // Each case gets its own folder, store and collector, so its limits and counts start fresh.
  for (const Case& c : cases) {
    TempFolder folder;
    ReportStore store(folder.path() / "reports.sqlite");
    Collector collector(store, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), c.limits);
    std::thread server([&] { collector.Run(); });
    asio::io_context io;
    std::vector<tcp::socket> sockets;
    std::vector<std::string> expected;
    for (const Connection& connection : c.connections) {
      sockets.push_back(IdleConnection(io, connection.from, collector.local_endpoint().port()));
      // The bytes are written blocking, before any Received call makes the socket non-blocking. In
      // the "busy" case, substr(0, 60) takes the 56-byte head plus "badw".
      if (!connection.sent.empty()) asio::write(sockets.back(), asio::buffer(connection.sent));
      expected.emplace_back(connection.outcome);
    }
    std::vector<Seen> seen(sockets.size());
    const auto outcomes = [&] {
      std::vector<std::string> now;
      for (std::size_t i = 0; i < sockets.size(); ++i) {
        seen[i].Update(sockets[i]);
        now.push_back(seen[i].Outcome());
      }
      return now;
    };
    // The request limit of 10 s (and the head limit) is far beyond the deadline, so "open" stays open.
    for (const auto give_up = Clock::now() + 5s; outcomes() != expected && Clock::now() < give_up;) {
      std::this_thread::sleep_for(20ms);
    }
    // One more look: a sweep closes connections in the order they came, so
    // by the time the later ones are closed, so is any earlier one it closed.
    EXPECT_EQ(outcomes(), expected) << c.name;
    collector.Stop();
    server.join();
  }
}

// Sends `prefix` at once, then the bytes of `trickled` one per `pause`,
// until the collector closes the connection or they run out; gives the
// time the connection was open.
Clock::duration Trickle(std::uint16_t port, const std::string& prefix, const std::string& trickled,
                        Clock::duration pause) {
  // The prefix goes out with a blocking write. Each later byte is sent only after its pause, and
  // the collector's close is checked after every byte. The close is therefore noticed at most one
  // pause late, which the callers' 1500 ms margin covers.
  asio::io_context io;
  tcp::socket socket = IdleConnection(io, "127.0.0.1", port);
  const auto start = Clock::now();
  asio::write(socket, asio::buffer(prefix));
  for (const char byte : trickled) {
    std::this_thread::sleep_for(pause);
    beast::error_code error;
    socket.write_some(asio::buffer(&byte, 1), error);
    // Received has made the socket non-blocking, so a write after a close fails at once instead of
    // blocking.
    if (error || Received(socket).second) break;
  }
  return Clock::now() - start;
}

TEST(CollectorSlowClientTest, SlowHeadsAndBodiesAreCutOff) {
  TempFolder folder;
  ReportStore store(folder.path() / "reports.sqlite");
  CollectorLimits limits;
  // The request limit of 3 s and the head limit of 300 ms are far enough apart to tell which one
  // cut a connection.
  limits.request = 3s;
  limits.head = 300ms;
  Collector collector(store, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), limits);
  std::thread server([&] { collector.Run(); });
  const std::string head = "POST /4syn.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n";
  const std::string body = "badwords=" + std::string(91, 'a');
  struct Case {
    const char* name;
    std::string prefix;
    std::string trickled;
    Clock::duration cut_off_after;
  };
  // "slow head" sends a 57-byte head at 100 ms a byte, about 5.7 s, so only the head limit can
  // stop it. Sending the first line at once does not restart the head limit, and the trickled
  // "Host: x" plus 100 x never ends the head. The slow body is 100 bytes, about 10 s, so the
  // request limit cuts it at 3 s.
  const Case cases[] = {
      {"slow head", "", head + body, limits.head},
      {"slow head after its first line", "POST /4syn.php HTTP/1.1\r\n", "Host: x\r\n" + std::string(100, 'x'),
       limits.head},
      {"slow body", head, body, limits.request},
  };
  for (const Case& c : cases) {
    const auto open = Trickle(collector.local_endpoint().port(), c.prefix, c.trickled, 100ms);
    EXPECT_GE(open, c.cut_off_after) << c.name;
    EXPECT_LT(open, c.cut_off_after + 1500ms) << c.name;
  }
  // No trickled request ever finished, so nothing may be stored.
  EXPECT_EQ(ReportStore(folder.path() / "reports.sqlite").Count(), 0);
  collector.Stop();
  server.join();
}

// Five addresses hold every connection with heads that come a byte at a
// time; a client from a sixth still gets its report stored at once, in
// place of the slowest of them.
TEST(CollectorSlowClientTest, TricklingClientsDoNotLockOthersOut) {
  TempFolder folder;
  ReportStore store(folder.path() / "reports.sqlite");
  const CollectorLimits limits;
  Collector collector(store, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0), limits);
  std::thread server([&] { collector.Run(); });
  const std::uint16_t port = collector.local_endpoint().port();

  asio::io_context io;
  std::vector<tcp::socket> slow;
  for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
    // Five addresses, each with its full share, give more connections than the collector holds in
    // all, as the ASSERT checks.
    for (std::size_t i = 0; i < limits.max_per_address; ++i) slow.push_back(IdleConnection(io, from, port));
  }
  ASSERT_GT(slow.size(), limits.max_connections);
  const std::string head = "POST /4syn.php HTTP/1.1\r\nX-Slow: ";
  std::size_t sent = 0;
  const auto trickle = [&] {
    // Every slow socket gets the same next byte of the head. After the head it gets 'x' forever,
    // so no head ever ends.
    const char byte = sent < head.size() ? head[sent] : 'x';
    ++sent;
    for (tcp::socket& socket : slow) {
      beast::error_code ignored;
      // Non-blocking writes with ignored errors keep a full or closed socket from stalling the
      // loop.
      socket.non_blocking(true);
      socket.write_some(asio::buffer(&byte, 1), ignored);
    }
  };
  trickle();
  std::this_thread::sleep_for(300ms);
  trickle();

  auto outcome = std::async(std::launch::async, [port] {
    ReportClient client(ReportLimits{2s, 2s});
    return client.Send(Endpoint{"127.0.0.1", port, "/4syn.php"}, ReportFormBody("a b"));
  });
  while (outcome.wait_for(200ms) != std::future_status::ready) trickle();
  const ReportOutcome delivered = outcome.get();
  EXPECT_TRUE(delivered.Delivered()) << delivered.failure;
  EXPECT_EQ(ReportStore(folder.path() / "reports.sqlite").Count(), 1);
  collector.Stop();
  server.join();
}

// The collector as its own process, so that it can be killed.
class CollectorProcess {
 public:
  explicit CollectorProcess(const std::filesystem::path& database) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child keeps only the pipe's write end, as its stdout.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string db = database.string();
    const char* argv[] = {SLOVOMOL_COLLECTOR, "--listen", "127.0.0.1:0", "--db", db.c_str(), nullptr};
    if (posix_spawn(&pid_, SLOVOMOL_COLLECTOR, &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
      throw std::runtime_error("spawn");
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed so that fgets sees end of file if the child
    // exits without printing, instead of waiting forever.
    close(out[1]);
    FILE* output = fdopen(out[0], "r");
    char line[256] = {};
    if (std::fgets(line, sizeof line, output) == nullptr) throw std::runtime_error("no start line");
    std::fclose(output);
    const std::string text = line;
    const std::size_t colon = text.find(':', text.find("127.0.0.1"));
    port_ = static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
  }

  ~CollectorProcess() { Kill(); }

  // SIGKILL stops the process at once, with no chance to finish a write. waitpid reaps it, and the
  // zeroed pid makes a second call, such as the destructor's after an explicit Kill, do nothing.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  std::uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  std::uint16_t port_ = 0;
};

std::string IntegrityCheck(const std::filesystem::path& database) {
  sqlite3* db = nullptr;
  sqlite3_open(database.c_str(), &db);
  std::string result;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0];
        return 0;
      },
      &result, nullptr);
  sqlite3_close(db);
  return result;
}

TEST(ReportStoreTest, ReadOnlyStoreNeitherCreatesNorChanges) {
  TempFolder folder;
  const auto database = folder.path() / "reports.sqlite";
  // Opening a file that does not exist, read-only, must throw and leave no file behind.
  EXPECT_THROW(ReportStore(database, ReportStore::Access::kReadOnly), StoreError);
  EXPECT_FALSE(std::filesystem::exists(database));
  ReportStore(database).Add(Report{"2026-12-15T06:30:00Z", "a b", "127.0.0.1"});
  ReportStore reader(database, ReportStore::Access::kReadOnly);
  // A read-only store sees the report written by a writable one, but adding through it throws and
  // changes no count.
  EXPECT_EQ(reader.Top(0).size(), 1u);
  EXPECT_THROW(reader.Add(Report{"2026-12-15T06:31:00Z", "c d", "127.0.0.1"}), StoreError);
  EXPECT_EQ(reader.Count(), 1);
}

// User and system CPU time of a process so far, from /proc.
std::chrono::duration<double> CpuTime(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name in parentheses may contain spaces, so parsing starts two characters past the
  // last ')', at field 3. Fields 3 to 13 are skipped, and fields 14 and 15 are the user and system
  // times in clock ticks, which _SC_CLK_TCK turns into seconds.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skip;
  for (int field = 3; field < 14; ++field) fields >> skip;
  double user = 0, system = 0;
  fields >> user >> system;
  return std::chrono::duration<double>((user + system) / static_cast<double>(sysconf(_SC_CLK_TCK)));
}

TEST(CollectorProcessTest, OutOfFileDescriptorsItWaitsRatherThanSpins) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers' runtime opens a pipe to check memory; with no descriptors
  // left it reports false errors and aborts the collector.
  GTEST_SKIP() << "out of file descriptors, a sanitized collector can't run";
#endif
  TempFolder folder;
  CollectorProcess collector(folder.path() / "reports.sqlite");
  // Room for the listener, the database and a few connections.
  const rlimit few{24, 24};
  // With 24 descriptors, the 40 connections below cannot all be accepted.
  ASSERT_EQ(prlimit(collector.pid(), RLIMIT_NOFILE, &few, nullptr), 0);
  asio::io_context io;
  std::vector<tcp::socket> connections;
  for (int i = 0; i < 40; ++i) connections.push_back(IdleConnection(io, "127.0.0.1", collector.port()));
  std::this_thread::sleep_for(200ms);
  // The 200 ms first lets the collector reach the point where it has run out. A loop retrying a
  // failing accept would use far more than 0.3 CPU seconds in one second.
  const auto before = CpuTime(collector.pid());
  std::this_thread::sleep_for(1s);
  const auto used = CpuTime(collector.pid()) - before;
  EXPECT_LT(used.count(), 0.3) << "CPU seconds in one second";
  // Once the connections are closed, descriptors are free again, and a report must be accepted
  // within the client's 5 s.
  connections.clear();
  ReportClient client(ReportLimits{5s, 5s});
  // The body is written out by hand as form text, without ReportFormBody.
  const ReportOutcome outcome = client.Send(Endpoint{"127.0.0.1", collector.port(), "/4syn.php"}, "badwords=a+b");
  EXPECT_TRUE(outcome.Delivered()) << outcome.failure;
}

TEST(CollectorKillTest, AKillDuringWritesLosesNoAnsweredReport) {
  TempFolder folder;
  const auto database = folder.path() / "reports.sqlite";
  CollectorProcess collector(database);
  const Endpoint endpoint{"127.0.0.1", collector.port(), "/4syn.php"};
  constexpr int kClients = 8;
  std::mutex mutex;
  std::set<std::string> answered;
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    // Each thread sends reports as fast as answers come and records each answered phrase under the
    // mutex. A failed send ends the thread, which is what happens once the process is killed.
    clients.emplace_back([&, c] {
      ReportClient client(ReportLimits{1s, 2s});
      for (int r = 0; !stop && r < 10000; ++r) {
        const std::string phrase = "client " + std::to_string(c) + " report " + std::to_string(r);
        if (!client.Send(endpoint, ReportFormBody(phrase)).Delivered()) return;
        std::lock_guard lock(mutex);
        answered.insert(phrase);
      }
    });
  }
  // Kill once writes are well under way.
  for (const auto give_up = Clock::now() + 30s; Clock::now() < give_up; std::this_thread::sleep_for(10ms)) {
    std::lock_guard lock(mutex);
    if (answered.size() >= 200) break;
  }
  // Killing before setting stop means clients are still sending at the moment of the kill.
  collector.Kill();
  stop = true;
  for (std::thread& client : clients) client.join();

  EXPECT_EQ(IntegrityCheck(database), "ok");
  std::set<std::string> stored;
  // The store is opened only after the process is dead. It may hold reports whose answers never
  // arrived, but every answered phrase must be in it.
  for (const Report& report : ReportStore(database).All()) stored.insert(report.phrase);
  ASSERT_GE(answered.size(), 200u);
  for (const std::string& phrase : answered) EXPECT_TRUE(stored.count(phrase)) << phrase << " was answered but lost";
  std::cout << "kill: " << answered.size() << " reports answered before the kill, " << stored.size() << " stored\n";
}

}  // namespace
}  // namespace slovomol::collector
