// The system calls behind reading, replacing and listing files, gathered in
// one interface so that a test can make any step fail or watch the order of
// the steps. Each call returns what its POSIX namesake returns and leaves the
// reason in errno. The default environment (engine/platform/) may be used
// from any thread.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace slovomol {

class FileEnv {
 public:
  virtual ~FileEnv() = default;

  // mkstemp: replaces the trailing "XXXXXX" of path and creates the file.
  virtual int CreateUnique(std::string& path);
  virtual int Open(const std::string& path, int flags);
  // Clears O_NONBLOCK, so that a file opened without waiting reads as usual.
  virtual int MakeBlocking(int fd);
  virtual ssize_t Read(int fd, char* data, std::size_t size);
  virtual ssize_t Write(int fd, const char* data, std::size_t size);
  virtual int Sync(int fd);
  // syncfs: everything written to the file system that holds fd, in one
  // call; -1 with ENOSYS where the system has no such call.
  virtual int SyncFileSystem(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);

  // stat, links followed, and fstat.
  virtual int Status(const std::string& path, struct stat& info);
  virtual int StatusOf(int fd, struct stat& info);
  // faccessat for writing, with the effective user's rights.
  virtual int CheckWritable(const std::string& path);
  // access for writing, with the real user's rights.
  virtual int CheckWritableByRealUser(const std::string& path);
  virtual int MakeFolder(const std::string& path, mode_t mode);
  virtual int SetMode(int fd, mode_t mode);
  // The process's umask as it was when the program started: asking the
  // system again would mean setting it, which races with other threads.
  virtual mode_t CreationMask();
  // flock: an exclusive lock without waiting; -1 with EWOULDBLOCK when
  // another open file holds one.
  virtual int TryLock(int fd);
  virtual uid_t User();

  // The names in a folder, without "." and "..", in the system's order; on
  // -1 names holds those read before the failure.
  virtual int List(const std::string& folder, std::vector<std::string>& names);
};

FileEnv& DefaultFileEnv();

}  // namespace slovomol
