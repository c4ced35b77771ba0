/*
 * Assembles all bytes of one report request, head and body, as one string that is sent with a
 * single write.
 */
#include "report_request.h"

namespace slovomol {
namespace {

void AddHeader(std::string& request, std::string_view name, std::string_view value) {
  request.append(name).append(": ").append(value).append("\r\n");
}

}  // namespace

std::string BuildReportRequest(const Endpoint& endpoint, std::string_view body, std::string_view cookies) {
  // The path goes out as parsed; ParseEndpoint has refused blanks and control characters in it.
  std::string request = "POST " + endpoint.path + " HTTP/1.0\r\n";
  AddHeader(request, "Connection", "keep-alive");
  AddHeader(request, "Content-Type", "application/x-www-form-urlencoded");
  AddHeader(request, "Content-Length", std::to_string(body.size()));
  AddHeader(request, "Host", HostHeader(endpoint));
  AddHeader(request, "Accept", "text/html, */*");
  AddHeader(request, "User-Agent", kReportUserAgent);
  // With no matching cookies the Cookie line is left out entirely.
  if (!cookies.empty()) AddHeader(request, "Cookie", cookies);
  request.append("\r\n").append(body);
  return request;
}

}  // namespace slovomol
