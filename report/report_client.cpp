/*
 * Carries out one report exchange on a single-threaded io_context. Send builds the request with
 * the jar's cookies, and an Exchange resolves, connects, writes and feeds each read into an
 * AnswerReader, while RunToEnd runs one handler at a time against the deadline of the current
 * step. Afterwards the Set-Cookie values go into the jar and a status outside 2xx becomes the
 * failure. A socket whose answer ended with keep-alive stays in Connection until the next Send
 * closes it.
 */
#include "report_client.h"

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <optional>

#include "http_answer.h"
#include "report_request.h"

namespace slovomol {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using beast::error_code;
using SteadyClock = std::chrono::steady_clock;

// Outlives each Exchange, so a kept socket stays tied to the io_context that created it.
struct ReportClient::Connection {
  asio::io_context io;
  // The socket of the last answer that asked for the connection to stay open.
  std::optional<tcp::socket> kept;

  // Shutdown and close errors are ignored, since the socket is dropped either way.
  void CloseKept() {
    if (!kept) return;
    error_code ignored;
    kept->shutdown(tcp::socket::shutdown_both, ignored);
    kept->close(ignored);
    kept.reset();
  }
};

namespace {

// One exchange, shared with its pending operations: a name lookup cannot be
// cut short, so it may finish after the exchange was given up, and must then
// find this state still alive and see that it is finished.
class Exchange : public std::enable_shared_from_this<Exchange> {
 public:
  // The connect deadline is capped by the exchange limit, so a longer connect limit never
  // stretches the whole exchange; both are counted from construction.
  Exchange(asio::io_context& io, std::string request, const ReportLimits& limits)
      : connect_deadline(SteadyClock::now() + std::min(limits.connect, limits.exchange)),
        exchange_deadline(SteadyClock::now() + limits.exchange),
        resolver_(io),
        stream_(io),
        request_(std::move(request)) {}

  void Start(const Endpoint& endpoint) {
    resolver_.async_resolve(endpoint.host, std::to_string(endpoint.port),
                            [self = shared_from_this()](error_code error, tcp::resolver::results_type results) {
                              self->OnResolved(error, std::move(results));
                            });
  }

  // Ends the exchange before its operations did, at a time limit.
  void GiveUp(std::string failure) {
    // Finish comes first, so every handler woken by the cancel or close sees finished_ and returns
    // without touching the answer.
    Finish(std::move(failure));
    resolver_.cancel();
    stream_.close();
  }

  // The deadline of the step under way.
  SteadyClock::time_point Deadline() const { return connected_ ? exchange_deadline : connect_deadline; }

  bool connected() const { return connected_; }
  bool finished() const { return finished_; }
  const std::string& failure() const { return failure_; }
  const AnswerReader& answer() const { return answer_; }
  tcp::socket ReleaseSocket() { return stream_.release_socket(); }

  const SteadyClock::time_point connect_deadline;
  const SteadyClock::time_point exchange_deadline;

 private:
  void OnResolved(error_code error, tcp::resolver::results_type results) {
    if (finished_) return;
    if (error) return Finish("name lookup: " + error.message());
    // The stream's own timeout also ends the connect attempt at connect_deadline.
    stream_.expires_at(connect_deadline);
    stream_.async_connect(results, [self = shared_from_this()](error_code error, const tcp::endpoint&) {
      self->OnConnected(error);
    });
  }

  void OnConnected(error_code error) {
    if (finished_) return;
    if (error) return Finish("connect: " + error.message());
    connected_ = true;
    // From here the write and every read share exchange_deadline, and Deadline() returns it
    // because connected_ is now set.
    stream_.expires_at(exchange_deadline);
    asio::async_write(stream_, asio::buffer(request_),
                      [self = shared_from_this()](error_code error, std::size_t) { self->OnSent(error); });
  }

  void OnSent(error_code error) {
    if (finished_) return;
    if (error) return Finish("send: " + error.message());
    ReadMore();
  }

  void ReadMore() {
    stream_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](error_code error, std::size_t size) {
      self->OnRead(error, size);
    });
  }

  void OnRead(error_code error, std::size_t size) {
    if (finished_) return;
    // Bytes that came with an error are fed first. On eof, Finish decides whether the answer was
    // complete; any other error fails the exchange only while the reader still wanted more.
    AnswerReader::State state = answer_.Feed(std::string_view(chunk_.data(), size));
    if (error == asio::error::eof) {
      state = answer_.Finish();
    } else if (error && state == AnswerReader::State::kNeedMore) {
      return Finish("receive: " + error.message());
    }
    switch (state) {
      case AnswerReader::State::kNeedMore:
        return ReadMore();
      case AnswerReader::State::kFailed:
        return Finish("answer: " + answer_.failure());
      case AnswerReader::State::kDone:
        return Finish("");
    }
  }

  void Finish(std::string failure) {
    if (finished_) return;
    finished_ = true;
    failure_ = std::move(failure);
  }

  tcp::resolver resolver_;
  beast::tcp_stream stream_;
  std::string request_;
  std::array<char, 4096> chunk_{};
  AnswerReader answer_;
  bool connected_ = false;
  bool finished_ = false;
  std::string failure_;
};

// Runs the exchange's operations until it ends or its step's deadline passes.
void RunToEnd(asio::io_context& io, Exchange& exchange) {
  while (!exchange.finished()) {
    // No handler run means the deadline passed or no work is left; either way the exchange is
    // given up unless it has already finished.
    if (io.run_one_until(exchange.Deadline()) > 0) continue;
    if (exchange.finished()) break;
    exchange.GiveUp(exchange.connected() ? "no complete answer within the time limit"
                                         : "no connection within the time limit");
  }
}

}  // namespace

ReportClient::ReportClient(ReportLimits limits) : limits_(limits), connection_(std::make_unique<Connection>()) {}

ReportClient::~ReportClient() = default;

ReportOutcome ReportClient::Send(const Endpoint& endpoint, std::string_view body) {
  connection_->CloseKept();
  asio::io_context& io = connection_->io;
  io.restart();
  // Cookies are picked before the exchange, so those set by this answer go out only with the next
  // report.
  const std::string cookies = cookies_.HeaderFor(endpoint, CookieJar::Clock::now());
  auto exchange = std::make_shared<Exchange>(io, BuildReportRequest(endpoint, body, cookies), limits_);
  exchange->Start(endpoint);
  RunToEnd(io, *exchange);

  const AnswerReader& answer = exchange->answer();
  // Values are stored even after a failed exchange; the reader only holds those from heads it read
  // completely.
  for (const std::string& set_cookie : answer.set_cookies()) {
    cookies_.Store(set_cookie, endpoint, CookieJar::Clock::now());
  }
  ReportOutcome outcome{answer.status(), exchange->failure()};
  // A non-2xx status read to its end, such as a redirect, becomes a failure like "status 302".
  if (outcome.Delivered() && (outcome.status < 200 || outcome.status > 299)) {
    outcome.failure = "status " + std::to_string(outcome.status);
  }
  // Only a fully read answer that asked for keep-alive leaves its socket open. Otherwise GiveUp
  // closes the stream, and its failure text is ignored because RunToEnd already saw the exchange
  // finish.
  if (answer.state() == AnswerReader::State::kDone && answer.keep_alive()) {
    connection_->kept.emplace(exchange->ReleaseSocket());
  } else {
    exchange->GiveUp(outcome.failure);
  }
  return outcome;
}

}  // namespace slovomol
