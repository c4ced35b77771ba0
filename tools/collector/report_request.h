// What the collector makes of one request, without a socket: exactly
// POST /4syn.php with the one form field "badwords", holding a phrase that
// the report client would send, is a report to keep.
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "report_form.h"

namespace slovomol::collector {

namespace http = boost::beast::http;

inline constexpr std::string_view kReportPath = "/4syn.php";
// A longer request body is refused with 413.
inline constexpr std::size_t kBodyLimit = kReportBodyLimit;

struct Verdict {
  http::status status = http::status::ok;
  std::string phrase;  // UTF-8; the report to keep when the status is 200
  std::string reason;  // why a well-formed report was refused (422)
};

// 404 for another path, 405 for another method on it, 400 for a body that is
// not exactly one "badwords" field, 422 for a phrase that the client refuses
// to send (blank, or one word), else 200 with the phrase.
Verdict JudgeRequest(const http::request<http::string_body>& request);

// Whether the request's body is framed as the collector reads it: by its
// length, or by the one transfer coding `chunked`. Any other coding, or
// another beside it, or a Transfer-Encoding naming none, is refused.
bool HasOnlyChunkedCoding(const http::request_header<>& head);

// The value of a form field: "+" is a space, "%" and two hexadecimal digits
// a byte; nothing when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> DecodeFormValue(std::string_view encoded);

// The answer to send: the status with a short plain-text body, `text` when given.
http::response<http::string_body> AnswerWith(http::status status, unsigned version, bool keep_alive,
                                             std::string_view text = {});

}  // namespace slovomol::collector
