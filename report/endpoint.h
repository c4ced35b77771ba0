// The address of the collection endpoint: plain http, a host, a port and a path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slovomol {

struct Endpoint {
  std::string host;  // a name, an IPv4 address, or an IPv6 address without brackets
  std::uint16_t port = 80;
  std::string path;  // starts with "/"

  bool operator==(const Endpoint&) const = default;
};

// Reads "http://HOST[:PORT]/PATH" (the scheme in any case, an IPv6 host in
// brackets); nothing for another scheme, a missing host or path, a port out
// of 1..65535, user information, a fragment, or a blank or control character.
std::optional<Endpoint> ParseEndpoint(std::string_view url);

// The value of the Host header: the host, and ":" and the port unless it is 80.
std::string HostHeader(const Endpoint& endpoint);

// The endpoint the program reports to unless its settings name another.
inline constexpr const char* kDefaultReportEndpoint = SLOVOMOL_REPORT_ENDPOINT;

}  // namespace slovomol
