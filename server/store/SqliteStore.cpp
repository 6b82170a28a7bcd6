/*
 * Keeps the club's data in one SQLite file. SqliteStore::Open brings the schema up to date, then
 * read and write borrow a pooled SqliteConnection, open a transaction on it and hand a SqliteTx to
 * the caller's work. Each SqliteTx method runs one cached statement through a short-lived Query
 * that shares the transaction's failure flag by reference. Any failed statement sets that flag, so
 * later queries in the same transaction return nothing, and run rolls back instead of committing.
 * Writers in one process take writeMutex_ in turn, and the idle pool is guarded by mutex_.
 * backupTo copies the live database into a new file.
 */
#include "store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <utility>

namespace zagadrix::club {

namespace {

// The schema, one numbered step per entry; a database at version N gets steps N+1.. applied.
// Steps are never edited once released: a change is a new step.
constexpr const char* kMigrations[] = {
    // 1: accounts, cards, totals, records, statistics, Kib bookkeeping, sessions.
    R"sql(
CREATE TABLE members (
  id INTEGER PRIMARY KEY,
  nick TEXT NOT NULL,
  pw_hash TEXT NOT NULL,
  city TEXT NOT NULL, country1 TEXT NOT NULL, country2 TEXT NOT NULL, sex TEXT NOT NULL,
  email TEXT NOT NULL, dater TEXT NOT NULL,
  r01 TEXT NOT NULL, r02 TEXT NOT NULL, r03 TEXT NOT NULL,
  kibs INTEGER NOT NULL DEFAULT 0 CHECK (kibs >= 0 AND kibs <= 2147483647),
  r05 INTEGER NOT NULL DEFAULT 0, r06 INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX members_nick ON members (nick COLLATE NOCASE);
CREATE TABLE cards (
  member_id INTEGER PRIMARY KEY REFERENCES members (id),
  name1 TEXT NOT NULL, name2 TEXT NOT NULL, about TEXT NOT NULL, telephone TEXT NOT NULL,
  emailo TEXT NOT NULL, website TEXT NOT NULL, skype TEXT NOT NULL, ok TEXT NOT NULL,
  vk TEXT NOT NULL, telegram TEXT NOT NULL, facebook TEXT NOT NULL, twitter TEXT NOT NULL,
  instagramm TEXT NOT NULL, youtube TEXT NOT NULL);
CREATE TABLE totals (
  member_id INTEGER NOT NULL REFERENCES members (id),
  prefix TEXT NOT NULL,
  kon INTEGER NOT NULL, best INTEGER NOT NULL, rating REAL NOT NULL,
  sessions INTEGER NOT NULL, konl INTEGER NOT NULL, score INTEGER NOT NULL,
  r1 INTEGER NOT NULL, r2 TEXT NOT NULL,
  playing INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (member_id, prefix));
CREATE INDEX totals_rating ON totals (prefix, rating DESC, member_id);
CREATE TABLE records (
  rid INTEGER PRIMARY KEY,
  gid INTEGER NOT NULL, score INTEGER NOT NULL,
  nick TEXT NOT NULL, country TEXT NOT NULL, city TEXT NOT NULL,
  r07 TEXT NOT NULL, r08 TEXT NOT NULL, r09 TEXT NOT NULL, r10 TEXT NOT NULL,
  sender TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX records_rank ON records (gid, score DESC, rid);
CREATE INDEX records_own ON records (gid, nick, city);
CREATE INDEX records_sender ON records (gid, sender, created_at);
CREATE TABLE stats (
  gid INTEGER PRIMARY KEY,
  stat1 INTEGER NOT NULL, stat2 INTEGER NOT NULL, stat3 INTEGER NOT NULL, stat4 TEXT NOT NULL,
  x1 INTEGER NOT NULL, x2 INTEGER NOT NULL, x3 INTEGER NOT NULL, x4 INTEGER NOT NULL,
  x5 INTEGER NOT NULL, x6 INTEGER NOT NULL, x7 INTEGER NOT NULL, x8 INTEGER NOT NULL,
  x9 INTEGER NOT NULL, x10 INTEGER NOT NULL, x11 INTEGER NOT NULL, x12 INTEGER NOT NULL,
  staty INTEGER NOT NULL, statz TEXT NOT NULL);
CREATE TABLE transfers (
  id INTEGER PRIMARY KEY,
  from_id INTEGER NOT NULL REFERENCES members (id),
  to_id INTEGER NOT NULL REFERENCES members (id),
  amount INTEGER NOT NULL CHECK (amount > 0),
  created_at INTEGER NOT NULL,
  acknowledged INTEGER NOT NULL DEFAULT 0);
CREATE INDEX transfers_pending ON transfers (from_id, acknowledged, amount, id);
CREATE TABLE bonuses (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members (id),
  amount INTEGER NOT NULL CHECK (amount > 0),
  rid INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  paid INTEGER NOT NULL DEFAULT 0);
CREATE INDEX bonuses_unpaid ON bonuses (member_id, paid, amount, id);
CREATE TABLE finished_games (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members (id),
  prefix TEXT NOT NULL, score INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  reported INTEGER NOT NULL DEFAULT 0);
CREATE INDEX finished_unreported ON finished_games (member_id, prefix, reported, score, id);
CREATE TABLE sessions (
  token_digest BLOB PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members (id),
  expires_at INTEGER NOT NULL);
CREATE INDEX sessions_member ON sessions (member_id);
CREATE TABLE refills (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES members (id),
  amount INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
)sql",
    // 2: the chat's pause looks up a nick's latest message with letter case ignored.
    R"sql(
CREATE INDEX records_nick_time ON records (gid, nick COLLATE NOCASE, created_at);
)sql",
};

// std::size counts the entries, so appending a step raises the version by itself; with the two
// steps above this is 2.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

}  // namespace

// One open database connection with its prepared statements.
class SqliteConnection {
 public:
  // Each cached statement belongs to the handle, so all are finalized before the handle is closed.
  ~SqliteConnection() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
  }

  // Opens or creates the file. On failure it returns null with `error` set, and any handle it got
  // is closed.
  static std::unique_ptr<SqliteConnection> Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking for this handle, so only one thread may use it at a
    // time; the pool gives each connection to a single caller between take and give.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      // A null handle means SQLite could not allocate one, so there is no handle to ask for a
      // message.
      error = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close_v2(db);
      return nullptr;
    }
    auto connection = std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
    // Waits up to 10000 ms for a lock held by another connection or process before reporting busy.
    // WAL lets readers go on while one writer commits, and foreign_keys is a per-connection
    // setting, so the REFERENCES clauses are enforced only because every new connection sets it
    // here.
    sqlite3_busy_timeout(db, 10000);
    // FULL: a committed change survives a power cut too; the club's data must not be lost.
    if (!connection->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                          "PRAGMA foreign_keys=ON;",
                          error)) {
      // Dropping the unique_ptr runs the destructor, which closes the handle.
      return nullptr;
    }
    return connection;
  }

  // Runs one cached statement without rows (BEGIN, COMMIT, ROLLBACK).
  bool step(const char* sql, std::string& error) {
    sqlite3_stmt* statement = prepare(sql);
    if (!statement) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    // The result is kept before the reset, and the reset ends this run so the same cached
    // statement can run again.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  // Runs every statement in `sql` in order and stops at the first failure. SQLite allocates the
  // message and it is released with sqlite3_free; errmsg is the fallback when no message came.
  bool exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      error = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  // The cached prepared statement for this SQL text (keyed by the literal's address).
  sqlite3_stmt* prepare(const char* sql) {
    // The key is the pointer, not the text: the same SQL at another address is prepared again
    // under its own entry. operator[] creates a null entry on first use.
    auto& slot = statements_[sql];
    if (!slot) {
      // PERSISTENT tells SQLite the statement will be kept and reused many times.
      if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) !=
          SQLITE_OK) {
        std::fprintf(stderr, "zagadrix-club: database: %s\n", sqlite3_errmsg(db_));
        // The entry stays null, so the next call with this key tries to prepare again; callers get
        // null and treat it as a failure.
        slot = nullptr;
      }
    }
    return slot;
  }

  sqlite3* db() { return db_; }

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// One run of a cached statement: bind values in order, step, read columns; reset on exit.
class Query {
 public:
  // `failed` belongs to the caller (usually SqliteTx::failed_), so a failure here marks the whole
  // transaction. A statement that cannot be prepared marks it at once.
  Query(SqliteConnection& connection, const char* sql, bool& failed)
      : db_(connection.db()), statement_(connection.prepare(sql)), failed_(failed) {
    if (!statement_) failed_ = true;
  }
  // The reset ends the run and clearing the bindings empties the parameters, so the next Query on
  // this cached statement starts fresh. Without the reset a later run would go on from the old
  // rows.
  ~Query() {
    if (statement_) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // SQLite numbers parameters from 1, so the pre-increment sends the first bind to ?1, the second
  // to ?2, and so on in call order.
  Query& bind(std::int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, ++index_, value);
    return *this;
  }
  Query& bind(double value) {
    if (statement_) sqlite3_bind_double(statement_, ++index_, value);
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may be a temporary. The explicit
  // length keeps embedded zero bytes and needs no terminator.
  Query& bind(const std::string& value) {
    if (statement_) {
      sqlite3_bind_text(statement_, ++index_, value.data(), static_cast<int>(value.size()),
                        SQLITE_TRANSIENT);
    }
    return *this;
  }
  // Stored as a BLOB, because SQLite never treats a text value as equal to a blob, so a digest
  // bound as text would not match token_digest.
  Query& bindBlob(const std::string& value) {
    if (statement_) {
      sqlite3_bind_blob(statement_, ++index_, value.data(), static_cast<int>(value.size()),
                        SQLITE_TRANSIENT);
    }
    return *this;
  }

  // True while a row is there. A failure marks the transaction failed and ends the rows.
  bool step() {
    // Once the transaction has failed, no statement is stepped, so every later read returns no
    // rows and the default values.
    if (!statement_ || failed_) return false;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      std::fprintf(stderr, "zagadrix-club: database: %s\n", sqlite3_errmsg(db_));
      failed_ = true;
    }
    return false;
  }
  // Runs a statement without rows; false when it failed (a CHECK or UNIQUE constraint too).
  bool run() {
    if (!statement_ || failed_) return false;
    const int rc = sqlite3_step(statement_);
    // SQLITE_ROW also counts as success for a statement that yields rows. Unlike step, a failure
    // here does not set the flag; mustRun and insertMember do that.
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }
  int lastError() const { return sqlite3_extended_errcode(db_); }

  // The column readers are valid only after step returned true, and they index from 0.
  bool isNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
  double real(int column) { return sqlite3_column_double(statement_, column); }
  // The text is fetched before its byte count, as SQLite requires for a correct length. A NULL
  // column gives an empty string.
  std::string text(int column) {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string(data, sqlite3_column_bytes(statement_, column)) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_;
  bool& failed_;
  int index_ = 0;
};

// The column order must match the indices in ReadMember: id is 0, kibs is 12, r06 is 14.
constexpr const char kMemberColumns[] =
    "id, nick, pw_hash, city, country1, country2, sex, email, dater, r01, r02, r03, kibs, r05, "
    "r06";

// Reads the current row of a query that selected kMemberColumns.
Member ReadMember(Query& q) {
  Member m;
  m.id = q.integer(0);
  m.nick = q.text(1);
  m.pwHash = q.text(2);
  m.city = q.text(3);
  m.country1 = q.text(4);
  m.country2 = q.text(5);
  m.sex = q.text(6);
  m.email = q.text(7);
  m.dateR = q.text(8);
  m.r01 = q.text(9);
  m.r02 = q.text(10);
  m.r03 = q.text(11);
  m.kibs = q.integer(12);
  m.r05 = q.integer(13);
  m.r06 = q.integer(14);
  return m;
}

// Reads columns 0 to 9 in RECORD_COLUMNS order; ownRecords adds its place as column 10.
Record ReadRecord(Query& q) {
  Record r;
  r.rid = q.integer(0);
  r.gid = q.integer(1);
  r.score = q.integer(2);
  r.nick = q.text(3);
  r.country = q.text(4);
  r.city = q.text(5);
  r.r07 = q.text(6);
  r.r08 = q.text(7);
  r.r09 = q.text(8);
  r.r10 = q.text(9);
  return r;
}

// A macro, not an array, so that "SELECT " RECORD_COLUMNS "..." joins into one string literal with
// a fixed address for the statement cache.
#define RECORD_COLUMNS "rid, gid, score, nick, country, city, r07, r08, r09, r10"

// Implements StoreTx on one connection that already has an open transaction. Queries are made and
// destroyed inside each method, and failed_ collects every failure for SqliteStore::run.
class SqliteTx : public StoreTx {
 public:
  explicit SqliteTx(SqliteConnection& connection) : c_(connection) {}
  bool failed() const { return failed_; }

  // The SQL is built at run time because kMemberColumns is an array. It is static so that c_str()
  // gives the same pointer on every call, which the address-keyed cache needs. With no collation
  // given, `nick = ?` compares with the exact letter case.
  std::optional<Member> member(const std::string& nick) override {
    static const std::string sql =
        std::string("SELECT ") + kMemberColumns + " FROM members WHERE nick = ?";
    Query q(c_, sql.c_str(), failed_);
    q.bind(nick);
    if (!q.step()) return std::nullopt;
    return ReadMember(q);
  }

  std::optional<Member> memberById(std::int64_t id) override {
    static const std::string sql =
        std::string("SELECT ") + kMemberColumns + " FROM members WHERE id = ?";
    Query q(c_, sql.c_str(), failed_);
    q.bind(id);
    if (!q.step()) return std::nullopt;
    return ReadMember(q);
  }

  // Also 0 when the transaction has already failed.
  std::int64_t memberCount() override {
    Query q(c_, "SELECT count(*) FROM members", failed_);
    return q.step() ? q.integer(0) : 0;
  }

  // COLLATE NOCASE ignores letter case, the same rule the unique index members_nick enforces, so
  // "Ab" counts as taken when "aB" exists.
  bool nickTaken(const std::string& nick) override {
    Query q(c_, "SELECT 1 FROM members WHERE nick = ? COLLATE NOCASE", failed_);
    q.bind(nick);
    return q.step();
  }

  // A taken nick returns nullopt without marking the transaction failed. The caller can then tell
  // it apart from a database failure by failed().
  std::optional<std::int64_t> insertMember(const Member& m, std::int64_t createdAt) override {
    if (nickTaken(m.nick) || failed_) return std::nullopt;
    Query q(c_,
            "INSERT INTO members (nick, pw_hash, city, country1, country2, sex, email, dater, "
            "r01, r02, r03, kibs, r05, r06, created_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            failed_);
    q.bind(m.nick).bind(m.pwHash).bind(m.city).bind(m.country1).bind(m.country2).bind(m.sex);
    q.bind(m.email).bind(m.dateR).bind(m.r01).bind(m.r02).bind(m.r03).bind(m.kibs);
    q.bind(m.r05).bind(m.r06).bind(createdAt);
    // A failure here, a constraint included, marks the transaction failed and returns nullopt.
    if (!q.run()) {
      failed_ = true;
      return std::nullopt;
    }
    // id is an INTEGER PRIMARY KEY and so the rowid, so this connection's last inserted rowid is
    // the new member's id.
    return sqlite3_last_insert_rowid(c_.db());
  }

  void setPasswordHash(std::int64_t memberId, const std::string& hash) override {
    Query q(c_, "UPDATE members SET pw_hash = ? WHERE id = ?", failed_);
    q.bind(hash).bind(memberId);
    mustRun(q);
  }

  // The guard repeats the CHECK on kibs, so no change happens instead of a constraint failure.
  // Example: kibs 10 with delta -15 gives -5, the row is not touched and the result is false, but
  // the transaction goes on.
  bool addKibs(std::int64_t memberId, std::int64_t delta) override {
    Query q(c_,
            "UPDATE members SET kibs = kibs + ? WHERE id = ? AND kibs + ? BETWEEN 0 AND 2147483647",
            failed_);
    // delta is bound twice because the statement uses it in two positional places.
    q.bind(delta).bind(memberId).bind(delta);
    if (!mustRun(q)) return false;
    // 0 rows means no such member or a result out of range; 1 means the change was applied.
    return sqlite3_changes(c_.db()) == 1;
  }

  Card card(std::int64_t memberId) override {
    Query q(c_,
            "SELECT name1, name2, about, telephone, emailo, website, skype, ok, vk, telegram, "
            "facebook, twitter, instagramm, youtube FROM cards WHERE member_id = ?",
            failed_);
    q.bind(memberId);
    Card card;
    if (q.step()) {
      // The 14 columns fill the card's slots 0 to 13 in SELECT order. A member with no card row
      // gets a default Card.
      for (int i = 0; i < 14; ++i) card[i] = q.text(i);
    }
    return card;
  }

  // INSERT OR REPLACE replaces any row with the same member_id, so saving the card again
  // overwrites it.
  void saveCard(std::int64_t memberId, const Card& card) override {
    Query q(c_,
            "INSERT OR REPLACE INTO cards (member_id, name1, name2, about, telephone, emailo, "
            "website, skype, ok, vk, telegram, facebook, twitter, instagramm, youtube) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            failed_);
    q.bind(memberId);
    // The statement expects 14 texts after the id, in the column order above.
    for (const auto& text : card) q.bind(text);
    mustRun(q);
  }

  // nullopt when the member has no totals for this prefix, or the transaction has failed.
  std::optional<Totals> totals(std::int64_t memberId, const std::string& prefix) override {
    Query q(c_,
            "SELECT kon, best, rating, sessions, konl, score, r1, r2, playing FROM totals "
            "WHERE member_id = ? AND prefix = ?",
            failed_);
    q.bind(memberId).bind(prefix);
    if (!q.step()) return std::nullopt;
    Totals t;
    t.kon = q.integer(0);
    t.best = q.integer(1);
    t.rating = q.real(2);
    t.sessions = q.integer(3);
    t.konl = q.integer(4);
    t.score = q.integer(5);
    t.r1 = q.integer(6);
    t.r2 = q.text(7);
    t.playing = q.integer(8) != 0;
    return t;
  }

  // The row is keyed by (member_id, prefix), so a repeated save replaces it.
  void saveTotals(std::int64_t memberId, const std::string& prefix, const Totals& t) override {
    Query q(c_,
            "INSERT OR REPLACE INTO totals (member_id, prefix, kon, best, rating, sessions, "
            "konl, score, r1, r2, playing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            failed_);
    q.bind(memberId).bind(prefix).bind(t.kon).bind(t.best).bind(t.rating).bind(t.sessions);
    // The bool is made an int64 so it takes the integer overload and is stored as 0 or 1.
    q.bind(t.konl).bind(t.score).bind(t.r1).bind(t.r2).bind(std::int64_t{t.playing});
    mustRun(q);
  }

  // Equal ratings are ordered by member_id, so the list is stable between calls.
  std::vector<RatedMember> topRated(const std::string& prefix, int limit) override {
    Query q(c_,
            "SELECT m.nick, m.city, m.country1, m.country2, m.sex, t.rating FROM totals t "
            "JOIN members m ON m.id = t.member_id WHERE t.prefix = ? "
            "ORDER BY t.rating DESC, t.member_id LIMIT ?",
            failed_);
    // An int argument would match the int64 and double overloads equally, so the limit is cast.
    q.bind(prefix).bind(static_cast<std::int64_t>(limit));
    std::vector<RatedMember> rows;
    while (q.step()) {
      rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.real(5)});
    }
    return rows;
  }

  // Only strictly higher ratings count, so members with equal ratings get the same count.
  std::int64_t countRatedAbove(const std::string& prefix, double rating) override {
    Query q(c_, "SELECT count(*) FROM totals WHERE prefix = ? AND rating > ?", failed_);
    q.bind(prefix).bind(rating);
    return q.step() ? q.integer(0) : 0;
  }

  std::int64_t insertRecord(const Record& r, const std::string& sender,
                            std::int64_t createdAt) override {
    Query q(c_,
            "INSERT INTO records (gid, score, nick, country, city, r07, r08, r09, r10, sender, "
            "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            failed_);
    q.bind(r.gid).bind(r.score).bind(r.nick).bind(r.country).bind(r.city).bind(r.r07);
    q.bind(r.r08).bind(r.r09).bind(r.r10).bind(sender).bind(createdAt);
    // 0 when the insert failed; real rowids start at 1.
    if (!mustRun(q)) return 0;
    return sqlite3_last_insert_rowid(c_.db());
  }

  // Counts the records of this gid that rank ahead, meaning a higher score, or an equal score with
  // a smaller rid, then adds 1. Example: scores 50 (rid 3), 40 (rid 1) and 40 (rid 2) give rid 2
  // place 3. An unknown rid matches no row, and count(*) of nothing gives 1.
  std::int64_t placeOf(std::int64_t gid, std::int64_t rid) override {
    Query q(c_,
            "SELECT count(*) + 1 FROM records o, records r WHERE r.rid = ? AND o.gid = ? "
            "AND (o.score > r.score OR (o.score = r.score AND o.rid < r.rid))",
            failed_);
    q.bind(rid).bind(gid);
    return q.step() ? q.integer(0) : 0;
  }

  // The order matches placeOf's ranking, so numbered's list positions equal the places.
  std::vector<Record> topRecords(std::int64_t gid, int limit) override {
    Query q(c_,
            "SELECT " RECORD_COLUMNS
            " FROM records WHERE gid = ? "
            "ORDER BY score DESC, rid LIMIT ?",
            failed_);
    q.bind(gid).bind(static_cast<std::int64_t>(limit));
    return numbered(q);
  }

  // Each row gets its place among all of the game's records, worked out by the correlated subquery
  // with the same rule as placeOf.
  std::vector<Record> ownRecords(std::int64_t gid, const std::string& nick, const std::string& city,
                                 int limit) override {
    Query q(c_,
            "SELECT " RECORD_COLUMNS
            ", (SELECT count(*) + 1 FROM records o WHERE o.gid = r.gid "
            "AND (o.score > r.score OR (o.score = r.score AND o.rid < r.rid))) "
            "FROM records r WHERE gid = ? AND nick = ? AND city = ? "
            "ORDER BY score DESC, rid LIMIT ?",
            failed_);
    q.bind(gid).bind(nick).bind(city).bind(static_cast<std::int64_t>(limit));
    std::vector<Record> rows;
    while (q.step()) {
      rows.push_back(ReadRecord(q));
      rows.back().place = q.integer(10);
    }
    return rows;
  }

  std::int64_t recordCount(std::int64_t gid) override {
    Query q(c_, "SELECT count(*) FROM records WHERE gid = ?", failed_);
    q.bind(gid);
    return q.step() ? q.integer(0) : 0;
  }

  // score is used here as a message number, as in lastMessageNumber and deleteMessage. place is
  // only the position in this list, 1 for the highest number.
  std::vector<Record> newestMessages(std::int64_t gid, int limit) override {
    Query q(c_,
            "SELECT " RECORD_COLUMNS
            " FROM records WHERE gid = ? "
            "ORDER BY score DESC, rid DESC LIMIT ?",
            failed_);
    q.bind(gid).bind(static_cast<std::int64_t>(limit));
    return numbered(q);
  }

  std::int64_t lastMessageNumber(std::int64_t gid) override {
    // coalesce turns the NULL max of a game with no records into 0.
    Query q(c_, "SELECT coalesce(max(score), 0) FROM records WHERE gid = ?", failed_);
    q.bind(gid);
    return q.step() ? q.integer(0) : 0;
  }

  // The NOCASE comparison lets the records_nick_time index from step 2 serve this lookup. NULL,
  // meaning no records, becomes nullopt through latest.
  std::optional<std::int64_t> lastWriteByNick(std::int64_t gid, const std::string& nick) override {
    Query q(c_, "SELECT max(created_at) FROM records WHERE gid = ? AND nick = ? COLLATE NOCASE",
            failed_);
    q.bind(gid).bind(nick);
    return latest(q);
  }

  std::optional<std::int64_t> lastWriteBySender(std::int64_t gid,
                                                const std::string& sender) override {
    Query q(c_, "SELECT max(created_at) FROM records WHERE gid = ? AND sender = ?", failed_);
    q.bind(gid).bind(sender);
    return latest(q);
  }

  // Deletes every record of the game carrying this number. True when at least one row went away.
  bool deleteMessage(std::int64_t gid, std::int64_t number) override {
    Query q(c_, "DELETE FROM records WHERE gid = ? AND score = ?", failed_);
    q.bind(gid).bind(number);
    return mustRun(q) && sqlite3_changes(c_.db()) > 0;
  }

  // A game with no stats row gets a default GameStats.
  GameStats stats(std::int64_t gid) override {
    Query q(c_,
            "SELECT stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, "
            "x12, staty, statz FROM stats WHERE gid = ?",
            failed_);
    q.bind(gid);
    GameStats s;
    if (q.step()) {
      s.stat1 = q.integer(0);
      s.stat2 = q.integer(1);
      s.stat3 = q.integer(2);
      s.stat4 = q.text(3);
      // x1 to x12 are columns 4 to 15, so staty and statz follow at 16 and 17.
      for (int i = 0; i < 12; ++i) s.statX[i] = q.integer(4 + i);
      s.statY = q.integer(16);
      s.statZ = q.text(17);
    }
    return s;
  }

  // Keyed by gid, so this inserts the first save and replaces later ones.
  void saveStats(std::int64_t gid, const GameStats& s) override {
    Query q(c_,
            "INSERT OR REPLACE INTO stats (gid, stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, "
            "x6, x7, x8, x9, x10, x11, x12, staty, statz) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            failed_);
    q.bind(gid).bind(s.stat1).bind(s.stat2).bind(s.stat3).bind(s.stat4);
    // The statement expects twelve values here: 19 placeholders minus gid, four stats and the last
    // two.
    for (auto x : s.statX) q.bind(x);
    q.bind(s.statY).bind(s.statZ);
    mustRun(q);
  }

  void insertTransfer(std::int64_t fromId, std::int64_t toId, std::int64_t amount,
                      std::int64_t createdAt) override {
    Query q(c_, "INSERT INTO transfers (from_id, to_id, amount, created_at) VALUES (?, ?, ?, ?)",
            failed_);
    q.bind(fromId).bind(toId).bind(amount).bind(createdAt);
    mustRun(q);
  }

  // Marks only the oldest (lowest id) unacknowledged transfer that matches and was created at or
  // after `since`. Two equal transfers need two calls. False when none matches, and the
  // transaction is not marked failed.
  bool acknowledgeTransfer(std::int64_t fromId, std::int64_t amount, std::int64_t since) override {
    Query q(c_,
            "UPDATE transfers SET acknowledged = 1 WHERE id = (SELECT id FROM transfers "
            "WHERE from_id = ? AND acknowledged = 0 AND amount = ? AND created_at >= ? "
            "ORDER BY id LIMIT 1)",
            failed_);
    q.bind(fromId).bind(amount).bind(since);
    return mustRun(q) && sqlite3_changes(c_.db()) == 1;
  }

  void insertBonus(std::int64_t memberId, std::int64_t amount, std::int64_t rid,
                   std::int64_t createdAt) override {
    Query q(c_, "INSERT INTO bonuses (member_id, amount, rid, created_at) VALUES (?, ?, ?, ?)",
            failed_);
    q.bind(memberId).bind(amount).bind(rid).bind(createdAt);
    mustRun(q);
  }

  // Pays the oldest unpaid bonus of exactly this amount, one row per call, by the same pattern as
  // acknowledgeTransfer.
  bool payBonus(std::int64_t memberId, std::int64_t amount) override {
    Query q(c_,
            "UPDATE bonuses SET paid = 1 WHERE id = (SELECT id FROM bonuses WHERE member_id = ? "
            "AND paid = 0 AND amount = ? ORDER BY id LIMIT 1)",
            failed_);
    q.bind(memberId).bind(amount);
    return mustRun(q) && sqlite3_changes(c_.db()) == 1;
  }

  void insertFinishedGame(std::int64_t memberId, const std::string& prefix, std::int64_t score,
                          std::int64_t createdAt) override {
    Query q(c_,
            "INSERT INTO finished_games (member_id, prefix, score, created_at) "
            "VALUES (?, ?, ?, ?)",
            failed_);
    q.bind(memberId).bind(prefix).bind(score).bind(createdAt);
    mustRun(q);
  }

  // Reports the oldest unreported finished game with this prefix and score. False when none is
  // left.
  bool takeFinishedGame(std::int64_t memberId, const std::string& prefix,
                        std::int64_t score) override {
    Query q(c_,
            "UPDATE finished_games SET reported = 1 WHERE id = (SELECT id FROM finished_games "
            "WHERE member_id = ? AND prefix = ? AND reported = 0 AND score = ? "
            "ORDER BY id LIMIT 1)",
            failed_);
    q.bind(memberId).bind(prefix).bind(score);
    return mustRun(q) && sqlite3_changes(c_.db()) == 1;
  }

  // A digest already present is replaced, moving the session to this member and expiry.
  void insertSession(const std::string& tokenDigest, std::int64_t memberId,
                     std::int64_t expiresAt) override {
    Query q(c_,
            "INSERT OR REPLACE INTO sessions (token_digest, member_id, expires_at) "
            "VALUES (?, ?, ?)",
            failed_);
    q.bindBlob(tokenDigest).bind(memberId).bind(expiresAt);
    mustRun(q);
  }

  std::optional<std::int64_t> sessionMember(const std::string& tokenDigest,
                                            std::int64_t now) override {
    // A session whose expires_at equals now is already invalid, which matches
    // deleteExpiredSessions removing it with <=.
    Query q(c_, "SELECT member_id FROM sessions WHERE token_digest = ? AND expires_at > ?",
            failed_);
    q.bindBlob(tokenDigest).bind(now);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
  }

  void deleteSessions(std::int64_t memberId) override {
    Query q(c_, "DELETE FROM sessions WHERE member_id = ?", failed_);
    q.bind(memberId);
    mustRun(q);
  }

  void deleteExpiredSessions(std::int64_t now) override {
    Query q(c_, "DELETE FROM sessions WHERE expires_at <= ?", failed_);
    q.bind(now);
    mustRun(q);
  }

  void insertRefill(std::int64_t memberId, std::int64_t amount, std::int64_t createdAt) override {
    Query q(c_, "INSERT INTO refills (member_id, amount, created_at) VALUES (?, ?, ?)", failed_);
    q.bind(memberId).bind(amount).bind(createdAt);
    mustRun(q);
  }

 private:
  // Logs only the first failure. After that Query::run returns false without stepping, so there is
  // no fresh SQLite message to report.
  bool mustRun(Query& q) {
    if (q.run()) return true;
    if (!failed_) {
      std::fprintf(stderr, "zagadrix-club: database: %s\n", sqlite3_errmsg(c_.db()));
    }
    failed_ = true;
    return false;
  }

  // place is the 1-based position in the returned list: the first row gets 1, the second 2.
  std::vector<Record> numbered(Query& q) {
    std::vector<Record> rows;
    while (q.step()) {
      rows.push_back(ReadRecord(q));
      rows.back().place = static_cast<std::int64_t>(rows.size());
    }
    return rows;
  }

  // max() over no rows gives one NULL row, which becomes nullopt just as a missing row does.
  std::optional<std::int64_t> latest(Query& q) {
    if (!q.step() || q.isNull(0)) return std::nullopt;
    return q.integer(0);
  }

  SqliteConnection& c_;
  // Set by any failed statement and never cleared; SqliteStore::run then rolls back.
  bool failed_ = false;
};

}  // namespace

// Opens nothing by itself; Open fills the pool.
SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}
SqliteStore::~SqliteStore() = default;

int SqliteStore::latestSchemaVersion() { return kSchemaVersion; }

// The store is made first so the connection used for the schema steps becomes its first pooled
// connection.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
  auto store = std::unique_ptr<SqliteStore>(new SqliteStore(path));
  auto connection = SqliteConnection::Open(path, error);
  if (!connection) return nullptr;
  // Apply the missing migration steps, each in its own write transaction.
  while (true) {
    // Each pass reads the version again and applies one step. Example: version 0 runs
    // kMigrations[0] and sets 1, the next pass runs kMigrations[1] and sets 2, then the loop stops
    // at kSchemaVersion.
    int version = 0;
    {
      bool failed = false;
      // The block ends the Query, resetting its statement, before any schema step runs on this
      // connection.
      Query q(*connection, "PRAGMA user_version", failed);
      if (!q.step()) {
        error = "cannot read the schema version";
        return nullptr;
      }
      version = static_cast<int>(q.integer(0));
    }
    // A version above the steps known here is refused, so no step is applied to a schema this code
    // does not know.
    if (version > kSchemaVersion) {
      error = "the database is newer than this program (schema " + std::to_string(version) + ")";
      return nullptr;
    }
    if (version == kSchemaVersion) break;
    // The version number commits in the same transaction as the step's statements, so a step is
    // recorded only together with its tables. BEGIN IMMEDIATE takes the write lock before anything
    // runs.
    const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[version] +
                             "PRAGMA user_version = " + std::to_string(version + 1) + "; COMMIT;";
    if (!connection->exec(step.c_str(), error)) {
      std::string ignored;
      // Rolls back a step that failed part way; the message of the rollback itself is not
      // reported.
      connection->exec("ROLLBACK", ignored);
      error = "schema step " + std::to_string(version + 1) + ": " + error;
      return nullptr;
    }
  }
  store->give(std::move(connection));
  return store;
}

// -1 when no connection could be had or the version could not be read.
int SqliteStore::schemaVersion() {
  std::string error;
  auto connection = take(error);
  if (!connection) return -1;
  int version = -1;
  {
    bool failed = false;
    Query q(*connection, "PRAGMA user_version", failed);
    if (q.step()) version = static_cast<int>(q.integer(0));
  }
  give(std::move(connection));
  return version;
}

// Hands out the most recently returned idle connection. Otherwise it opens a new one outside the
// lock, with no upper limit on how many exist.
std::unique_ptr<SqliteConnection> SqliteStore::take(std::string& error) {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  return SqliteConnection::Open(path_, error);
}

// Every returned connection is kept, so the pool grows to the highest number used at once.
void SqliteStore::give(std::unique_ptr<SqliteConnection> connection) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

// Runs `work` once inside a transaction and commits only when `work` returned true and no
// statement failed. The connection always goes back to the pool, on exceptions too.
Status SqliteStore::run(const std::function<bool(StoreTx&)>& work, bool forWrite) {
  // Static arrays have fixed addresses, so the statement cache prepares each of these once per
  // connection.
  static constexpr char kBegin[] = "BEGIN", kBeginWrite[] = "BEGIN IMMEDIATE", kCommit[] = "COMMIT",
                        kRollback[] = "ROLLBACK";
  // Writers in this process wait here in turn. Readers do not take the lock.
  std::unique_lock<std::mutex> writing(writeMutex_, std::defer_lock);
  if (forWrite) writing.lock();
  std::string error;
  auto connection = take(error);
  if (!connection) return Status::Error("database: " + error);
  // BEGIN IMMEDIATE takes the database write lock at the start, so waiting for another writer
  // happens here under the busy timeout and not part way through `work`. A plain BEGIN takes no
  // lock until the first read.
  if (!connection->step(forWrite ? kBeginWrite : kBegin, error)) {
    give(std::move(connection));
    return Status::Error("database: " + error);
  }
  SqliteTx tx(*connection);
  bool commit = false;
  try {
    // Both a false from `work` and a failed statement lead to a rollback.
    commit = work(tx) && !tx.failed();
  } catch (...) {
    // The transaction is rolled back and the connection returned before the exception goes on to
    // the caller.
    connection->step(kRollback, error);
    give(std::move(connection));
    throw;
  }
  Status status = Status::Ok();
  if (commit) {
    // When COMMIT fails, the transaction is rolled back so the pooled connection does not stay
    // inside it.
    if (!connection->step(kCommit, error)) {
      status = Status::Error("database: " + error);
      std::string ignored;
      connection->step(kRollback, ignored);
    }
  } else {
    connection->step(kRollback, error);
    // "database failure" means a statement failed; "rolled back" means `work` chose not to commit.
    status = Status::Error(tx.failed() ? "database failure" : "rolled back");
  }
  give(std::move(connection));
  return status;
}

Status SqliteStore::read(const std::function<bool(StoreTx&)>& work) { return run(work, false); }
Status SqliteStore::write(const std::function<bool(StoreTx&)>& work) { return run(work, true); }

// Copies the database to `target` through a temporary file, so `target` is replaced only by a
// complete copy.
Status SqliteStore::backupTo(const std::string& target) {
  const std::string temporary = target + ".part";
  ::unlink(temporary.c_str());
  sqlite3* destination = nullptr;
  if (sqlite3_open_v2(temporary.c_str(), &destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    sqlite3_close_v2(destination);
    return Status::Error("cannot create " + temporary);
  }
  std::string error;
  auto source = take(error);
  if (!source) {
    sqlite3_close_v2(destination);
    return Status::Error("database: " + error);
  }
  Status status = Status::Ok();
  // Copies from the pooled connection's main database into the new file's main database.
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source->db(), "main");
  if (!backup) {
    status = Status::Error(std::string("backup: ") + sqlite3_errmsg(destination));
  } else {
    // One step copies every page from one read snapshot, so the copy is consistent.
    int rc = sqlite3_backup_step(backup, -1);
    // While another connection holds a lock the copy cannot take, it tries again every 50 ms.
    while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      sqlite3_sleep(50);
      rc = sqlite3_backup_step(backup, -1);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) status = Status::Error(std::string("backup: ") + sqlite3_errstr(rc));
  }
  give(std::move(source));
  sqlite3_close_v2(destination);
  if (status.ok()) {
    // The copy is flushed to disk before the rename, so a crash does not leave `target` naming
    // unwritten data.
    const int fd = ::open(temporary.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // rename replaces `target` in one step; on failure the old `target` is left as it was.
    if (!synced || ::rename(temporary.c_str(), target.c_str()) != 0) {
      status = Status::Error("cannot write " + target);
    }
  }
  // On any failure the partial copy is removed.
  if (!status.ok()) ::unlink(temporary.c_str());
  return status;
}

}  // namespace zagadrix::club
