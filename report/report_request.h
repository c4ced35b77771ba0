// The bytes of one report request: an HTTP/1.0 form post whose head holds
// exactly these lines, in this order, and nothing else.
#pragma once

#include <string>
#include <string_view>

#include "endpoint.h"

namespace slovomol {

inline constexpr const char* kReportUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// The head (request line; Connection, Content-Type, Content-Length, Host,
// Accept, User-Agent, and Cookie when cookies is not empty) and the body.
std::string BuildReportRequest(const Endpoint& endpoint, std::string_view body, std::string_view cookies);

}  // namespace slovomol
