// Where a writer's bytes go: a file being replaced, or memory in tests.
#pragma once

#include <string>
#include <string_view>

#include "atomic_file.h"

namespace slovomol {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Streams into a temporary file that Commit renames over the target; without
// Commit the target stays as it was.
class AtomicFileSink : public ByteSink {
 public:
  explicit AtomicFileSink(std::filesystem::path target, const AtomicWriteOptions& options = {},
                          FileEnv& env = DefaultFileEnv())
      : file_(std::move(target), options, env) {}
  void Write(std::string_view bytes) override { file_.Write(bytes); }
  void Commit() { file_.Commit(); }

 private:
  AtomicFileWriter file_;
};

}  // namespace slovomol
