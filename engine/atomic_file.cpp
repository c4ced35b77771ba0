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

// Linux gives up on a chain of links at 40 as well.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Refuse(const char* what, const std::filesystem::path& target, int error) {
  throw FileOpenError(std::string(what) + " \"" + target.string() + "\". " + std::strerror(error));
}

// A symbolic link is followed, so that the link stays and the file it names
// gets the new bytes; a dangling link makes the file it names.
std::filesystem::path FollowLinks(const std::filesystem::path& target) {
  std::filesystem::path path = target;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) Refuse("Cannot create file", target, error.value());
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  Refuse("Cannot create file", target, ELOOP);
}

// A file the user made read-only is refused, though its folder would let a
// rename replace it. The superuser passes every permission check, so for
// them a file without any write permission counts as read-only.
void RefuseReadOnly(const std::filesystem::path& file, const std::filesystem::path& target) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    Refuse("Cannot write file", target, EACCES);
  }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileEnv& env)
    : target_(std::move(target)), destination_(FollowLinks(target_)), env_(env) {
  RefuseReadOnly(destination_, target_);
  const std::filesystem::path folder = destination_.has_parent_path() ? destination_.parent_path() : ".";
  std::string pattern = (folder / ("." + destination_.filename().string() + ".XXXXXX")).string();
  fd_ = env_.CreateUnique(pattern);
  if (fd_ < 0) Refuse("Cannot create file", target_, errno);
  temporary_ = pattern;
  if (::fchmod(fd_, ModeFor(destination_)) != 0) Fail("Cannot create file");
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
  if (env_.Rename(temporary_, destination_) != 0) Fail("Cannot write file");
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
