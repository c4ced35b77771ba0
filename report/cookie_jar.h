// The cookies the endpoint set, held in memory only, and the Cookie header
// that goes back to it. Not thread-safe: one report at a time uses it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "endpoint.h"

namespace slovomol {

class CookieJar {
 public:
  using Clock = std::chrono::system_clock;

  // A jar never holds more; the oldest cookie makes room for a new one.
  static constexpr std::size_t kMaxCookies = 50;
  // A longer name=value pair is not kept, nor a longer Set-Cookie value
  // with its attributes, so the jar stays small whatever the endpoint sends.
  static constexpr std::size_t kMaxPairBytes = 4096;
  static constexpr std::size_t kMaxSetCookieBytes = 8192;

  // Keeps the cookie of one Set-Cookie value from an answer of `from`. An
  // expiry in the past removes the cookie of that name, domain and path; a
  // cookie for another domain, or a Secure one (we only speak plain http),
  // is not kept.
  void Store(std::string_view set_cookie, const Endpoint& from, Clock::time_point now);

  // "name=value" pairs joined by "; " of the unexpired cookies whose host
  // and path match `to`, longer paths first; empty when none match.
  std::string HeaderFor(const Endpoint& to, Clock::time_point now) const;

  std::size_t size() const { return cookies_.size(); }

 private:
  struct Cookie {
    std::string name;
    std::string value;
    std::string domain;  // lower case
    bool host_only = true;
    std::string path;
    bool expires = false;
    Clock::time_point expiry;
  };

  std::vector<Cookie> cookies_;  // oldest first
};

}  // namespace slovomol
