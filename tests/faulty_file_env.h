// A file environment for tests: makes a chosen call fail and keeps a log of
// the steps, so a test can see what a reader or a writer did and in which
// order.
#pragma once

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "file_env.h"

namespace slovomol::test {

class FaultyFileEnv : public FileEnv {
 public:
  int fail_write_at = 0;  // the nth write fails (counted from 1); 0: none does
  std::size_t write_limit = 0;  // a write takes at most this many bytes; 0: all
  bool fail_sync = false;
  bool fail_close = false;
  bool fail_rename = false;
  bool without_syncfs = false;  // a system that can only sync file by file
  int fail_read_at = 0;  // the nth read fails (counted from 1); 0: none does
  std::optional<mode_t> creation_mask;  // the umask the program started with
  int error = EIO;

  int reads = 0;
  int writes = 0;
  int syncs = 0;
  // "sync PATH", "syncfs PATH" and "rename FROM TO", in the order they happened.
  std::vector<std::string> steps;

  int CreateUnique(std::string& path) override { return Remember(FileEnv::CreateUnique(path), path); }
  int Open(const std::string& path, int flags) override { return Remember(FileEnv::Open(path, flags), path); }

  ssize_t Read(int fd, char* data, std::size_t size) override {
    if (++reads == fail_read_at) return Failed();
    return FileEnv::Read(fd, data, size);
  }

  mode_t CreationMask() override { return creation_mask ? *creation_mask : FileEnv::CreationMask(); }

  ssize_t Write(int fd, const char* data, std::size_t size) override {
    if (++writes == fail_write_at) return Failed();
    return FileEnv::Write(fd, data, write_limit != 0 && size > write_limit ? write_limit : size);
  }

  int Sync(int fd) override {
    ++syncs;
    steps.push_back("sync " + paths_[fd]);
    return fail_sync ? Failed() : FileEnv::Sync(fd);
  }

  int SyncFileSystem(int fd) override {
    if (without_syncfs) {
      errno = ENOSYS;
      return -1;
    }
    ++syncs;
    steps.push_back("syncfs " + paths_[fd]);
    return fail_sync ? Failed() : FileEnv::SyncFileSystem(fd);
  }

  int Close(int fd) override {
    paths_.erase(fd);
    const int result = FileEnv::Close(fd);
    return fail_close ? Failed() : result;
  }

  int Rename(const std::string& from, const std::string& to) override {
    steps.push_back("rename " + from + " " + to);
    return fail_rename ? Failed() : FileEnv::Rename(from, to);
  }

 private:
  int Remember(int fd, const std::string& path) {
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }

  int Failed() const {
    errno = error;
    return -1;
  }

  std::map<int, std::string> paths_;
};

}  // namespace slovomol::test
