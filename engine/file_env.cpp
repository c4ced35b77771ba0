/*
 * Forwards each FileEnv call directly to its POSIX or C library function, and DefaultFileEnv hands
 * out one shared instance, built on first use.
 */
#include "file_env.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace slovomol {

// mkstemp writes the chosen name into path's own buffer, in place.
int FileEnv::CreateUnique(std::string& path) { return ::mkstemp(path.data()); }

// O_CLOEXEC keeps every descriptor from being inherited by a program started with exec.
int FileEnv::Open(const std::string& path, int flags) { return ::open(path.c_str(), flags | O_CLOEXEC); }

ssize_t FileEnv::Write(int fd, const char* data, std::size_t size) { return ::write(fd, data, size); }

int FileEnv::Sync(int fd) { return ::fsync(fd); }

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

FileEnv& DefaultFileEnv() {
  static FileEnv env;
  return env;
}

}  // namespace slovomol
