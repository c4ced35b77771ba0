// The typed errors that the core raises; each carries the exact text the user
// sees, in UTF-8 (it may name a file, whose name is UTF-8 on disk).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace slovomol {

class SlovomolError : public std::runtime_error {
 public:
  explicit SlovomolError(const std::string& message, std::string details = {})
      : std::runtime_error(message), details_(std::move(details)) {}

  // Where it arose and why, beside a message whose text is fixed; may be empty.
  const std::string& details() const { return details_; }

 private:
  std::string details_;
};

// A file that can't be opened or created; names the file and the system's reason.
class FileOpenError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

}  // namespace slovomol
