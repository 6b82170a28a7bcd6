// One open PostgreSQL connection (libpq) with its cache of prepared statements, and the result
// of one statement. Values always travel as bound parameters, never inside the SQL text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace zagadrix::club {

// One bound value: text (numbers in their decimal form) or raw bytes.
struct PgParam {
  std::string value;
  bool binary = false;

  PgParam(std::string text) : value(std::move(text)) {}
  PgParam(const char* text) : value(text) {}
  PgParam(std::int64_t number) : value(std::to_string(number)) {}
  PgParam(int number) : value(std::to_string(number)) {}
  PgParam(double number);
  static PgParam Bytes(std::string bytes) {
    PgParam p(std::move(bytes));
    p.binary = true;
    return p;
  }
};

// The outcome of one statement; owns the libpq result. Columns come as text.
class PgResult {
 public:
  explicit PgResult(pg_result* result = nullptr) : result_(result) {}
  ~PgResult();
  PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
  PgResult& operator=(PgResult&& other) noexcept;
  PgResult(const PgResult&) = delete;
  PgResult& operator=(const PgResult&) = delete;

  // True when the statement succeeded (with or without rows).
  bool ok() const;
  // The five-character SQLSTATE of a failure ("" when none came, e.g. a lost connection).
  std::string sqlState() const;
  std::string error() const;
  int rows() const;
  // Rows changed by INSERT, UPDATE or DELETE.
  std::int64_t affected() const;
  bool isNull(int row, int column) const;
  std::string text(int row, int column) const;
  std::int64_t integer(int row, int column) const;
  double real(int row, int column) const;
  // A bytea column, decoded from its text form.
  std::string bytes(int row, int column) const;
  // The libpq result, for column types.
  pg_result* raw() const { return result_; }

 private:
  pg_result* result_;
};

class PgConnection {
 public:
  // Connects; client encoding SQL_ASCII so that bytes pass unchanged. Nothing on failure.
  static std::unique_ptr<PgConnection> Open(const std::string& conninfo, std::string& error);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs `sql` (one statement, parameters $1, $2, ...) as a statement prepared once per
  // connection and cached under the literal's address.
  PgResult run(const char* sql, const std::vector<PgParam>& params = {});
  // Runs `sql` with bound parameters without keeping it prepared (SQL made at run time).
  PgResult runOnce(const std::string& sql, const std::vector<PgParam>& params);
  // Runs SQL without parameters, possibly several statements (BEGIN, COMMIT, schema steps).
  PgResult plain(const std::string& sql);
  // True when the connection to the server is lost; it must then be thrown away.
  bool broken() const;
  std::string lastError() const;

 private:
  explicit PgConnection(pg_conn* conn) : conn_(conn) {}
  pg_conn* conn_;
  std::map<const char*, std::string> prepared_;
};

}  // namespace zagadrix::club
