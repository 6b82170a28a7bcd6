// Copying a whole club between the two databases, every table row for row with the same ids,
// so that the club goes on exactly where it was: SQLite to PostgreSQL (moving a club), and a
// PostgreSQL snapshot into a SQLite file (a backup that a service can run on).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Status.h"

namespace zagadrix::club {

class PgStore;

// Rows copied per table, in copy order.
struct CopyCount {
  std::string table;
  std::int64_t rows = 0;
};

// Copies the SQLite database at `sqlitePath` (brought to the newest schema first) into the
// PostgreSQL database of `target`, which must hold no club data yet. The copy is one
// transaction: on failure the target stays empty. The SQLite file is only read; stop the
// service that writes it before copying, or later writes stay behind.
Status CopySqliteToPostgres(const std::string& sqlitePath, PgStore& target,
                            std::vector<CopyCount>& counts);

// Writes one consistent snapshot of the PostgreSQL club into a new SQLite file at `target`
// (made beside it under a temporary name, flushed, then renamed over it), while the service
// keeps working.
Status CopyPostgresToSqlite(PgStore& source, const std::string& target);

}  // namespace zagadrix::club
