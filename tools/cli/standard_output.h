// Standard output that knows whether everything written reached it: a full
// disk, /dev/full or a closed descriptor end the command with a message
// instead of exit status 0 and a cut result.
#pragma once

#include <array>
#include <iosfwd>
#include <streambuf>

namespace slovomol::cli {

class StandardOutput : public std::streambuf {
 public:
  // Takes over std::cout for as long as it lives.
  StandardOutput();
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes what is buffered and closes the descriptor. Returns `code`, or 1
  // with the reason on `err` when any byte did not reach the output.
  int Finish(int code, std::ostream& err);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  bool Drain();
  void WriteOut(const char* bytes, std::size_t count);

  std::array<char, 1 << 16> buffer_{};
  std::streambuf* previous_;
  bool closed_;     // before the start or by Finish
  int error_ = 0;  // the first failure's errno; nothing is written after it
};

}  // namespace slovomol::cli
