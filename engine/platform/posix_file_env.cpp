// The file environment of POSIX systems. A port to another system supplies
// these calls in a file of its own beside this one.
#include "file_env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace slovomol {
namespace {

// The umask can only be read by setting it, so it is set to 0 and restored at once. A file created
// by another thread between the two calls would get no mask, which is why this runs before other
// threads exist.
mode_t ReadCreationMask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The static is filled on the first call only, so later calls return that reading even if the
// process changes its umask afterwards.
mode_t MaskAtStart() {
  static const mode_t mask = ReadCreationMask();
  return mask;
}

// Read while the program starts, before any thread of its own runs.
[[maybe_unused]] const mode_t kReadAtStart = MaskAtStart();

}  // namespace

int FileEnv::CreateUnique(std::string& path) { return ::mkstemp(path.data()); }

// O_CLOEXEC is added to every open so the descriptor is closed in any program started through
// exec.
int FileEnv::Open(const std::string& path, int flags) { return ::open(path.c_str(), flags | O_CLOEXEC); }

// Clears only O_NONBLOCK and keeps the other status flags; a failed F_GETFL result is returned
// unchanged.
int FileEnv::MakeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags < 0 ? flags : ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

ssize_t FileEnv::Read(int fd, char* data, std::size_t size) { return ::read(fd, data, size); }

ssize_t FileEnv::Write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int FileEnv::Sync(int fd) { return ::fsync(fd); }

// Outside Linux this fails with ENOSYS without touching fd.
int FileEnv::SyncFileSystem([[maybe_unused]] int fd) {
#ifdef __linux__
  return ::syncfs(fd);
#else
  errno = ENOSYS;
  return -1;
#endif
}

int FileEnv::Close(int fd) { return ::close(fd); }

int FileEnv::Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }

int FileEnv::Remove(const std::string& path) { return ::unlink(path.c_str()); }

int FileEnv::Status(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info); }

int FileEnv::StatusOf(int fd, struct stat& info) { return ::fstat(fd, &info); }

// Checks with the effective IDs; CheckWritableByRealUser below checks with the real ones.
int FileEnv::CheckWritable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS); }

int FileEnv::CheckWritableByRealUser(const std::string& path) { return ::access(path.c_str(), W_OK); }

int FileEnv::MakeFolder(const std::string& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }

int FileEnv::SetMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

mode_t FileEnv::CreationMask() { return MaskAtStart(); }

// Exclusive lock without waiting: returns -1 at once when the lock is held elsewhere.
int FileEnv::TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }

uid_t FileEnv::User() { return ::geteuid(); }

// Appends to names without clearing it, skipping . and ..; errno is zeroed before each readdir
// because a null entry means either the end or an error, told apart only by errno.
int FileEnv::List(const std::string& folder, std::vector<std::string>& names) {
  DIR* const dir = ::opendir(folder.c_str());
  if (dir == nullptr) return -1;
  int result = 0;
  for (;;) {
    errno = 0;
    const dirent* const entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) result = -1;
      break;
    }
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // errno is saved across closedir so the caller sees the readdir error, not the closedir one.
  const int error = errno;
  ::closedir(dir);
  errno = error;
  return result;
}

FileEnv& DefaultFileEnv() {
  static FileEnv env;
  return env;
}

}  // namespace slovomol
