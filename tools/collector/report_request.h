// What the collector makes of one request, without a socket: exactly
// POST /4syn.php with the one form field "badwords" is a report to keep.
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace slovomol::collector {

namespace http = boost::beast::http;

inline constexpr std::string_view kReportPath = "/4syn.php";
// A longer request body is refused with 413; a report is a phrase, not a text.
inline constexpr std::size_t kBodyLimit = 16 * 1024;

struct Verdict {
  http::status status = http::status::ok;
  std::string phrase;  // UTF-8; the report to keep when the status is 200
};

// 404 for another path, 405 for another method on it, 400 for a body that is
// not exactly one non-blank "badwords" field, else 200 with the phrase.
Verdict JudgeRequest(const http::request<http::string_body>& request);

// The value of a form field: "+" is a space, "%" and two hexadecimal digits
// a byte; nothing when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> DecodeFormValue(std::string_view encoded);

// The answer to send: the status with a short plain-text body, `text` when given.
http::response<http::string_body> AnswerWith(http::status status, unsigned version, bool keep_alive,
                                             std::string_view text = {});

}  // namespace slovomol::collector
