// Reads the endpoint's answer from the bytes as they arrive, without a
// socket: a few interim (1xx) answers are skipped, the final answer's body
// is read to its end (by length, by chunks, or until the endpoint closes)
// and dropped. What it keeps is bounded by its limits, so a hostile
// endpoint can't make it grow. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

class AnswerReader {
 public:
  enum class State { kNeedMore, kDone, kFailed };

  // All heads of one answer together, interim and final, may be this long;
  // longer heads, longer bodies and more interim heads are not read, and the
  // answer counts as failed.
  static constexpr std::uint32_t kHeadLimit = 64 * 1024;
  static constexpr std::uint64_t kBodyLimit = 8 * 1024 * 1024;
  static constexpr int kMaxInterimHeads = 4;
  // A chunk's line (its size and extensions), or the last chunk's line with
  // the trailer, may be this long; and the whole answer, its heads, body and
  // chunk lines together, no longer than kAnswerLimit.
  static constexpr std::uint32_t kChunkLineLimit = 64 * 1024;
  static constexpr std::uint64_t kAnswerLimit = kHeadLimit + kBodyLimit + kChunkLineLimit;

  AnswerReader();
  ~AnswerReader();

  // Takes the next bytes from the connection.
  State Feed(std::string_view bytes);
  // The endpoint closed the connection.
  State Finish();

  State state() const { return state_; }
  // The status of the final answer, once its head has been read; else 0.
  int status() const;
  // Whether the final answer asked for the connection to stay open.
  bool keep_alive() const;
  // The Set-Cookie values of every answer head read completely; the head
  // limit bounds them.
  const std::vector<std::string>& set_cookies() const;
  // What went wrong, when the state is kFailed.
  const std::string& failure() const { return failure_; }
  // How many bytes wait for the rest of the part of the answer they begin.
  std::size_t buffered() const { return pending_.size(); }

 private:
  class Parser;

  State Parse();
  State NeedMore();
  State Fail(std::string failure);

  std::vector<std::string> set_cookies_;
  std::unique_ptr<Parser> parser_;
  std::string pending_;
  std::uint64_t fed_ = 0;
  std::uint64_t interim_head_bytes_ = 0;
  int interim_heads_ = 0;
  State state_ = State::kNeedMore;
  std::string failure_;
};

}  // namespace slovomol
