/*
 * Keeps a total count and a per-address count of admitted connections. An address keeps its map
 * entry only while its count is above zero.
 */
#include "connection_table.h"

namespace slovomol::collector {

bool ConnectionTable::Admit(const boost::asio::ip::address& from) {
  if (size_ >= max_connections_) return false;
  // operator[] gives a new address an entry starting at zero.
  std::size_t& count = per_address_[from];
  if (count >= max_per_address_) return false;
  ++count;
  ++size_;
  return true;
}

bool ConnectionTable::FullFor(const boost::asio::ip::address& from) const {
  const auto found = per_address_.find(from);
  return found != per_address_.end() && found->second >= max_per_address_;
}

void ConnectionTable::Release(const boost::asio::ip::address& from) {
  const auto found = per_address_.find(from);
  // An address with no entry is ignored, and neither count changes.
  if (found == per_address_.end()) return;
  --size_;
  if (--found->second == 0) per_address_.erase(found);
}

}  // namespace slovomol::collector
