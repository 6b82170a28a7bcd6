// zagadrix-club: the club service of Zagadrix and its admin commands.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "Admin.h"
#include "http/ClubServer.h"
#include "rules/Credentials.h"
#include "rules/TextChecks.h"

namespace {

// Printed whole by Usage: to standard output for help, to standard error after a problem.
constexpr char kUsage[] =
    "usage: zagadrix-club COMMAND [OPTIONS]\n"
    "\n"
    "The club service of Zagadrix: accounts, World Top Ten, chat, world statistics, the\n"
    "start-up document, photos and advert pictures. Photos, the start-up document and advert\n"
    "pictures are files in the data folder DIR; the database is the SQLite file in DIR, or a\n"
    "PostgreSQL database given with --db (several service processes may share it).\n"
    "\n"
    "  serve --port PORT --data DIR [--db CONNINFO] [--db-connections N] [--listen ADDR]\n"
    "        [--threads N] [--chat-interval SECONDS] [--hashes N] [--public-url URL]\n"
    "        [--trusted-proxy ADDR[,ADDR...]]\n"
    "      Serves on ADDR (default 127.0.0.1) and PORT until SIGTERM or SIGINT. DIR and its\n"
    "      parts are created with defaults when missing. --threads: workers (default sized\n"
    "      for the machine); --chat-interval: seconds between two chat messages of one nick\n"
    "      or address (default 15); --hashes: password hashes run at once (default 2);\n"
    "      --public-url: the address players reach this service at, written into a new\n"
    "      default start-up document (default http://ADDR:PORT); --db-connections: PostgreSQL\n"
    "      connections kept open at most (default 8); --trusted-proxy: reverse proxies whose\n"
    "      X-Real-IP header names the player's address.\n"
    "  migrate (--data DIR | --db CONNINFO)\n"
    "      Creates the database, or upgrades it to the newest schema.\n"
    "  copy-to-postgresql --data DIR --db CONNINFO\n"
    "      Copies the SQLite club of DIR into the PostgreSQL database CONNINFO, which must hold\n"
    "      no club yet. Stop the service on DIR first.\n"
    "  refill (--data DIR | --db CONNINFO) --nick NICK --kibs N\n"
    "      Credits N Kibs to the member NICK (a paid refill).\n"
    "  startup-show --data DIR\n"
    "      Prints the start-up document.\n"
    "  startup-replace --data DIR --file FILE\n"
    "      Replaces the start-up document with FILE (UTF-8 text).\n"
    "  chat-delete (--data DIR | --db CONNINFO) --number N\n"
    "      Deletes chat message number N.\n"
    "  reset-password (--data DIR | --db CONNINFO) --nick NICK\n"
    "      Sets a new password for NICK, read from the first line of standard input, and\n"
    "      ends the member's sessions.\n"
    "  backup (--data DIR | --db CONNINFO) --to FILE\n"
    "      Copies a consistent snapshot of the database to the SQLite file FILE, also while\n"
    "      serving.\n"
    "\n"
    "CONNINFO is a libpq connection string (\"host=db1 dbname=club user=club\") or address\n"
    "(postgresql://club@db1/club); keep the password out of it, in ~/.pgpass or PGPASSFILE.\n"
    "The commands work beside a running service; the service never needs a restart.\n";

// Returns the process exit status: 2 when a problem is named, 0 for plain help.
int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "zagadrix-club: %s\n\n", problem);
  std::fputs(kUsage, problem ? stderr : stdout);
  return problem ? 2 : 0;
}

// "--name value" pairs after the command; nothing on a stray word or a missing value.
std::optional<std::map<std::string, std::string>> ReadOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  // argv[1] is the command, so pairs start at argv[2]. An odd leftover word fails because i + 1
  // reaches argc. A repeated option keeps its last value, and "--" alone makes an empty name that
  // allowed later rejects.
  for (int i = 2; i < argc; i += 2) {
    if (std::strncmp(argv[i], "--", 2) != 0 || i + 1 >= argc) return std::nullopt;
    options[argv[i] + 2] = argv[i + 1];
  }
  return options;
}

// Gives nothing both when the option is absent and when ParseInteger refuses the text for
// low..high, so callers that have a default test the raw option first.
std::optional<std::int64_t> Number(const std::map<std::string, std::string>& options,
                                   const std::string& name, std::int64_t low, std::int64_t high) {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  return zagadrix::club::ParseInteger(found->second, low, high);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zagadrix::club;
  // The database (password hashes, sessions) and everything else in DIR are the owner's only;
  // the photo store runs as the same user.
  ::umask(077);
  // No command is an error with status 2; asking for help prints the usage with status 0.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "help") == 0) {
    return argc < 2 ? Usage("no command given") : Usage(nullptr);
  }
  const std::string command = argv[1];
  const auto options = ReadOptions(argc, argv);
  if (!options) return Usage("options come as --name value");
  // An option given with an empty value reads the same as a missing one.
  const auto option = [&](const std::string& name) -> std::string {
    const auto found = options->find(name);
    return found == options->end() ? "" : found->second;
  };
  // Checks only that every option given is in names; it requires none of them.
  const auto allowed = [&](std::initializer_list<const char*> names) {
    for (const auto& [name, value] : *options) {
      bool known = false;
      for (const char* n : names) known = known || name == n;
      if (!known) return false;
    }
    return true;
  };
  StorePlace place{option("data"), option("db"), 16};
  // This runs before any command. Every command needs DIR unless place.postgres() holds, and
  // serve, copy-to-postgresql, startup-show and startup-replace need it even then.
  if (place.dataDir.empty() &&
      (!place.postgres() || command == "serve" || command == "copy-to-postgresql" ||
       command == "startup-show" || command == "startup-replace")) {
    return Usage("--data DIR is required");
  }
  // Done once before dispatch; if it fails, no command runs and the status is 1.
  if (!InitCredentials()) {
    std::fprintf(stderr, "zagadrix-club: cannot initialise libsodium\n");
    return 1;
  }
  const std::string data = option("data");

  // Every serve option is checked against this list first, so a misspelled option stops start-up.
  if (command == "serve") {
    if (!allowed({"port", "data", "db", "db-connections", "listen", "threads", "chat-interval",
                  "hashes", "public-url", "trusted-proxy"})) {
      return Usage("unknown option for serve");
    }
    ServeOptions serve;
    serve.dataDir = data;
    serve.database = place.database;
    // A comma-separated list of proxy addresses.
    for (std::string list = option("trusted-proxy"); !list.empty();) {
      // Each pass takes the text before the next comma. "a,b" gives "a", then "b", then the list
      // is empty and the loop ends, so a trailing comma adds no empty entry.
      const auto comma = list.find(',');
      serve.trustedProxies.push_back(list.substr(0, comma));
      list = comma == std::string::npos ? "" : list.substr(comma + 1);
    }
    // Optional numbers are parsed only when given, so a bad value is refused rather than silently
    // left at the ServeOptions default.
    if (!option("db-connections").empty()) {
      const auto connections = Number(*options, "db-connections", 1, 1000);
      if (!connections) return Usage("--db-connections takes 1..1000");
      serve.databaseConnections = static_cast<int>(*connections);
    }
    // The port has no default here: a missing port or one outside 1..65535 stops with the usage.
    const auto port = Number(*options, "port", 1, 65535);
    if (!port) return Usage("serve needs --port 1..65535");
    serve.port = static_cast<int>(*port);
    if (!option("listen").empty()) serve.listen = option("listen");
    serve.publicUrl = option("public-url");
    while (serve.publicUrl.ends_with('/')) serve.publicUrl.pop_back();
    if (!option("threads").empty()) {
      const auto threads = Number(*options, "threads", 1, 4096);
      if (!threads) return Usage("--threads takes 1..4096");
      serve.threads = static_cast<int>(*threads);
    }
    if (!option("chat-interval").empty()) {
      // The range starts at 0, so an interval of zero seconds is allowed.
      const auto interval = Number(*options, "chat-interval", 0, 86400);
      if (!interval) return Usage("--chat-interval takes 0..86400 seconds");
      serve.rules.chatInterval = *interval;
    }
    if (!option("hashes").empty()) {
      const auto hashes = Number(*options, "hashes", 1, 64);
      if (!hashes) return Usage("--hashes takes 1..64");
      serve.rules.maxHashes = static_cast<int>(*hashes);
    }
    // Serve's return value becomes the exit status; it returns only after a signal or a start-up
    // failure.
    return Serve(serve);
  }
  // When a command's option check fails, the chain falls through to the final "unknown command or
  // option" usage.
  if (command == "migrate" && allowed({"data", "db"})) return AdminMigrate(place);
  if (command == "copy-to-postgresql" && allowed({"data", "db"})) {
    return AdminCopyToPostgres(place);
  }
  if (command == "refill" && allowed({"data", "db", "nick", "kibs"})) {
    // The nick is passed on as given; only the amount is range-checked here.
    const auto kibs = Number(*options, "kibs", 1, 1000000000);
    if (!kibs) return Usage("refill needs --kibs 1..1000000000");
    return AdminRefill(place, option("nick"), *kibs);
  }
  if (command == "startup-show" && allowed({"data"})) return AdminStartupShow(data);
  if (command == "startup-replace" && allowed({"data", "file"})) {
    return AdminStartupReplace(data, option("file"));
  }
  if (command == "chat-delete" && allowed({"data", "db", "number"})) {
    // Any positive 64-bit number is accepted.
    const auto number = Number(*options, "number", 1, INT64_MAX);
    if (!number) return Usage("chat-delete needs --number N");
    return AdminChatDelete(place, *number);
  }
  if (command == "reset-password" && allowed({"data", "db", "nick"})) {
    std::string password;
    // Only the first line of standard input is read. A trailing carriage return from CRLF input is
    // dropped so it cannot end up in the password.
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return AdminResetPassword(place, option("nick"), password);
  }
  if (command == "backup" && allowed({"data", "db", "to"})) return AdminBackup(place, option("to"));
  return Usage("unknown command or option");
}
