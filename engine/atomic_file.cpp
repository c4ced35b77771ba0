#include "atomic_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "errors.h"

namespace slovomol {
namespace {

// A replaced file keeps its permissions; a new one gets the usual 0666 less the umask.
mode_t ModeFor(const std::filesystem::path& target, FileEnv& env) {
  struct stat existing {};
  if (env.Status(target, existing) == 0) return existing.st_mode & 07777;
  return 0666 & ~env.CreationMask();
}

// Linux gives up on a chain of links at 40 as well.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Refuse(const char* what, const std::filesystem::path& target, const char* reason) {
  throw FileOpenError(std::string(what) + " \"" + target.string() + "\". " + reason);
}

[[noreturn]] void Refuse(const char* what, const std::filesystem::path& target, int error) {
  Refuse(what, target, std::strerror(error));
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

// A FIFO, a device or a folder under the target's name is refused, as
// reading refuses them: a rename would put a plain file in its place. A file
// the user made read-only is refused too, though its folder would let a
// rename replace it. The superuser passes every permission check, so for
// them a file without any write permission counts as read-only.
void RefuseUnwritable(const std::filesystem::path& file, const std::filesystem::path& target, FileEnv& env) {
  struct stat info {};
  if (env.Status(file, info) != 0) return;
  if (!S_ISREG(info.st_mode)) Refuse("Cannot create file", target, "Not a regular file");
  if ((info.st_mode & 0222) == 0 || env.CheckWritable(file) != 0) {
    Refuse("Cannot write file", target, EACCES);
  }
}

// Temporary names are ".slovomol-", eight hex digits that stand for the
// owner's name, "-" and six random characters: never longer than a name
// the system allows, however long the target's own name is.
constexpr std::string_view kTemporaryPrefix = ".slovomol-";
constexpr std::size_t kRandomPart = 6;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// FNV-1a: the same owner gives the same tag in every run.
std::string OwnerTag(std::string_view owner) {
  std::uint32_t hash = 2166136261u;
  for (const char c : owner) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tag(kTemporaryPrefix);
  for (int shift = 28; shift >= 0; shift -= 4) tag += kHex[(hash >> shift) & 15];
  return tag + "-";
}

// A writer holds a lock on its temporary file for as long as it lives; the
// lock goes with the process, so a file nobody locks is one a run left behind.
bool HeldByAWriter(int fd, FileEnv& env) { return env.TryLock(fd) != 0; }

bool IsStale(const std::filesystem::path& file, FileEnv& env) {
  const int fd = env.Open(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool stale = env.StatusOf(fd, info) == 0 && S_ISREG(info.st_mode) && info.st_uid == env.User() &&
                     !HeldByAWriter(fd, env);
  env.Close(fd);
  return stale;
}

// Opens a file or folder, runs one of the sync calls on it and closes it:
// the call's error, or 0.
int SyncOpened(const std::filesystem::path& file, FileEnv& env, int (FileEnv::*sync)(int)) {
  const int fd = env.Open(file, O_RDONLY);
  if (fd < 0) return errno;
  const int error = (env.*sync)(fd) == 0 ? 0 : errno;
  env.Close(fd);
  return error;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, const AtomicWriteOptions& options, FileEnv& env)
    : target_(std::move(target)), destination_(FollowLinks(target_)), env_(env), sync_(options.sync) {
  // An empty name names no file; its temporary one would land in the current folder.
  if (target_.empty()) Refuse("Cannot create file", target_, ENOENT);
  RefuseUnwritable(destination_, target_, env_);
  const std::string owner = options.owner.empty() ? destination_.filename().string() : options.owner;
  std::string pattern = (FolderOf(destination_) / (OwnerTag(owner) + std::string(kRandomPart, 'X'))).string();
  fd_ = env_.CreateUnique(pattern);
  if (fd_ < 0) Refuse("Cannot create file", target_, errno);
  temporary_ = pattern;
  // Without a lock (a file system that has none) a later run leaves the file alone.
  env_.TryLock(fd_);
  if (env_.SetMode(fd_, ModeFor(destination_, env_)) != 0) Fail("Cannot create file");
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
  if (sync_ && env_.Sync(fd_) != 0) Fail("Cannot write file");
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

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const AtomicWriteOptions& options, FileEnv& env) {
  AtomicFileWriter writer(target, options, env);
  writer.Write(bytes);
  writer.Commit();
}

void SyncFile(const std::filesystem::path& file, FileEnv& env) {
  if (const int error = SyncOpened(file, env, &FileEnv::Sync)) Refuse("Cannot write file", file, error);
}

bool SyncFileSystemOf(const std::filesystem::path& folder, FileEnv& env) {
  const int error = SyncOpened(folder, env, &FileEnv::SyncFileSystem);
  if (error != 0 && error != ENOSYS) Refuse("Cannot write file", folder, error);
  return error == 0;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view owner, FileEnv& env) {
  const std::string tag = OwnerTag(owner);
  std::vector<std::string> names;
  env.List(folder, names);
  for (const std::string& name : names) {
    const std::filesystem::path file = folder / name;
    if (name.size() == tag.size() + kRandomPart && name.starts_with(tag) && IsStale(file, env)) env.Remove(file);
  }
}

}  // namespace slovomol
