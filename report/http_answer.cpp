#include "http_answer.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>

namespace slovomol {
namespace {

// The shortest end of a chunked body, "0\r\n\r\n". Fewer unread bytes of a
// chunked body can't end the answer, and Beast 1.74 asserts when it is given
// a final chunk of fewer bytes again, so they wait for more.
constexpr std::size_t kShortestLastChunk = 5;

}  // namespace

namespace http = boost::beast::http;
using boost::beast::error_code;
using boost::beast::string_view;

// Beast's response parser, keeping only the status and the Set-Cookie values.
class AnswerReader::Parser : public http::basic_parser<false> {
 public:
  Parser(std::vector<std::string>& set_cookies, std::uint32_t head_limit) : set_cookies_(set_cookies) {
    header_limit(head_limit);
    body_limit(kBodyLimit);
    eager(true);
  }

  int status = 0;
  std::uint64_t bytes_used = 0;

 private:
  void on_request_impl(http::verb, string_view, string_view, int, error_code&) override {}
  void on_response_impl(int code, string_view, int, error_code&) override { status = code; }
  void on_field_impl(http::field name, string_view, string_view value, error_code&) override {
    if (name == http::field::set_cookie) head_cookies_.emplace_back(value);
  }
  // Cookies count only from a head that was read to its end.
  void on_header_impl(error_code&) override {
    set_cookies_.insert(set_cookies_.end(), head_cookies_.begin(), head_cookies_.end());
  }
  void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}
  std::size_t on_body_impl(string_view body, error_code&) override { return body.size(); }
  void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
  std::size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code&) override { return body.size(); }
  void on_finish_impl(error_code&) override {}

  std::vector<std::string>& set_cookies_;
  std::vector<std::string> head_cookies_;
};

AnswerReader::AnswerReader() : parser_(std::make_unique<Parser>(set_cookies_, kHeadLimit)) {}

AnswerReader::~AnswerReader() = default;

AnswerReader::State AnswerReader::Feed(std::string_view bytes) {
  if (state_ != State::kNeedMore) return state_;
  pending_.append(bytes);
  fed_ += bytes.size();
  return Parse();
}

AnswerReader::State AnswerReader::Parse() {
  while (!pending_.empty()) {
    if (parser_->is_header_done() && parser_->chunked() && pending_.size() < kShortestLastChunk) return NeedMore();
    error_code error;
    const std::size_t used = parser_->put(boost::asio::buffer(pending_.data(), pending_.size()), error);
    pending_.erase(0, used);
    parser_->bytes_used += used;
    if (error == http::error::need_more) return NeedMore();
    if (error) return Fail(error.message());
    if (!parser_->is_done()) {
      if (used == 0) return NeedMore();
      continue;
    }
    // 101 switches the connection to another protocol: nothing follows it.
    if (parser_->status / 100 != 1 || parser_->status == 101) return state_ = State::kDone;
    // An interim answer has no body: all it used was its head.
    interim_head_bytes_ += parser_->bytes_used;
    if (++interim_heads_ > kMaxInterimHeads) return Fail("too many interim answers");
    if (interim_head_bytes_ >= kHeadLimit) return Fail("the answer's heads are too long");
    parser_ = std::make_unique<Parser>(set_cookies_, static_cast<std::uint32_t>(kHeadLimit - interim_head_bytes_));
  }
  return NeedMore();
}

// Beast keeps an unfinished chunk line or trailer unread, however long it
// grows, and looks on for its end where it stopped the last time.
AnswerReader::State AnswerReader::NeedMore() {
  if (parser_->is_header_done() && parser_->chunked() && pending_.size() > kChunkLineLimit) {
    return Fail("a chunk's line or the trailer is too long");
  }
  if (fed_ > kAnswerLimit) return Fail("the answer is too long");
  return state_;
}

AnswerReader::State AnswerReader::Finish() {
  if (state_ != State::kNeedMore) return state_;
  if (!parser_->got_some()) return Fail("the connection closed before an answer");
  error_code error;
  parser_->put_eof(error);
  if (error) return Fail(error.message());
  return state_ = parser_->is_done() ? State::kDone : Fail("the answer ended early");
}

AnswerReader::State AnswerReader::Fail(std::string failure) {
  failure_ = std::move(failure);
  return state_ = State::kFailed;
}

int AnswerReader::status() const { return parser_->is_header_done() ? parser_->status : 0; }

bool AnswerReader::keep_alive() const { return parser_->is_done() && parser_->keep_alive(); }

const std::vector<std::string>& AnswerReader::set_cookies() const { return set_cookies_; }

}  // namespace slovomol
