// The club store on SQLite: one database file in WAL mode, one connection per worker taken
// from a pool, prepared statements with bound values only, BEGIN IMMEDIATE for writes, and a
// numbered schema migration list applied on open.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/ClubStore.h"

struct sqlite3;

namespace zagadrix::club {

class SqliteConnection;

class SqliteStore : public ClubStore {
 public:
  // Opens (creating when missing) the database at `path` and brings its schema up to date.
  // Nothing when that fails; `error` then says why.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
  ~SqliteStore() override;

  Status read(const std::function<bool(StoreTx&)>& work) override;
  Status write(const std::function<bool(StoreTx&)>& work) override;

  // Copies a consistent snapshot of the live database into `target` (written beside it under
  // a temporary name, flushed, then renamed), while other connections keep working.
  Status backupTo(const std::string& target);

  // The schema version the database is at, and the newest this program knows.
  int schemaVersion();
  static int latestSchemaVersion();

 private:
  explicit SqliteStore(std::string path);
  std::unique_ptr<SqliteConnection> take(std::string& error);
  void give(std::unique_ptr<SqliteConnection> connection);
  Status run(const std::function<bool(StoreTx&)>& work, bool forWrite);

  std::string path_;
  std::mutex mutex_;
  // Writers of this process queue here rather than in SQLite's busy handler, whose growing
  // sleeps give long waits under load; other processes still meet the busy time-out.
  std::mutex writeMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace zagadrix::club
