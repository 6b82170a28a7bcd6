/*
 * Copies every club table row for row between SQLite and PostgreSQL in either direction. Both
 * directions walk kTables in order and use each entry's column list for the SELECT and the INSERT,
 * so values line up by position. Each side runs in one transaction. The PostgreSQL-to-SQLite copy
 * writes a temporary file, flushes it and renames it over the target only after everything
 * succeeded.
 */
#include "store/ClubCopy.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "store/PgConnection.h"
#include "store/PgStore.h"
#include "store/SqliteStore.h"

namespace zagadrix::club {

namespace {

// PostgreSQL's type numbers of the column types the club uses besides text.
constexpr Oid kInt8Oid = 20, kFloat8Oid = 701, kByteaOid = 17;

// Every table of the club in an order that satisfies the references, with its columns and,
// where PostgreSQL numbers new rows itself, the numbered column.
struct TableCopy {
  const char* name;
  const char* columns;
  const char* identity;  // nullptr: no numbered column
};

// Each column list is placed verbatim into both the SELECT and the INSERT, so every column named
// here must exist in both schemas.
constexpr TableCopy kTables[] = {
    {"members",
     "id, nick, pw_hash, city, country1, country2, sex, email, dater, r01, r02, r03, kibs, r05, "
     "r06, created_at",
     "id"},
    {"cards",
     "member_id, name1, name2, about, telephone, emailo, website, skype, ok, vk, telegram, "
     "facebook, twitter, instagramm, youtube",
     nullptr},
    {"totals", "member_id, prefix, kon, best, rating, sessions, konl, score, r1, r2, playing",
     nullptr},
    {"records", "rid, gid, score, nick, country, city, r07, r08, r09, r10, sender, created_at",
     "rid"},
    {"stats",
     "gid, stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, staty, "
     "statz",
     nullptr},
    {"transfers", "id, from_id, to_id, amount, created_at, acknowledged", "id"},
    {"bonuses", "id, member_id, amount, rid, created_at, paid", "id"},
    {"finished_games", "id, member_id, prefix, score, created_at, reported", "id"},
    {"sessions", "token_digest, member_id, expires_at", nullptr},
    {"refills", "id, member_id, amount, created_at", "id"},
};

// Deleter for unique_ptr, so handles are finalized or closed on every early return.
struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// One SQLite value as a bound PostgreSQL value: integers and texts in their text form, reals
// with every digit, blobs as bytes.
PgParam ValueOf(sqlite3_stmt* row, int column) {
  // An SQL NULL falls to the default case, where the null text pointer becomes an empty string.
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return PgParam(static_cast<std::int64_t>(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT:
      return PgParam(sqlite3_column_double(row, column));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(row, column));
      // A zero-length blob can give a null pointer; the fallback with length 0 yields an empty
      // value.
      return PgParam::Bytes(std::string(data ? data : "", sqlite3_column_bytes(row, column)));
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      return PgParam(std::string(text ? text : "", sqlite3_column_bytes(row, column)));
    }
  }
}

Status CopyTable(sqlite3* source, PgConnection& target, const TableCopy& table,
                 std::int64_t& rows) {
  const std::string select = std::string("SELECT ") + table.columns + " FROM " + table.name;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(source, select.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    return Status::Error(std::string("reading ") + table.name + ": " + sqlite3_errmsg(source));
  }
  const std::unique_ptr<sqlite3_stmt, SqliteCloser> statement(raw);
  const int columns = sqlite3_column_count(raw);
  std::string insert =
      std::string("INSERT INTO ") + table.name + " (" + table.columns + ") VALUES (";
  // With three columns the placeholders read "$1, $2, $3", one for each selected column.
  for (int i = 1; i <= columns; ++i) insert += (i > 1 ? ", $" : "$") + std::to_string(i);
  insert += ")";
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::vector<PgParam> values;
    for (int i = 0; i < columns; ++i) values.push_back(ValueOf(raw, i));
    // PQexecParams sends the text with its values every time and leaves no prepared statement on
    // the connection.
    if (const PgResult q = target.runOnce(insert, values); !q.ok()) {
      return Status::Error(std::string("writing ") + table.name + ": " + q.error());
    }
    ++rows;
  }
  // The loop stops on any code other than SQLITE_ROW; only SQLITE_DONE means every row was read.
  if (rc != SQLITE_DONE) {
    return Status::Error(std::string("reading ") + table.name + ": " + sqlite3_errmsg(source));
  }
  // With is_called false, nextval returns the value set here: a highest id of 42 gives 43, and an
  // empty table gives 1.
  if (table.identity) {
    // New rows continue after the highest copied number.
    const std::string next = std::string("SELECT setval(pg_get_serial_sequence('") + table.name +
                             "', '" + table.identity + "'), coalesce(max(" + table.identity +
                             "), 0) + 1, false) FROM " + table.name;
    if (const PgResult q = target.plain(next); !q.ok()) {
      return Status::Error(std::string("numbering ") + table.name + ": " + q.error());
    }
  }
  return Status::Ok();
}

// Every table is checked for emptiness before any row is written, so one filled table stops the
// copy with nothing written.
Status CopyAll(sqlite3* source, PgConnection& target, std::vector<CopyCount>& counts) {
  for (const auto& table : kTables) {
    const PgResult q =
        target.plain(std::string("SELECT EXISTS (SELECT 1 FROM ") + table.name + ")");
    if (!q.ok()) return Status::Error(q.error());
    // PostgreSQL returns a boolean in text form as "t" or "f".
    if (q.text(0, 0) == "t") {
      return Status::Error(std::string("the target database already holds club data (table ") +
                           table.name + ")");
    }
  }
  for (const auto& table : kTables) {
    CopyCount count{table.name, 0};
    if (Status s = CopyTable(source, target, table, count.rows); !s.ok()) return s;
    counts.push_back(count);
  }
  return Status::Ok();
}

// Copies one table's rows from the PostgreSQL snapshot into SQLite, each value bound with the
// type of its column.
Status CopyBack(PgConnection& source, sqlite3* target, const TableCopy& table) {
  const PgResult rows =
      source.plain(std::string("SELECT ") + table.columns + " FROM " + table.name);
  if (!rows.ok()) return Status::Error(std::string("reading ") + table.name + ": " + rows.error());
  const int columns = PQnfields(rows.raw());
  std::string insert =
      std::string("INSERT INTO ") + table.name + " (" + table.columns + ") VALUES (";
  for (int i = 0; i < columns; ++i) insert += i > 0 ? ", ?" : "?";
  insert += ")";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(target, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    return Status::Error(std::string("writing ") + table.name + ": " + sqlite3_errmsg(target));
  }
  const std::unique_ptr<sqlite3_stmt, SqliteCloser> statement(raw);
  for (int row = 0; row < rows.rows(); ++row) {
    for (int i = 0; i < columns; ++i) {
      // Only int8, float8 and bytea get their own binding; any other type binds as PostgreSQL's
      // text form of the value.
      const Oid type = PQftype(rows.raw(), i);
      if (type == kInt8Oid) {
        sqlite3_bind_int64(raw, i + 1, rows.integer(row, i));
      } else if (type == kFloat8Oid) {
        sqlite3_bind_double(raw, i + 1, rows.real(row, i));
      } else if (type == kByteaOid) {
        const std::string bytes = rows.bytes(row, i);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `bytes` is destroyed at the end of
        // this branch.
        sqlite3_bind_blob(raw, i + 1, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
      } else {
        const std::string text = rows.text(row, i);
        sqlite3_bind_text(raw, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(raw) != SQLITE_DONE) {
      return Status::Error(std::string("writing ") + table.name + ": " + sqlite3_errmsg(target));
    }
    // Reset makes the statement reusable; every parameter is bound again for the next row.
    sqlite3_reset(raw);
  }
  return Status::Ok();
}

// Opens the file read-only just to fsync it; any failure to open or flush is reported, and the
// descriptor is closed either way.
Status SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return synced ? Status::Ok() : Status::Error("cannot write " + path);
}

}  // namespace

Status CopySqliteToPostgres(const std::string& sqlitePath, PgStore& target,
                            std::vector<CopyCount>& counts) {
  std::string error;
  // Opening through the store brings an older file to the newest schema first.
  if (!SqliteStore::Open(sqlitePath, error)) return Status::Error(sqlitePath + ": " + error);
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(sqlitePath.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed here.
    sqlite3_close_v2(raw);
    return Status::Error("cannot open " + sqlitePath);
  }
  const std::unique_ptr<sqlite3, SqliteCloser> source(raw);
  // One read transaction: every table from the same moment.
  if (sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return Status::Error(sqlite3_errmsg(raw));
  }
  return target.withConnection([&](PgConnection& c) {
    if (PgResult q = c.plain("BEGIN"); !q.ok()) return Status::Error(q.error());
    Status status = CopyAll(raw, c, counts);
    if (status.ok()) {
      if (PgResult q = c.plain("COMMIT"); !q.ok()) status = Status::Error(q.error());
    } else {
      // The rollback's own result is ignored; the first failure stays the reported status.
      c.plain("ROLLBACK");
    }
    // A failed COMMIT also clears the counts, so callers see counts only for a copy that was
    // committed.
    if (!status.ok()) counts.clear();
    return status;
  });
}

Status CopyPostgresToSqlite(PgStore& source, const std::string& target) {
  // A leftover from an earlier failed run is removed so that SqliteStore::Open builds a fresh
  // file.
  const std::string temporary = target + ".part";
  ::unlink(temporary.c_str());
  std::string error;
  // The store makes the file with the newest schema; the rows go in through a connection of
  // our own, in one transaction.
  if (!SqliteStore::Open(temporary, error)) return Status::Error(temporary + ": " + error);
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(raw);
    ::unlink(temporary.c_str());
    return Status::Error("cannot open " + temporary);
  }
  std::unique_ptr<sqlite3, SqliteCloser> copy(raw);
  Status status = source.withConnection([&](PgConnection& c) {
    // One snapshot for every table: the copy is the club as it was at one moment.
    if (PgResult q = c.plain("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"); !q.ok()) {
      return Status::Error(q.error());
    }
    Status copied = Status::Ok();
    if (sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
      copied = Status::Error(sqlite3_errmsg(raw));
    }
    for (const auto& table : kTables) {
      // Once a table fails, every later table is skipped and the first error is kept.
      if (copied.ok()) copied = CopyBack(c, raw, table);
    }
    // Without a COMMIT, the SQLite transaction stays open and is rolled back when the handle
    // closes at copy.reset().
    if (copied.ok() && sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      copied = Status::Error(sqlite3_errmsg(raw));
    }
    // Ends the read-only snapshot after success and after failure alike; it wrote nothing, so
    // nothing is lost.
    c.plain("ROLLBACK");
    return copied;
  });
  // One file without its write-ahead log beside it.
  if (status.ok() &&
      sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    status = Status::Error(sqlite3_errmsg(raw));
  }
  // The handle closes before the fsync and the rename, so every SQLite write is in the file.
  copy.reset();
  if (status.ok()) status = SyncFile(temporary);
  // rename within one directory replaces the target in one step, so readers see either the old
  // file or the new one.
  if (status.ok() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    status = Status::Error("cannot write " + target);
  }
  // On any failure the temporary file goes and the existing target is left as it was.
  if (!status.ok()) ::unlink(temporary.c_str());
  return status;
}

}  // namespace zagadrix::club
