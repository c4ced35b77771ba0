// LoopbackServer: an HTTP endpoint on 127.0.0.1 for the report tests. It
// serves one connection at a time on its own thread, records the raw bytes
// of every request, and answers from a script.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace slovomol::test {

class LoopbackServer {
 public:
  struct Reply {
    std::string bytes;       // sent after the request was read
    bool keep_open = false;  // wait for the client to close the connection
    bool silent = false;     // send nothing and hold the connection until the server ends
    std::chrono::milliseconds delay{0};  // before the bytes are sent
  };

  // The replies are used in order; the last one repeats.
  explicit LoopbackServer(std::vector<Reply> replies)
      : replies_(std::move(replies)),
        acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}),
        thread_([this] { Serve(); }) {}

  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopped_.notify_all();
    // Wakes the accept that waits for the next client.
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket wake(io);
    boost::system::error_code ignored;
    wake.connect({boost::asio::ip::make_address("127.0.0.1"), port()}, ignored);
    thread_.join();
  }

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  std::string Url(const std::string& path = "/4syn.php") const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }

  // Every request read so far, byte for byte.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // How many kept connections the client closed before it opened the next.
  int ClosedByClient() {
    std::lock_guard lock(mutex_);
    return closed_by_client_;
  }

 private:
  void Serve() {
    for (std::size_t index = 0;; ++index) {
      boost::asio::ip::tcp::socket socket(io_);
      boost::system::error_code error;
      acceptor_.accept(socket, error);
      if (error || Stopping()) return;
      const Reply& reply = replies_[std::min(index, replies_.size() - 1)];
      std::string request = ReadRequest(socket);
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
      }
      if (reply.silent) {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopping_; });
        return;
      }
      std::this_thread::sleep_for(reply.delay);
      boost::asio::write(socket, boost::asio::buffer(reply.bytes), error);
      if (reply.keep_open) WaitForClose(socket);
    }
  }

  // The head up to the empty line, then as many body bytes as Content-Length says.
  static std::string ReadRequest(boost::asio::ip::tcp::socket& socket) {
    std::string bytes;
    char chunk[4096];
    boost::system::error_code error;
    std::size_t head_end = std::string::npos;
    std::size_t wanted = 0;
    while (!error) {
      if (head_end == std::string::npos && (head_end = bytes.find("\r\n\r\n")) != std::string::npos) {
        head_end += 4;
        const std::size_t length = bytes.find("Content-Length: ");
        wanted = length < head_end ? std::stoul(bytes.substr(length + 16)) : 0;
      }
      if (head_end != std::string::npos && bytes.size() >= head_end + wanted) break;
      bytes.append(chunk, socket.read_some(boost::asio::buffer(chunk), error));
    }
    return bytes;
  }

  void WaitForClose(boost::asio::ip::tcp::socket& socket) {
    char byte;
    boost::system::error_code error;
    while (!error) socket.read_some(boost::asio::buffer(&byte, 1), error);
    std::lock_guard lock(mutex_);
    if (error == boost::asio::error::eof || error == boost::asio::error::connection_reset) ++closed_by_client_;
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  std::vector<Reply> replies_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<std::string> requests_;
  int closed_by_client_ = 0;
  std::thread thread_;
};

}  // namespace slovomol::test
