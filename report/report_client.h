// ReportClient: posts nonsense reports to the collection endpoint over plain
// HTTP, one request per report, redirects not followed, with bounded time.
//
// Threads: Send blocks until the exchange ends; call it from one thread at a
// time (the window calls it from a worker thread while it keeps repainting).
// Between reports the client keeps the endpoint's cookies in memory and, if
// the last answer asked for it, the open connection; both end with the client.
// A name lookup can't be cut short: when one outlived its limit, destroying
// the client waits for the system's lookup to give up.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "cookie_jar.h"
#include "endpoint.h"

namespace slovomol {

struct ReportLimits {
  // Name lookup and connecting together may take this long.
  std::chrono::milliseconds connect{std::chrono::seconds(5)};
  // The whole exchange, from the lookup to the end of the answer, may take this long.
  std::chrono::milliseconds exchange{std::chrono::seconds(15)};
};

struct ReportOutcome {
  int status = 0;       // of the final answer, 0 when none was read
  std::string failure;  // what failed; empty after a 2xx answer read to its end

  bool Delivered() const { return failure.empty(); }
};

class ReportClient {
 public:
  explicit ReportClient(ReportLimits limits = {});
  ~ReportClient();
  ReportClient(const ReportClient&) = delete;
  ReportClient& operator=(const ReportClient&) = delete;

  // Closes a connection left open by the last report, connects anew, sends
  // the form body and reads the answer. A 2xx answer read to its end is a
  // delivery; any other status, a redirect, a failed lookup, connection or
  // read, and reaching a time limit are failures. Never throws for them.
  ReportOutcome Send(const Endpoint& endpoint, std::string_view body);

 private:
  struct Connection;

  ReportLimits limits_;
  std::unique_ptr<Connection> connection_;
  CookieJar cookies_;
};

}  // namespace slovomol
