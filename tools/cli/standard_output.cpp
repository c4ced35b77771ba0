/*
 * Replaces std::cout's buffer with a 64 KB buffer that writes straight to descriptor 1 and keeps
 * the errno of the first failure. Small writes fill the buffer; overflow, sync and oversized
 * xsputn calls drain it first, so bytes always leave in order. Finish must come last: it flushes,
 * closes the descriptor so that a failure close reports counts too, and turns any kept failure
 * into a message and a nonzero code. The destructor only gives std::cout its previous buffer back.
 */
#include "standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace slovomol::cli {

// A descriptor closed before the start may be taken over by a file the
// command opens; nothing is ever written to it then.
StandardOutput::StandardOutput()
    : previous_(std::cout.rdbuf(this)), closed_(::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput() { std::cout.rdbuf(previous_); }

int StandardOutput::Finish(int code, std::ostream& err) {
  std::cout.flush();
  // A descriptor already closed is not closed again, and a failing close records its errno only
  // when no earlier failure is kept.
  if (!closed_ && ::close(STDOUT_FILENO) != 0 && error_ == 0) error_ = errno;
  closed_ = true;
  if (error_ == 0) return code;
  err << "cannot write standard output: " << std::strerror(error_) << "\n";
  // A command that already failed keeps its own code; one that succeeded becomes 1.
  return code == 0 ? 1 : code;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An EOF argument is a plain flush request, so it only drains and stores nothing.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize StandardOutput::xsputn(const char* bytes, std::streamsize count) {
  // A block that fits in the room left is copied; a larger one goes out after the buffered bytes,
  // bypassing the buffer.
  if (count <= epptr() - pptr()) {
    std::memcpy(pptr(), bytes, static_cast<std::size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  if (!Drain()) return 0;
  WriteOut(bytes, static_cast<std::size_t>(count));
  // Returning 0 tells the ostream the write failed, so it sets badbit.
  return error_ == 0 ? count : 0;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

bool StandardOutput::Drain() {
  WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

void StandardOutput::WriteOut(const char* bytes, std::size_t count) {
  // A descriptor closed at the start fails as EBADF without calling write, since its number may
  // now belong to a file the command opened.
  if (closed_ && count > 0 && error_ == 0) error_ = EBADF;
  while (count > 0 && error_ == 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of 0 bytes for a nonzero count sets no errno, so it is kept as EIO.
      error_ = written < 0 ? errno : EIO;
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

}  // namespace slovomol::cli
