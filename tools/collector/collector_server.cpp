#include "collector_server.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <array>
#include <iostream>
#include <optional>

#include "report_request.h"

namespace slovomol::collector {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using beast::error_code;
using Clock = std::chrono::steady_clock;

namespace {

// A head longer than this is a malformed request.
constexpr std::uint32_t kHeadLimit = 8 * 1024;
// How long to wait before accepting again after accepting failed, for
// instance for want of file descriptors: retrying at once would spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// How long a refused client has to read its 503 before the socket closes.
constexpr auto kRefusalLinger = std::chrono::seconds(1);
// The Retry-After of a 503: about when a silent connection is cut off.
constexpr const char* kRetryAfterSeconds = "5";

// An error of the HTTP parser about what the client sent, as against a
// connection that closed, broke or timed out.
bool IsMalformed(const error_code& error) {
  return error.category() == make_error_code(http::error::bad_target).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

void CloseStream(beast::tcp_stream& stream) {
  error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream.close();
}

// A connection the collector has no room for: it gets a 503 with
// Retry-After, then whatever it sends is read and dropped until it closes
// or its short time is up, so that the answer is not lost to a reset.
class Refusal : public std::enable_shared_from_this<Refusal> {
 public:
  Refusal(tcp::socket socket, std::size_t& refusing) : stream_(std::move(socket)), refusing_(refusing) {
    ++refusing_;
    answer_ = AnswerWith(http::status::service_unavailable, 11, false, "the collector is busy, try again later");
    answer_.set(http::field::retry_after, kRetryAfterSeconds);
  }
  ~Refusal() { --refusing_; }

  void Start() {
    stream_.expires_after(kRefusalLinger);
    http::async_write(stream_, answer_, [self = shared_from_this()](error_code error, std::size_t) {
      error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      if (!error) self->Drain();
    });
  }

 private:
  void Drain() {
    stream_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](error_code error, std::size_t) {
      if (!error) self->Drain();
    });
  }

  beast::tcp_stream stream_;
  std::size_t& refusing_;
  http::response<http::string_body> answer_;
  std::array<char, 1024> chunk_{};
};

}  // namespace

// One client connection: reads requests one after another, answers each,
// and keeps a report before its 200 answer goes out.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const asio::ip::address& sender, ReportStore& store, const CollectorLimits& limits,
          ConnectionTable& table)
      : stream_(std::move(socket)), sender_(sender), store_(store), limits_(limits), table_(table) {}
  ~Session() { LeaveTable(); }

  void Read() {
    parser_.emplace();
    parser_->header_limit(kHeadLimit);
    parser_->body_limit(kBodyLimit);
    waiting_since_ = Clock::now();
    stream_.expires_at(*waiting_since_ + std::min(limits_.head, limits_.request));
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](error_code error, std::size_t) { self->OnHead(error); });
  }

  // Closes the connection if nothing of its next request has come for `idle`.
  void CloseIfIdle(Clock::duration idle) {
    if (waiting_since_ && buffer_.size() == 0 && !parser_->got_some() && Clock::now() - *waiting_since_ >= idle) {
      CloseStream(stream_);
    }
  }

  // Since when the request under way has been awaited; none while answering.
  const std::optional<Clock::time_point>& waiting_since() const { return waiting_since_; }

  // Closes the connection to make room for another, which may take its
  // place in the table at once.
  void Evict() {
    LeaveTable();
    waiting_since_.reset();
    CloseStream(stream_);
  }

 private:
  void LeaveTable() {
    if (in_table_) table_.Release(sender_);
    in_table_ = false;
  }

  void OnHead(error_code error) {
    if (error || !in_table_) return OnRead(error);
    // A body framed by a coding the collector does not read, or by more
    // than `chunked`, is refused: a proxy in front may frame it otherwise,
    // and a request could hide in another's body.
    if (!HasOnlyChunkedCoding(parser_->get())) {
      return OnRead(http::error::bad_transfer_encoding);
    }
    if (parser_->is_done()) return OnRead({});
    stream_.expires_at(*waiting_since_ + limits_.request);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](error_code error, std::size_t) { self->OnRead(error); });
  }

  void OnRead(error_code error) {
    waiting_since_.reset();
    // Evicted while what it read was on its way: not to be answered.
    if (!in_table_) return CloseStream(stream_);
    if (error == http::error::body_limit) return Answer(AnswerWith(http::status::payload_too_large, 11, false));
    if (IsMalformed(error)) {
      return Answer(AnswerWith(http::status::bad_request, 11, false, "malformed request"));
    }
    // The client closed, broke off, was too slow, was idle while the
    // collector was busy, or made room for another.
    if (error) return CloseStream(stream_);
    const http::request<http::string_body>& request = parser_->get();
    Verdict verdict = JudgeRequest(request);
    if (verdict.status == http::status::ok) Keep(verdict);
    const bool keep_alive = request.keep_alive() && verdict.status == http::status::ok;
    Answer(AnswerWith(verdict.status, request.version(), keep_alive, verdict.reason));
  }

  void Keep(Verdict& verdict) {
    try {
      store_.Add(Report{UtcNow(), verdict.phrase, sender_.to_string()});
    } catch (const StoreError& error) {
      std::cerr << "slovomol-collector: a report was not stored: " << error.what() << std::endl;
      verdict.status = http::status::internal_server_error;
    }
  }

  void Answer(http::response<http::string_body> answer) {
    answer_ = std::move(answer);
    stream_.expires_after(limits_.request);
    http::async_write(stream_, answer_, [self = shared_from_this()](error_code error, std::size_t) {
      if (error || !self->answer_.keep_alive()) return CloseStream(self->stream_);
      self->Read();
    });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> answer_;
  asio::ip::address sender_;
  ReportStore& store_;
  const CollectorLimits& limits_;
  ConnectionTable& table_;
  std::optional<Clock::time_point> waiting_since_;  // set while a request is awaited
  bool in_table_ = true;
};

Collector::Collector(ReportStore& store, const tcp::endpoint& listen, CollectorLimits limits)
    : store_(store),
      limits_(limits),
      table_(limits.max_connections, limits.max_per_address),
      acceptor_(io_, listen),
      accept_pause_(io_),
      idle_sweep_(io_) {
  Accept();
}

void Collector::Accept() {
  acceptor_.async_accept([this](error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      OnAccepted(std::move(socket));
      return Accept();
    }
    accept_pause_.expires_after(kAcceptPause);
    accept_pause_.async_wait([this](error_code error) {
      if (!error) Accept();
    });
  });
}

void Collector::OnAccepted(tcp::socket socket) {
  error_code error;
  const asio::ip::address sender = socket.remote_endpoint(error).address();
  if (error) return;
  if (table_.Full() && !table_.FullFor(sender)) CloseSlowest();
  if (!table_.Admit(sender)) {
    // Past this many refusals under way, a connection is closed unanswered:
    // each holds a file descriptor for a moment.
    if (refusing_ < limits_.max_connections) std::make_shared<Refusal>(std::move(socket), refusing_)->Start();
    return;
  }
  auto session = std::make_shared<Session>(std::move(socket), sender, store_, limits_, table_);
  session->Read();
  std::erase_if(sessions_, [](const std::weak_ptr<Session>& kept) { return kept.expired(); });
  sessions_.push_back(session);
  if (table_.size() >= limits_.busy_connections && !sweeping_) CloseIdleWhileBusy();
}

// The slowest is the connection whose request has been under way, or
// awaited, longest; one that is being answered is left alone.
void Collector::CloseSlowest() {
  std::shared_ptr<Session> slowest;
  for (const std::weak_ptr<Session>& kept : sessions_) {
    const auto session = kept.lock();
    if (!session || !session->waiting_since()) continue;
    if (!slowest || *session->waiting_since() < *slowest->waiting_since()) slowest = session;
  }
  if (slowest) slowest->Evict();
}

// Runs a few times per idle span while the collector is busy.
void Collector::CloseIdleWhileBusy() {
  sweeping_ = table_.size() >= limits_.busy_connections;
  if (!sweeping_) return;
  for (const std::weak_ptr<Session>& kept : sessions_) {
    if (const auto session = kept.lock()) session->CloseIfIdle(limits_.busy_idle);
  }
  idle_sweep_.expires_after(limits_.busy_idle / 4);
  idle_sweep_.async_wait([this](error_code error) {
    if (!error) CloseIdleWhileBusy();
  });
}

void Collector::Run() { io_.run(); }

// A report is stored inside one handler, so stopping between handlers never cuts a commit.
void Collector::Stop() { io_.stop(); }

}  // namespace slovomol::collector
