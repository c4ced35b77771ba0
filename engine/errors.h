// The typed errors that the core raises; each carries the exact text the user
// sees, in UTF-8 (it may name a file, whose name is UTF-8 on disk).
#pragma once

#include <stdexcept>
#include <string>

namespace slovomol {

class SlovomolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that can't be opened or created; names the file and the system's reason.
class FileOpenError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

}  // namespace slovomol
