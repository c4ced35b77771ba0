// The system calls behind replacing a file, gathered in one interface so that
// a test can make any step fail or watch the order of the steps. Each call
// returns what its POSIX namesake returns and leaves the reason in errno.
// The default environment may be used from any thread.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace slovomol {

class FileEnv {
 public:
  virtual ~FileEnv() = default;

  // mkstemp: replaces the trailing "XXXXXX" of path and creates the file.
  virtual int CreateUnique(std::string& path);
  virtual int Open(const std::string& path, int flags);
  virtual ssize_t Write(int fd, const char* data, std::size_t size);
  virtual int Sync(int fd);
  // syncfs: everything written to the file system that holds fd, in one
  // call; -1 with ENOSYS where the system has no such call.
  virtual int SyncFileSystem(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
};

FileEnv& DefaultFileEnv();

}  // namespace slovomol
