/*
 * Turns a report URL into an Endpoint and an Endpoint back into a Host header value. ParseEndpoint
 * checks the scheme and refuses any blank, control character or fragment in the rest. It then
 * splits the authority from the path at the first slash and takes the host, bracketed for IPv6,
 * and an optional port. HostHeader puts the brackets and a port other than 80 back.
 */
#include "endpoint.h"

#include <algorithm>
#include <charconv>

#include "cp1251.h"

namespace slovomol {
namespace {

constexpr std::string_view kScheme = "http://";

// IsBlank decides the blanks, and code 127 is added here; the whole rest after the scheme is
// checked, path included.
bool IsPlainText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return IsBlank(c) || c == 127; });
}

// At most five digits are read, and trailing characters, zero and values above 65535 are refused:
// "8080" gives 8080, while "80a" and "70000" give nothing.
std::optional<std::uint16_t> ParsePort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<Endpoint> ParseEndpoint(std::string_view url) {
  if (url.size() < kScheme.size() || !SameText(url.substr(0, kScheme.size()), kScheme)) return std::nullopt;
  url.remove_prefix(kScheme.size());
  if (!IsPlainText(url) || url.find('#') != std::string_view::npos) return std::nullopt;
  const std::size_t slash = url.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  std::string_view authority = url.substr(0, slash);
  Endpoint endpoint;
  endpoint.path = std::string(url.substr(slash));
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view port;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:8080" the host is "::1" and the port text "8080"; a bracketed host without a
    // colon is refused below.
    endpoint.host = std::string(authority.substr(1, close - 1));
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
    if (!rest.empty() && port.empty()) return std::nullopt;
    if (endpoint.host.find(':') == std::string::npos) return std::nullopt;
  } else {
    // The first colon ends the host, so "host:80:1" leaves the port text "80:1", which ParsePort
    // refuses.
    const std::size_t colon = authority.find(':');
    endpoint.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return std::nullopt;
    }
    if (endpoint.host.find_first_of("[]") != std::string::npos) return std::nullopt;
  }
  if (endpoint.host.empty()) return std::nullopt;
  if (!port.empty()) {
    const auto number = ParsePort(port);
    if (!number) return std::nullopt;
    endpoint.port = *number;
  }
  return endpoint;
}

std::string HostHeader(const Endpoint& endpoint) {
  // A parsed host holds a colon only when it was a bracketed IPv6 address, so the brackets go back
  // on.
  const bool ipv6 = endpoint.host.find(':') != std::string::npos;
  std::string host = ipv6 ? "[" + endpoint.host + "]" : endpoint.host;
  if (endpoint.port != 80) host += ":" + std::to_string(endpoint.port);
  return host;
}

}  // namespace slovomol
