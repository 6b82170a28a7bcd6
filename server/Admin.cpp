/*
 * Runs admin commands on the club database and the start-up document, each as one function that
 * returns the process exit code. Each database command opens a store through OpenStore, which
 * prints its own failure, so a null store becomes exit code 1 at once. Changes run inside a single
 * store->write lambda that returns true when it succeeded. The lambda fills locals (problem,
 * found, deleted, balance) that are read only after write returns, so a message about a missing
 * member or an over-large balance is printed in place of the generic status reason. Fail prints
 * with the program prefix and returns 1, so `return Fail(...)` ends a command with exit code 1.
 */
#include "Admin.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "DataDir.h"
#include "base/Files.h"
#include "rules/Credentials.h"
#include "rules/Games.h"
#include "rules/TextChecks.h"
#include "store/ClubCopy.h"
#include "store/PgStore.h"
#include "store/SqliteStore.h"

namespace zagadrix::club {

namespace {

// Always returns 1, so callers can return its result directly as the exit code.
int Fail(const std::string& why) {
  std::fprintf(stderr, "zagadrix-club: %s\n", why.c_str());
  return 1;
}

// Prints the failure itself and hands back null; callers only need to turn null into exit code 1.
std::unique_ptr<ClubStore> OpenStore(const StorePlace& place) {
  std::string error;
  auto store = OpenClubStore(place, error);
  if (!store) Fail("database " + place.describe() + ": " + error);
  return store;
}

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

int AdminMigrate(const StorePlace& place) {
  // An empty dataDir means the store is not in a local folder, so no folder is made; errors are
  // ignored here because opening the store reports any real problem.
  if (!place.dataDir.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(place.dataDir, ignored);
  }
  auto store = OpenStore(place);
  if (!store) return 1;
  // place.postgres() decides the concrete store type, so the downcast must match how OpenClubStore
  // built it.
  const int version = place.postgres() ? static_cast<PgStore&>(*store).schemaVersion()
                                       : static_cast<SqliteStore&>(*store).schemaVersion();
  std::printf("database at schema version %d\n", version);
  return 0;
}

int AdminRefill(const StorePlace& place, const std::string& nick, std::int64_t kibs) {
  if (!IsAccountNick(nick)) return Fail("not a valid nick");
  auto store = OpenStore(place);
  if (!store) return 1;
  std::string problem;
  std::int64_t balance = 0;
  // The member lookup, the credit and the refill record share one transaction. For example, a
  // member holding 100 Kibs credited 50 ends with balance = 100 + 50 = 150, taken from the value
  // read before addKibs.
  const Status status = store->write([&](StoreTx& tx) {
    const auto m = tx.member(nick);
    if (!m) {
      problem = "no member with the nick " + nick;
      return false;
    }
    // addKibs refuses a credit that would push the balance past the 32-bit limit named in the
    // message.
    if (!tx.addKibs(m->id, kibs)) {
      problem = "the balance would exceed 2147483647";
      return false;
    }
    tx.insertRefill(m->id, kibs, Now());
    balance = m->kibs + kibs;
    return true;
  });
  // Checked before status, so a refusal from inside the lambda gets its own message.
  if (!problem.empty()) return Fail(problem);
  if (!status.ok()) return Fail(status.reason());
  std::printf("credited %lld Kibs to %s; balance %lld\n", static_cast<long long>(kibs),
              nick.c_str(), static_cast<long long>(balance));
  return 0;
}

int AdminStartupShow(const std::string& dataDir) {
  // Writes the file's bytes to standard output unchanged, with no trailing newline added.
  const auto doc = ReadWholeFile(DataDir(dataDir).startupDocument());
  if (!doc) return Fail("no start-up document in " + dataDir);
  std::fwrite(doc->data(), 1, doc->size(), stdout);
  return 0;
}

int AdminStartupReplace(const std::string& dataDir, const std::string& file) {
  const auto doc = ReadWholeFile(file);
  if (!doc) return Fail("cannot read " + file);
  // The whole document is written through WriteFileAtomic, so a serving process reading it sees
  // either the old file or the new one.
  if (Status s = WriteFileAtomic(DataDir(dataDir).startupDocument(), *doc); !s.ok()) {
    return Fail(s.reason());
  }
  std::printf("start-up document replaced (%zu bytes)\n", doc->size());
  return 0;
}

int AdminChatDelete(const StorePlace& place, std::int64_t number) {
  auto store = OpenStore(place);
  if (!store) return 1;
  bool deleted = false;
  const Status status = store->write([&](StoreTx& tx) {
    // The lambda returns true even when no row matched; `deleted` carries the not-found case out
    // of the transaction.
    deleted = tx.deleteMessage(kChatTable, number);
    return true;
  });
  if (!status.ok()) return Fail(status.reason());
  if (!deleted) return Fail("no chat message number " + std::to_string(number));
  std::printf("chat message %lld deleted\n", static_cast<long long>(number));
  return 0;
}

int AdminResetPassword(const StorePlace& place, const std::string& nick,
                       const std::string& password) {
  if (!IsAccountNick(nick)) return Fail("not a valid nick");
  if (!IsAccountPassword(password)) {
    return Fail("a password is 4..12 Latin letters, digits or ! ( ) , - . ? @ _");
  }
  auto store = OpenStore(place);
  if (!store) return 1;
  // The password is hashed before the transaction opens, so a hashing failure leaves the database
  // untouched.
  Credentials credentials(1);
  const auto hash = credentials.hash(password);
  if (!hash) return Fail("cannot hash the password");
  bool found = false;
  const Status status = store->write([&](StoreTx& tx) {
    const auto m = tx.member(nick);
    // Returning false leaves found unset, which is reported ahead of the status below.
    if (!m) return false;
    found = true;
    tx.setPasswordHash(m->id, *hash);
    // Sessions are deleted in the same transaction as the new hash, so old sign-ins end together
    // with the password change.
    tx.deleteSessions(m->id);
    return true;
  });
  if (!found) return Fail("no member with the nick " + nick);
  if (!status.ok()) return Fail(status.reason());
  std::printf("password of %s reset; the member's sessions are closed\n", nick.c_str());
  return 0;
}

int AdminBackup(const StorePlace& place, const std::string& target) {
  if (target.empty()) return Fail("backup needs --to FILE");
  auto store = OpenStore(place);
  if (!store) return 1;
  // PostgreSQL is snapshotted into a SQLite file, while a SQLite store copies itself through
  // backupTo.
  const Status s = place.postgres() ? CopyPostgresToSqlite(static_cast<PgStore&>(*store), target)
                                    : static_cast<SqliteStore&>(*store).backupTo(target);
  if (!s.ok()) return Fail(s.reason());
  std::printf("database copied to %s\n", target.c_str());
  return 0;
}

int AdminCopyToPostgres(const StorePlace& place) {
  if (!place.postgres()) return Fail("copy-to-postgresql needs --db");
  const std::string source = DataDir(place.dataDir).database();
  // The source must be readable before the target store is opened, so a missing SQLite file never
  // touches PostgreSQL.
  if (::access(source.c_str(), R_OK) != 0) return Fail("no club database at " + source);
  auto store = OpenStore(place);
  if (!store) return 1;
  std::vector<CopyCount> counts;
  if (Status s = CopySqliteToPostgres(source, static_cast<PgStore&>(*store), counts); !s.ok()) {
    return Fail("copy to " + place.describe() + ": " + s.reason());
  }
  // Prints one row count per table that the copy reported.
  for (const auto& c : counts) {
    std::printf("%s: %lld rows\n", c.table.c_str(), static_cast<long long>(c.rows));
  }
  std::printf("club copied from %s to %s\n", source.c_str(), place.describe().c_str());
  return 0;
}

}  // namespace zagadrix::club
