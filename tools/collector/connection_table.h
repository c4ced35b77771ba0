// ConnectionTable: how many connections the collector holds, in all and per
// client address, and whether it has room for one more. Used from the
// collector's serving thread only.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstddef>
#include <map>

namespace slovomol::collector {

class ConnectionTable {
 public:
  ConnectionTable(std::size_t max_connections, std::size_t max_per_address)
      : max_connections_(max_connections), max_per_address_(max_per_address) {}

  // Counts a connection from `from` and says true, or says false when the
  // collector or that address is full.
  bool Admit(const boost::asio::ip::address& from);
  // Forgets a connection that Admit counted.
  void Release(const boost::asio::ip::address& from);

  bool Full() const { return size_ >= max_connections_; }
  // Whether `from` holds its whole share of the connections.
  bool FullFor(const boost::asio::ip::address& from) const;

  std::size_t size() const { return size_; }

 private:
  std::size_t max_connections_;
  std::size_t max_per_address_;
  std::size_t size_ = 0;
  std::map<boost::asio::ip::address, std::size_t> per_address_;
};

}  // namespace slovomol::collector
