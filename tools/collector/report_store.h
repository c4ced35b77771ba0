// ReportStore: the collected nonsense reports in an SQLite database.
//
// Each report is one transaction in WAL mode with full sync: once Add has
// returned, the report survives a kill of the process or a power cut; a kill
// in the middle of Add leaves the database as it was before that report.
// Not thread-safe: one thread at a time uses a store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace slovomol::collector {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Report {
  std::string received_at;  // UTC, "2026-12-15T06:30:00Z"
  std::string phrase;       // UTF-8
  std::string sender;       // the sender's IP address
};

struct PhraseCount {
  std::string phrase;
  std::int64_t count = 0;
};

class ReportStore {
 public:
  enum class Access { kReadWrite, kReadOnly };

  // Opens the database, creating it when it may write; raises StoreError
  // when it can't. A read-only store never changes the file, so that a
  // user who may only read it can list it, and a missing file is an error.
  explicit ReportStore(const std::filesystem::path& file, Access access = Access::kReadWrite);
  ~ReportStore();
  ReportStore(const ReportStore&) = delete;
  ReportStore& operator=(const ReportStore&) = delete;

  // Raises StoreError when the report could not be committed (always, when read-only).
  void Add(const Report& report);

  std::int64_t Count() const;
  std::vector<Report> All() const;
  // The phrases reported most, most first (ties: first reported first); top 0 means all.
  std::vector<PhraseCount> Top(std::int64_t top) const;

 private:
  void OpenForReading(const std::filesystem::path& file);
  void Execute(const char* sql) const;

  sqlite3* db_ = nullptr;
};

// The current time as ReportStore keeps it.
std::string UtcNow();

}  // namespace slovomol::collector
