// Collector: the endpoint of the nonsense reports. It serves POST /4syn.php
// over HTTP/1.x and keeps each report in a ReportStore.
//
// Threads: Run serves on the calling thread until Stop, which any thread may
// call. The store must outlive the collector and is used only from Run's thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>

#include "report_store.h"

namespace slovomol::collector {

struct CollectorLimits {
  // A request must arrive whole within this time, counted from the end of the
  // last answer or the connection; a slow or silent client is cut off then.
  std::chrono::milliseconds request{std::chrono::seconds(10)};
  // Connections beyond this many are closed at once.
  std::size_t max_connections = 256;
};

class Collector {
 public:
  // Raises boost::system::system_error when the address can't be listened on.
  Collector(ReportStore& store, const boost::asio::ip::tcp::endpoint& listen, CollectorLimits limits = {});

  boost::asio::ip::tcp::endpoint local_endpoint() const { return acceptor_.local_endpoint(); }
  boost::asio::io_context& io() { return io_; }

  void Run();
  void Stop();

 private:
  void Accept();

  // Sessions refer to these; they end with io_, so io_ is declared after them.
  ReportStore& store_;
  CollectorLimits limits_;
  std::size_t connections_ = 0;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
};

}  // namespace slovomol::collector
