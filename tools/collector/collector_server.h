// Collector: the endpoint of the nonsense reports. It serves POST /4syn.php
// over HTTP/1.x and keeps each report in a ReportStore.
//
// Threads: Run serves on the calling thread until Stop, which any thread may
// call. The store must outlive the collector and is used only from Run's thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>

#include "connection_table.h"
#include "report_store.h"

namespace slovomol::collector {

struct CollectorLimits {
  // A request must arrive whole within this time, counted from the end of the
  // last answer or the connection; a slow or silent client is cut off then.
  std::chrono::milliseconds request{std::chrono::seconds(10)};
  // More connections from one client address are answered 503 and closed,
  // so that one client can't lock the others out. When all connections are
  // taken, a new one from another address takes the place of the one whose
  // request has been under way (or awaited) longest; with none such, it is
  // answered 503.
  std::size_t max_connections = 256;
  std::size_t max_per_address = 64;
  // From this many connections on, one that has sent nothing of its next
  // request for `busy_idle` is closed, to make room sooner.
  std::size_t busy_connections = 128;
  std::chrono::milliseconds busy_idle{std::chrono::seconds(1)};
  // The head of a request must arrive whole within this time, counted as
  // `request` is; the body has the rest of `request`.
  std::chrono::milliseconds head{std::chrono::seconds(5)};
};

class Session;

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
  void OnAccepted(boost::asio::ip::tcp::socket socket);
  void CloseSlowest();
  void CloseIdleWhileBusy();

  // Sessions refer to these; they end with io_, so io_ is declared after them.
  ReportStore& store_;
  CollectorLimits limits_;
  ConnectionTable table_;
  std::size_t refusing_ = 0;  // 503 answers under way
  std::list<std::weak_ptr<Session>> sessions_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  // Paces accepting after a failure such as running out of file descriptors.
  boost::asio::steady_timer accept_pause_;
  boost::asio::steady_timer idle_sweep_;
  bool sweeping_ = false;
};

}  // namespace slovomol::collector
