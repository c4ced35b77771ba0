#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "errors.h"

namespace slovomol {
namespace {

// A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
mode_t ModeFor(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileEnv& env)
    : target_(std::move(target)), env_(env) {
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = env_.CreateUnique(pattern);
  if (fd_ < 0) {
    throw FileOpenError("Cannot create file \"" + target_.string() + "\". " + std::strerror(errno));
  }
  temporary_ = pattern;
  if (::fchmod(fd_, ModeFor(target_)) != 0) Fail("Cannot create file");
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!committed_) Discard();
}

void AtomicFileWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = env_.Write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail("Cannot write file");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void AtomicFileWriter::Commit() {
  if (env_.Sync(fd_) != 0) Fail("Cannot write file");
  const int fd = fd_;
  fd_ = -1;
  if (env_.Close(fd) != 0) Fail("Cannot write file");
  if (env_.Rename(temporary_, target_) != 0) Fail("Cannot write file");
  committed_ = true;
}

void AtomicFileWriter::Fail(const char* what) {
  const std::string reason = std::strerror(errno);
  Discard();
  throw FileOpenError(std::string(what) + " \"" + target_.string() + "\". " + reason);
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) env_.Close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) env_.Remove(temporary_);
  temporary_.clear();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, FileEnv& env) {
  AtomicFileWriter writer(target, env);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace slovomol
