// Replaces a file as a whole: the bytes go to a temporary file in the same
// folder, which is flushed to disk and renamed over the target, so a crash or
// a full disk leaves either the old file or the new one, never a half of it.
// A symbolic link is followed (the link stays, the file it names is
// replaced); a file without write permission for the user, and a target
// that is not a regular file (a FIFO, a device), are refused.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "file_env.h"

namespace slovomol {

struct AtomicWriteOptions {
  // The name that the temporary file's name stands for (the target's own
  // name when empty), so that a later run can find what a killed one left.
  std::string owner;
  // Off: Commit renames without waiting for the disk, and the caller makes
  // the file durable later with SyncFile (then its folder's entry).
  bool sync = true;
};

class AtomicFileWriter {
 public:
  // Creates the temporary file; throws FileOpenError naming the target when
  // it is read-only or the temporary file can't be made. The
  // environment must outlive the writer.
  explicit AtomicFileWriter(std::filesystem::path target, const AtomicWriteOptions& options = {},
                            FileEnv& env = DefaultFileEnv());
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Flushes the bytes (unless told not to) and renames the temporary file
  // over the target.
  void Commit();

  const std::filesystem::path& Target() const { return target_; }

 private:
  [[noreturn]] void Fail(const char* what);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path destination_;  // the target with its links followed
  FileEnv& env_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool sync_ = true;
  bool committed_ = false;
};

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const AtomicWriteOptions& options = {}, FileEnv& env = DefaultFileEnv());

// Waits until the file's bytes, or a folder's entries, are on disk; throws
// FileOpenError naming it when that fails.
void SyncFile(const std::filesystem::path& file, FileEnv& env = DefaultFileEnv());
// Waits until everything written to the file system that holds the folder is
// on disk: many files' bytes and names at the cost of one sync. Returns false
// where the system can't, and the caller syncs file by file; throws
// FileOpenError naming the folder when the sync fails.
bool SyncFileSystemOf(const std::filesystem::path& folder, FileEnv& env = DefaultFileEnv());

// Removes the temporary files of the owner in the folder that no writer is
// using any more (a killed run's): files of ours by name, owned by this user,
// and not locked by a living writer.
void RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view owner,
                            FileEnv& env = DefaultFileEnv());

}  // namespace slovomol
