// Admin commands of zagadrix-club on a data folder, safe to run beside a serving process
// (every change is one database transaction; files are replaced atomically). Each prints what
// it did, or why it failed, and returns the process exit code (0 done).
#pragma once

#include <cstdint>
#include <string>

namespace zagadrix::club {

int AdminMigrate(const std::string& dataDir);
int AdminRefill(const std::string& dataDir, const std::string& nick, std::int64_t kibs);
int AdminStartupShow(const std::string& dataDir);
int AdminStartupReplace(const std::string& dataDir, const std::string& file);
int AdminChatDelete(const std::string& dataDir, std::int64_t number);
// `password` is never printed or logged.
int AdminResetPassword(const std::string& dataDir, const std::string& nick,
                       const std::string& password);
int AdminBackup(const std::string& dataDir, const std::string& target);

}  // namespace zagadrix::club
