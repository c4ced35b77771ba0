/*
 * Keeps collected reports in an SQLite table, one connection per ReportStore. The constructor
 * opens or creates the file; for writing it also switches the file to WAL with full sync and makes
 * the reports table. Add, Count, All and Top each prepare a fresh statement, and a unique_ptr
 * finalizes it when it leaves scope. Failed opens, prepares and the insert's or count's step raise
 * StoreError with SQLite's message. A read-only store first opens the file plainly; when that read
 * is refused as read-only and no -wal file exists, it reopens the file as an immutable URI.
 */
#include "report_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace slovomol::collector {
namespace {

// How long a writer waits for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 5000;

// Lets a Statement finalize its statement on every way out of a function, including the throw from
// Fail.
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The message is the step name plus the connection's latest error text; a null handle has no
// message to give, so the text is "out of memory".
[[noreturn]] void Fail(sqlite3* db, const std::string& step) {
  throw StoreError(step + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// A length of -1 makes SQLite read the SQL up to its terminating NUL; a failed prepare throws
// instead of returning.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Fail(db, "prepare");
  return Statement(statement);
}

// Copies by the byte count rather than up to a NUL, so zero bytes inside a phrase survive; a NULL
// column gives an empty string. The bytes call comes after the text call so that the count matches
// the converted text.
std::string Column(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// NOMUTEX leaves out SQLite's per-connection locking, matching one thread per store.
// sqlite3_open_v2 can return a handle even on failure, so it is closed before the throw. `file`
// names the file in the message even when `name` is a URI.
sqlite3* Open(const std::string& name, int flags, const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::string message = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    throw StoreError(message);
  }
  // A statement that meets another connection's lock retries for up to 5 s before failing as busy.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

// "file:" and the path with the characters that a URI gives a meaning escaped.
std::string ImmutableUri(const std::filesystem::path& file) {
  // For example, /data/a?b.db becomes file:/data/a%3fb.db?immutable=1, so the "?" is not read as
  // the start of the query.
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  // immutable=1 tells SQLite that the file cannot change, so it takes no locks and needs no -shm
  // file.
  return uri + "?immutable=1";
}

}  // namespace

ReportStore::ReportStore(const std::filesystem::path& file, Access access) {
  if (access == Access::kReadOnly) {
    OpenForReading(file);
    return;
  }
  db_ = Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, file);
  // A constructor that throws never reaches the destructor, so a failure here closes the handle
  // itself.
  try {
    // The journal mode is kept in the file, so later connections find WAL already set.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    // IF NOT EXISTS lets each start reopen an existing database without error.
    Execute(
        "CREATE TABLE IF NOT EXISTS reports ("
        " id INTEGER PRIMARY KEY,"
        " received_at TEXT NOT NULL,"
        " phrase TEXT NOT NULL,"
        " sender TEXT NOT NULL)");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

// A database in WAL mode is read through its -shm file, which a reader
// without write access to the folder can't create. When no -wal file is
// there, no collector has it open, and it is read as unchanging instead.
void ReportStore::OpenForReading(const std::filesystem::path& file) {
  // Reading zero rows still needs the schema and a read lock, so the probe shows whether the file
  // can really be read and has a reports table.
  const char* const kProbe = "SELECT 1 FROM reports LIMIT 0";
  db_ = Open(file.string(), SQLITE_OPEN_READONLY, file);
  if (sqlite3_exec(db_, kProbe, nullptr, nullptr, nullptr) == SQLITE_OK) return;
  // The mask removes the extended part of the code, so every SQLITE_READONLY variant compares
  // equal to the primary code.
  const bool unchanging = (sqlite3_errcode(db_) & 0xFF) == SQLITE_READONLY &&
                          !std::filesystem::exists(file.string() + "-wal");
  if (unchanging) {
    sqlite3_close(db_);
    db_ = Open(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, file);
    if (sqlite3_exec(db_, kProbe, nullptr, nullptr, nullptr) == SQLITE_OK) return;
  }
  // The message is built before the close because the error text belongs to the handle.
  const std::string message = "cannot read " + file.string() + ": " + sqlite3_errmsg(db_);
  sqlite3_close(db_);
  throw StoreError(message);
}

ReportStore::~ReportStore() { sqlite3_close(db_); }

void ReportStore::Execute(const char* sql) const {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_, sql);
}

void ReportStore::Add(const Report& report) {
  // One statement is one transaction: committed whole or not at all.
  const Statement insert = Prepare(db_, "INSERT INTO reports (received_at, phrase, sender) VALUES (?, ?, ?)");
  int column = 0;
  for (const std::string* text : {&report.received_at, &report.phrase, &report.sender}) {
    // Bind positions start at 1, hence the pre-increment. SQLITE_TRANSIENT has SQLite copy each
    // string at bind time.
    sqlite3_bind_text(insert.get(), ++column, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  }
  // A successful insert steps to DONE. On any other result the throw finalizes the statement, and
  // autocommit leaves nothing half-written.
  if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail(db_, "insert");
}

std::int64_t ReportStore::Count() const {
  const Statement count = Prepare(db_, "SELECT COUNT(*) FROM reports");
  if (sqlite3_step(count.get()) != SQLITE_ROW) Fail(db_, "count");
  return sqlite3_column_int64(count.get(), 0);
}

std::vector<Report> ReportStore::All() const {
  // ORDER BY id returns reports in insertion order; the loop ends when a step yields no row.
  const Statement select = Prepare(db_, "SELECT received_at, phrase, sender FROM reports ORDER BY id");
  std::vector<Report> reports;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    reports.push_back(Report{Column(select.get(), 0), Column(select.get(), 1), Column(select.get(), 2)});
  }
  return reports;
}

std::vector<PhraseCount> ReportStore::Top(std::int64_t top) const {
  const Statement select = Prepare(db_,
                                   "SELECT phrase, COUNT(*) AS times FROM reports GROUP BY phrase"
                                   " ORDER BY times DESC, MIN(id) LIMIT ?");
  // SQLite reads a negative LIMIT as no limit, so a top of 0 or below binds -1. Example: reports
  // a, b, b, a, c with top 2 give a (2), then b (2): their counts tie, and a has the lower first
  // id.
  sqlite3_bind_int64(select.get(), 1, top > 0 ? top : -1);
  std::vector<PhraseCount> phrases;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    phrases.push_back(PhraseCount{Column(select.get(), 0), sqlite3_column_int64(select.get(), 1)});
  }
  return phrases;
}

std::string UtcNow() {
  using namespace std::chrono;
  // Flooring to whole seconds keeps the seconds integral. hh_mm_ss then splits the time since
  // midnight UTC into hours, minutes and seconds.
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date(day);
  const hh_mm_ss time(now - day);
  char text[32];
  // The text has the form YYYY-MM-DDThh:mm:ssZ. That is 20 characters, well within the 32-byte
  // buffer.
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace slovomol::collector
