// Admin commands of zagadrix-club on a data folder, safe to run beside a serving process
// (every change is one database transaction; files are replaced atomically). Each prints what
// it did, or why it failed, and returns the process exit code (0 done).
#pragma once

#include <cstdint>
#include <string>

#include "store/OpenStore.h"

namespace zagadrix::club {

// The database commands work on `place`: the SQLite file in its data folder, or PostgreSQL.
int AdminMigrate(const StorePlace& place);
int AdminRefill(const StorePlace& place, const std::string& nick, std::int64_t kibs);
int AdminStartupShow(const std::string& dataDir);
int AdminStartupReplace(const std::string& dataDir, const std::string& file);
int AdminChatDelete(const StorePlace& place, std::int64_t number);
// `password` is never printed or logged.
int AdminResetPassword(const StorePlace& place, const std::string& nick,
                       const std::string& password);
// SQLite: a copy of the file. PostgreSQL: a SQLite file holding one consistent snapshot of the
// whole club, which a service can run on, or which copy-to-postgresql restores.
int AdminBackup(const StorePlace& place, const std::string& target);
// Copies the SQLite club of `place.dataDir` into the empty PostgreSQL database of `place`.
int AdminCopyToPostgres(const StorePlace& place);

}  // namespace zagadrix::club
