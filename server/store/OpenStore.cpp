/*
 * Opens and describes the store that StorePlace selects: PgStore when connection settings are
 * given, otherwise the SQLite database file of the data folder.
 */
#include "store/OpenStore.h"

#include "DataDir.h"
#include "store/PgStore.h"
#include "store/SqliteStore.h"

namespace zagadrix::club {

std::string StorePlace::describe() const {
  return postgres() ? "PostgreSQL " + PgStore::Describe(database) : DataDir(dataDir).database();
}

std::unique_ptr<ClubStore> OpenClubStore(const StorePlace& place, std::string& error) {
  if (place.postgres()) return PgStore::Open(place.database, place.connections, error);
  return SqliteStore::Open(DataDir(place.dataDir).database(), error);
}

}  // namespace zagadrix::club
