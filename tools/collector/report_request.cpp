/*
 * Judges a parsed HTTP request against the report format and builds the plain-text answers.
 * JudgeRequest checks the path, the method, the single form field, percent-decoding and
 * CheckPhrase in turn, and stops at the first refusal. An accepted verdict carries the phrase
 * converted to UTF-8. AnswerWith gives each status a fixed body, which a non-empty text replaces.
 * HasOnlyChunkedCoding needs only the head, so it can reject a request before its body is read.
 */
#include "report_request.h"

#include <algorithm>
#include <boost/beast/core/string.hpp>

#include "cp1251.h"
#include "cp1251_codec.h"
#include "toolfunc.h"

namespace slovomol::collector {
namespace {

Verdict Refused(http::status status, std::string reason = {}) {
  Verdict verdict;
  verdict.status = status;
  verdict.reason = std::move(reason);
  return verdict;
}

}  // namespace

bool HasOnlyChunkedCoding(const http::request_header<>& head) {
  using boost::beast::string_view;
  // named tells a request with no Transfer-Encoding at all, which is allowed, from one whose
  // fields list no coding.
  bool named = false;
  int codings = 0;
  bool only_chunked = true;
  for (const auto& field : head) {
    if (field.name() != http::field::transfer_encoding) continue;
    named = true;
    const string_view value = field.value();
    // Using start <= size lets the element after the last comma be read, and min turns find's npos
    // into size; for example "gzip, chunked" yields "gzip" and then "chunked".
    for (std::size_t start = 0; start <= value.size();) {
      const std::size_t comma = std::min(value.find(',', start), value.size());
      string_view coding = value.substr(start, comma - start);
      while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t')) coding.remove_prefix(1);
      while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t')) coding.remove_suffix(1);
      start = comma + 1;
      // A list may hold empty elements; they name no coding.
      if (coding.empty()) continue;
      ++codings;
      only_chunked = only_chunked && boost::beast::iequals(coding, "chunked");
    }
  }
  // Codings from all Transfer-Encoding fields are counted together, so two fields that each say
  // "chunked" make codings 2 and are refused, as is "gzip, chunked".
  return !named || (codings == 1 && only_chunked);
}

std::optional<std::string> DecodeFormValue(std::string_view encoded) {
  std::string value;
  value.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '+') {
      value += ' ';
    } else if (encoded[i] != '%') {
      value += encoded[i];
    } else {
      // A '%' needs two characters after it: "%4" at the end, or a lone '%', yields nullopt.
      if (i + 2 >= encoded.size()) return std::nullopt;
      const int high = HexDigitValue(encoded[i + 1]);
      const int low = HexDigitValue(encoded[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // The two digits make one byte, for example "%41" gives 4 * 16 + 1 = 65.
      value += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return value;
}

Verdict JudgeRequest(const http::request<http::string_body>& request) {
  const std::string_view target(request.target().data(), request.target().size());
  // The query string is ignored; only the part before '?' must equal kReportPath.
  if (target.substr(0, target.find('?')) != kReportPath) return Refused(http::status::not_found);
  if (request.method() != http::verb::post) return Refused(http::status::method_not_allowed);
  const std::string_view body = request.body();
  constexpr std::string_view kField = "badwords=";
  // The body must start with the badwords field and hold nothing else: any '&' means a second
  // field and is refused, while an encoded "%26" decodes into the phrase.
  if (!body.starts_with(kField) || body.find('&') != std::string_view::npos) return Refused(http::status::bad_request);
  // The client sends the phrase as Windows-1251 bytes.
  const auto phrase = DecodeFormValue(body.substr(kField.size()));
  if (!phrase) return Refused(http::status::bad_request);
  switch (CheckPhrase(*phrase).check) {
    case PhraseCheck::kEmpty:
      return Refused(http::status::unprocessable_entity, "the phrase is blank");
    case PhraseCheck::kOneWord:
      return Refused(http::status::unprocessable_entity, "one word is not a phrase: send the whole sentence");
    case PhraseCheck::kReady:
      break;
  }
  Verdict accepted;
  // Only an accepted phrase is converted to UTF-8; refusals carry no phrase.
  accepted.phrase = Cp1251ToUtf8(*phrase);
  return accepted;
}

http::response<http::string_body> AnswerWith(http::status status, unsigned version, bool keep_alive,
                                             std::string_view text) {
  http::response<http::string_body> answer(status, version);
  answer.set(http::field::content_type, "text/plain; charset=utf-8");
  // A 405 answer also names the allowed method in an Allow header.
  if (status == http::status::method_not_allowed) answer.set(http::field::allow, "POST");
  switch (status) {
    case http::status::ok:
      answer.body() = "report stored\n";
      break;
    case http::status::not_found:
      answer.body() = "reports go to POST /4syn.php\n";
      break;
    case http::status::method_not_allowed:
      answer.body() = "reports are sent with POST\n";
      break;
    case http::status::payload_too_large:
      answer.body() = "a report may be 16 KB at most\n";
      break;
    case http::status::bad_request:
      answer.body() = "expected one form field: badwords=<phrase>\n";
      break;
    default:
      // Other statuses, such as 422, 500 and 503, get the standard reason phrase unless text
      // replaces it.
      answer.body() = std::string(http::obsolete_reason(status)) + "\n";
      break;
  }
  if (!text.empty()) answer.body() = std::string(text) + "\n";
  answer.keep_alive(keep_alive);
  // prepare_payload sets the Content-Length from the final body.
  answer.prepare_payload();
  return answer;
}

}  // namespace slovomol::collector
