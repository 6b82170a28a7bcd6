// Choosing the club's database: PostgreSQL when connection settings are given, otherwise the
// SQLite file in the data folder.
#pragma once

#include <memory>
#include <string>

#include "store/ClubStore.h"

namespace zagadrix::club {

struct StorePlace {
  std::string dataDir;
  // libpq connection settings ("postgresql://..." or "host=... dbname=..."); empty: SQLite.
  std::string database;
  // PostgreSQL connections kept open at most.
  int connections = 8;

  bool postgres() const { return !database.empty(); }
  // What to name in logs and messages: the SQLite file, or the PostgreSQL settings without
  // the password.
  std::string describe() const;
};

// Opens the store and brings its schema up to date; nothing on failure, `error` says why.
std::unique_ptr<ClubStore> OpenClubStore(const StorePlace& place, std::string& error);

}  // namespace zagadrix::club
