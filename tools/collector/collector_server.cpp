#include "collector_server.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <iostream>
#include <memory>
#include <optional>

#include "report_request.h"

namespace slovomol::collector {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using beast::error_code;

namespace {

// A head longer than this is a malformed request.
constexpr std::uint32_t kHeadLimit = 8 * 1024;

// An error of the HTTP parser about what the client sent, as against a
// connection that closed, broke or timed out.
bool IsMalformed(const error_code& error) {
  return error.category() == make_error_code(http::error::bad_target).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

// One client connection: reads requests one after another, answers each,
// and keeps a report before its 200 answer goes out.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ReportStore& store, const CollectorLimits& limits, std::size_t& connections)
      : stream_(std::move(socket)), store_(store), limits_(limits), connections_(connections) {
    ++connections_;
    error_code error;
    sender_ = stream_.socket().remote_endpoint(error).address().to_string();
  }
  ~Session() { --connections_; }

  void Read() {
    parser_.emplace();
    parser_->header_limit(kHeadLimit);
    parser_->body_limit(kBodyLimit);
    stream_.expires_after(limits_.request);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](error_code error, std::size_t) { self->OnRead(error); });
  }

 private:
  void OnRead(error_code error) {
    if (error == http::error::body_limit) return Answer(AnswerWith(http::status::payload_too_large, 11, false));
    if (IsMalformed(error)) {
      return Answer(AnswerWith(http::status::bad_request, 11, false, "malformed request"));
    }
    // The client closed, broke off, or was too slow: nothing to answer.
    if (error) return Close();
    const http::request<http::string_body>& request = parser_->get();
    Verdict verdict = JudgeRequest(request);
    if (verdict.status == http::status::ok) Keep(verdict);
    const bool keep_alive = request.keep_alive() && verdict.status == http::status::ok;
    Answer(AnswerWith(verdict.status, request.version(), keep_alive));
  }

  void Keep(Verdict& verdict) {
    try {
      store_.Add(Report{UtcNow(), verdict.phrase, sender_});
    } catch (const StoreError& error) {
      std::cerr << "slovomol-collector: a report was not stored: " << error.what() << std::endl;
      verdict.status = http::status::internal_server_error;
    }
  }

  void Answer(http::response<http::string_body> answer) {
    answer_ = std::move(answer);
    stream_.expires_after(limits_.request);
    http::async_write(stream_, answer_, [self = shared_from_this()](error_code error, std::size_t) {
      if (error || !self->answer_.keep_alive()) return self->Close();
      self->Read();
    });
  }

  void Close() {
    error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> answer_;
  ReportStore& store_;
  const CollectorLimits& limits_;
  std::size_t& connections_;
  std::string sender_;
};

}  // namespace

Collector::Collector(ReportStore& store, const tcp::endpoint& listen, CollectorLimits limits)
    : store_(store), limits_(limits), acceptor_(io_, listen) {
  Accept();
}

void Collector::Accept() {
  acceptor_.async_accept([this](error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (!error && connections_ < limits_.max_connections) {
      std::make_shared<Session>(std::move(socket), store_, limits_, connections_)->Read();
    }
    Accept();
  });
}

void Collector::Run() { io_.run(); }

// A report is stored inside one handler, so stopping between handlers never cuts a commit.
void Collector::Stop() { io_.stop(); }

}  // namespace slovomol::collector
