/*
 * Thin libpq wrapper. PgParam carries one value as text or as bytes, and PgResult owns a result
 * and reads cells from it. PgConnection opens with fixed client settings and runs SQL three ways:
 * run prepares each distinct text once and reuses it, runOnce sends text and values together, and
 * plain sends bare SQL. Every result is asked for in text form, so the readers parse or unescape
 * it.
 */
#include "store/PgConnection.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

namespace zagadrix::club {

PgParam::PgParam(double number) {
  // 17 significant digits give the same double back.
  char text[40];
  // For example, 0.1 becomes "0.10000000000000001", which reads back as the same double.
  std::snprintf(text, sizeof text, "%.17g", number);
  value = text;
}

PgResult::~PgResult() { PQclear(result_); }

PgResult& PgResult::operator=(PgResult&& other) noexcept {
  if (this != &other) {
    // The moved-from result is left null, and PQclear does nothing on null, so destroying it later
    // is harmless.
    PQclear(result_);
    result_ = other.result_;
    other.result_ = nullptr;
  }
  return *this;
}

bool PgResult::ok() const {
  const auto status = PQresultStatus(result_);
  // A null result, which libpq gives on out-of-memory or a lost connection, counts as a failure.
  return result_ && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

std::string PgResult::sqlState() const {
  const char* state = result_ ? PQresultErrorField(result_, PG_DIAG_SQLSTATE) : nullptr;
  return state ? state : "";
}

std::string PgResult::error() const {
  const char* message = result_ ? PQresultErrorMessage(result_) : nullptr;
  std::string text = message && *message ? message : "no result from the database";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

int PgResult::rows() const { return result_ ? PQntuples(result_) : 0; }

std::int64_t PgResult::affected() const {
  const char* count = result_ ? PQcmdTuples(result_) : nullptr;
  // Commands without a row count give an empty string, which reads as 0.
  return count && *count ? std::strtoll(count, nullptr, 10) : 0;
}

bool PgResult::isNull(int row, int column) const { return PQgetisnull(result_, row, column); }

std::string PgResult::text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

std::int64_t PgResult::integer(int row, int column) const {
  return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

double PgResult::real(int row, int column) const {
  return std::strtod(PQgetvalue(result_, row, column), nullptr);
}

std::string PgResult::bytes(int row, int column) const {
  std::size_t length = 0;
  // Bytea arrives escaped in text form; the decoded buffer is allocated by libpq and must be freed
  // with PQfreemem.
  unsigned char* raw = PQunescapeBytea(
      reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)), &length);
  if (!raw) return "";
  std::string value(reinterpret_cast<const char*>(raw), length);
  PQfreemem(raw);
  return value;
}

std::unique_ptr<PgConnection> PgConnection::Open(const std::string& conninfo, std::string& error) {
  // The given settings are expanded first; the later keywords override what they say.
  const char* keywords[] = {"dbname", "client_encoding", "application_name", nullptr};
  // SQL_ASCII means the server does no encoding conversion, so code page 1251 bytes pass
  // unchanged.
  const char* values[] = {conninfo.c_str(), "SQL_ASCII", "zagadrix-club", nullptr};
  pg_conn* conn = PQconnectdbParams(keywords, values, 1);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    // PQconnectdbParams returns null only when it runs out of memory.
    error = conn ? PQerrorMessage(conn) : "out of memory";
    while (!error.empty() && error.back() == '\n') error.pop_back();
    PQfinish(conn);
    return nullptr;
  }
  // Notices ("already exists, skipping") are no failures; they stay out of the log.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  return std::unique_ptr<PgConnection>(new PgConnection(conn));
}

PgConnection::~PgConnection() { PQfinish(conn_); }

namespace {

// libpq's parallel arrays of values, lengths and formats for `params`.
struct BoundValues {
  explicit BoundValues(const std::vector<PgParam>& params) {
    for (const auto& p : params) {
      // These point into `params`, which outlives the exec call that uses them.
      values.push_back(p.value.c_str());
      lengths.push_back(static_cast<int>(p.value.size()));
      formats.push_back(p.binary ? 1 : 0);
    }
  }
  int count() const { return static_cast<int>(values.size()); }
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
};

}  // namespace

PgResult PgConnection::run(const char* sql, const std::vector<PgParam>& params) {
  // Looked up by SQL text; a failed prepare stores nothing, so the next call tries again.
  auto found = prepared_.find(sql);
  if (found == prepared_.end()) {
    // Names follow first use: the third distinct text is prepared as "z3".
    const std::string name = "z" + std::to_string(prepared_.size() + 1);
    PgResult made(PQprepare(conn_, name.c_str(), sql, 0, nullptr));
    if (!made.ok()) return made;
    found = prepared_.emplace(sql, name).first;
  }
  const BoundValues bound(params);
  // The final 0 requests text-format results, which is what integer, real and bytes parse.
  return PgResult(PQexecPrepared(conn_, found->second.c_str(), bound.count(), bound.values.data(),
                                 bound.lengths.data(), bound.formats.data(), 0));
}

PgResult PgConnection::runOnce(const std::string& sql, const std::vector<PgParam>& params) {
  const BoundValues bound(params);
  return PgResult(PQexecParams(conn_, sql.c_str(), bound.count(), nullptr, bound.values.data(),
                               bound.lengths.data(), bound.formats.data(), 0));
}

PgResult PgConnection::plain(const std::string& sql) {
  return PgResult(PQexec(conn_, sql.c_str()));
}

bool PgConnection::broken() const { return PQstatus(conn_) != CONNECTION_OK; }

std::string PgConnection::lastError() const {
  std::string error = PQerrorMessage(conn_);
  while (!error.empty() && error.back() == '\n') error.pop_back();
  return error;
}

}  // namespace zagadrix::club
