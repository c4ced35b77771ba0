/*
 * Keeps the cookies that Set-Cookie headers from an endpoint set, and builds the Cookie header for
 * a later request. Store parses the name-value pair and the path, expires, max-age and domain
 * attributes. It replaces any cookie with the same name, domain and path, and drops the oldest one
 * when the jar is full. HeaderFor picks the unexpired cookies whose domain and path fit the
 * request, longer paths first. Both take the current time from the caller, and expiry is judged
 * against that time.
 */
#include "cookie_jar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "cp1251.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

using Clock = CookieJar::Clock;

// Returns the whole text when the separator is absent, while After returns an empty view then.
std::string_view Before(std::string_view text, char separator) { return text.substr(0, text.find(separator)); }

std::string_view After(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

bool IsIpAddress(std::string_view host) {
  // Any colon counts as an address, and so does a host of only digits and dots, an empty host
  // included.
  return host.find(':') != std::string_view::npos ||
         std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Host "a.example.org" matches domain "example.org" because the character before the suffix, at
// index 1, is a dot; "badexample.org" fails that test, and an address host matches only itself.
bool DomainMatches(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  return !IsIpAddress(host) && host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

// The request path without its query.
std::string_view PathOf(const Endpoint& endpoint) { return Before(endpoint.path, '?'); }

// "/4syn.php" gives "/" because its only slash is at 0, "/a/b.php" gives "/a", and a path without
// a slash gives "/".
std::string DefaultPath(std::string_view request_path) {
  const std::size_t slash = request_path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(request_path.substr(0, slash));
}

// Cookie path "/a" fits "/a/b" but not "/ab"; the index read stays in range because a prefix that
// is not equal is shorter.
bool PathMatches(std::string_view request_path, std::string_view cookie_path) {
  if (request_path == cookie_path) return true;
  return request_path.starts_with(cookie_path) &&
         (cookie_path.ends_with('/') || request_path[cookie_path.size()] == '/');
}

// "Wdy, DD Mon YYYY HH:MM:SS GMT", the date form that servers send.
std::optional<Clock::time_point> ParseHttpDate(std::string_view text) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Text up to the weekday's comma is dropped; with no comma nothing is left, and the parse fails.
  const std::string date(After(text, ','));
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char month_name[4] = {};
  // "Sun, 06 Nov 1994 08:49:37 GMT" reads day 6, "Nov", 1994, 8, 49 and 37; %3s takes at most
  // three letters into the four-byte name.
  if (std::sscanf(date.c_str(), " %d %3s %d %d:%d:%d", &day, month_name, &year, &hour, &minute, &second) != 6) {
    return std::nullopt;
  }
  const auto month = std::find_if(kMonths.begin(), kMonths.end(),
                                  [&](const char* name) { return SameText(name, month_name); });
  if (month == kMonths.end()) return std::nullopt;
  // The clock spans 1678 to 2262: an earlier date is as past as 1970, a later
  // one as good as never.
  year = std::clamp(year, 1970, 2200);
  const std::chrono::year_month_day ymd{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month - kMonths.begin() + 1)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // ymd.ok() rejects days such as 30 Feb, while a second of 60 is let through.
  if (!ymd.ok() || hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0 || second < 0) {
    return std::nullopt;
  }
  return std::chrono::sys_days(ymd) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second);
}

std::optional<long long> ParseSeconds(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be an integer: "5s", "+5" and an out-of-range value all give nullopt.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void CookieJar::Store(std::string_view set_cookie, const Endpoint& from, Clock::time_point now) {
  if (set_cookie.size() > kMaxSetCookieBytes) return;
  const exparr parts = SplitByChar(set_cookie, ';');
  const std::string_view pair = parts.empty() ? std::string_view() : std::string_view(parts.front());
  if (pair.find('=') == std::string_view::npos || pair.size() > kMaxPairBytes) return;
  Cookie cookie;
  cookie.name = Trim(Before(pair, '='));
  cookie.value = Trim(After(pair, '='));
  if (cookie.name.empty()) return;
  const std::string host = LowerCase(from.host);
  cookie.domain = host;
  cookie.path = DefaultPath(PathOf(from));
  std::optional<Clock::time_point> expires_at;
  std::optional<Clock::time_point> max_age_at;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string name = Trim(Before(parts[i], '='));
    const std::string value = Trim(After(parts[i], '='));
    // A Secure attribute refuses the whole cookie and leaves any stored cookie with the same key
    // in place.
    if (SameText(name, "secure")) return;
    if (SameText(name, "path") && value.starts_with('/')) cookie.path = value;
    // A later Expires replaces an earlier one, and an unreadable one clears it.
    if (SameText(name, "expires")) expires_at = ParseHttpDate(value);
    if (SameText(name, "max-age")) {
      if (const auto seconds = ParseSeconds(value)) {
        // Zero or a negative value becomes the earliest time point, so the cookie counts as
        // expired; positive values are capped at 400 days.
        max_age_at = *seconds <= 0 ? Clock::time_point::min()
                                   : now + std::chrono::seconds(std::min(*seconds, 400LL * 24 * 3600));
      }
    }
    if (SameText(name, "domain") && !value.empty()) {
      std::string domain = LowerCase(value.starts_with('.') ? std::string_view(value).substr(1) : value);
      // A domain the host doesn't fall under refuses the cookie; an accepted one clears host_only,
      // so subdomains get the cookie too.
      if (!DomainMatches(host, domain)) return;
      cookie.domain = std::move(domain);
      cookie.host_only = false;
    }
  }
  // Max-Age wins over Expires when both were read.
  if (const auto expiry = max_age_at ? max_age_at : expires_at) {
    cookie.expires = true;
    cookie.expiry = *expiry;
  }
  // The old cookie is removed before the expiry test, so an already expired cookie deletes its
  // namesake and stores nothing.
  std::erase_if(cookies_, [&](const Cookie& kept) {
    return kept.name == cookie.name && kept.domain == cookie.domain && kept.path == cookie.path;
  });
  if (cookie.expires && cookie.expiry <= now) return;
  // New and replaced cookies go to the back, so the front holds the one stored longest ago.
  if (cookies_.size() == kMaxCookies) cookies_.erase(cookies_.begin());
  cookies_.push_back(std::move(cookie));
}

std::string CookieJar::HeaderFor(const Endpoint& to, Clock::time_point now) const {
  const std::string host = LowerCase(to.host);
  const std::string_view path = PathOf(to);
  std::vector<const Cookie*> matching;
  for (const Cookie& cookie : cookies_) {
    if (cookie.expires && cookie.expiry <= now) continue;
    const bool host_matches = cookie.host_only ? host == cookie.domain : DomainMatches(host, cookie.domain);
    if (host_matches && PathMatches(path, cookie.path)) matching.push_back(&cookie);
  }
  // The sort is stable, so cookies whose paths have equal length keep their stored order.
  std::stable_sort(matching.begin(), matching.end(),
                   [](const Cookie* a, const Cookie* b) { return a->path.size() > b->path.size(); });
  std::string header;
  for (const Cookie* cookie : matching) {
    if (!header.empty()) header += "; ";
    header += cookie->name + "=" + cookie->value;
  }
  return header;
}

}  // namespace slovomol
