// The club store on PostgreSQL, for several service processes sharing one database: a pool of
// open connections, prepared statements with bound values only, the numbered schema steps,
// reads on one snapshot (a single statement on its own, several inside REPEATABLE READ) and
// writes at SERIALIZABLE, retried when the database reports a serialization failure or a
// deadlock.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/ClubStore.h"

namespace zagadrix::club {

class PgConnection;

class PgStore : public ClubStore {
 public:
  // Connects with `conninfo` (a libpq connection string or postgresql:// address), checks that
  // the database keeps text as bytes (ENCODING SQL_ASCII, so that the club's code page 1251
  // texts are stored unchanged) and brings its schema up to date; several processes may do
  // this at once. At most `maxConnections` connections are kept open. Nothing on failure;
  // `error` then says why (never with the password).
  static std::unique_ptr<PgStore> Open(const std::string& conninfo, int maxConnections,
                                       std::string& error);
  ~PgStore() override;

  // A read sees one consistent snapshot; a read of several statements may run twice (it
  // starts without a transaction and moves into one at its second statement). A write runs
  // SERIALIZABLE: its outcome is that of
  // some order of all writes one after another, across every process. When the database
  // aborts it for a conflict with another write, `work` runs again on a fresh transaction, so
  // `work` must only record its results in what it captures (every run overwrites them).
  Status read(const std::function<bool(StoreTx&)>& work) override;
  Status write(const std::function<bool(StoreTx&)>& work) override;

  int schemaVersion();
  static int latestSchemaVersion();

  // Connection settings with the password left out, for logs and messages.
  static std::string Describe(const std::string& conninfo);

  // Runs `work` with the raw libpq connection of one pooled connection (no transaction is
  // opened); for bulk copies. Returns what `work` returns, or an error when no connection.
  Status withConnection(const std::function<Status(PgConnection&)>& work);

 private:
  PgStore(std::string conninfo, int maxConnections);
  std::unique_ptr<PgConnection> take(std::string& error);
  // Returns a connection to the pool (nullptr or a broken one frees its place).
  void give(std::unique_ptr<PgConnection> connection);
  // Opens a connection for a place already counted in `open_`.
  std::unique_ptr<PgConnection> openConnection(std::string& error);
  // With the lock held: lets the longest waiter open a new connection when there is room and
  // none is being opened.
  void offerPlace();
  Status run(const std::function<bool(StoreTx&)>& work, bool forWrite);

  std::string conninfo_;
  int maxConnections_;
  int open_ = 0;  // connections in use, idle or being opened
  bool opening_ = false;
  std::mutex mutex_;
  // A request waiting for a connection; it is handed one (or a place to open one, with
  // `connection` left empty) and woken.
  struct Waiter {
    std::condition_variable woken;
    bool served = false;
    std::unique_ptr<PgConnection> connection;
  };
  std::deque<Waiter*> waiting_;
  std::vector<std::unique_ptr<PgConnection>> idle_;
};

}  // namespace zagadrix::club
