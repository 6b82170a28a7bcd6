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

constexpr char kUsage[] =
    "usage: zagadrix-club COMMAND [OPTIONS]\n"
    "\n"
    "The club service of Zagadrix: accounts, World Top Ten, chat, world statistics, the\n"
    "start-up document, photos and advert pictures, all kept in one data folder DIR.\n"
    "\n"
    "  serve --port PORT --data DIR [--listen ADDR] [--threads N] [--chat-interval SECONDS]\n"
    "        [--hashes N] [--public-url URL]\n"
    "      Serves on ADDR (default 127.0.0.1) and PORT until SIGTERM or SIGINT. DIR and its\n"
    "      parts are created with defaults when missing. --threads: workers (default sized\n"
    "      for the machine); --chat-interval: seconds between two chat messages of one nick\n"
    "      or address (default 15); --hashes: password hashes run at once (default 2);\n"
    "      --public-url: the address players reach this service at, written into a new\n"
    "      default start-up document (default http://ADDR:PORT).\n"
    "  migrate --data DIR\n"
    "      Creates the database, or upgrades it to the newest schema.\n"
    "  refill --data DIR --nick NICK --kibs N\n"
    "      Credits N Kibs to the member NICK (a paid refill).\n"
    "  startup-show --data DIR\n"
    "      Prints the start-up document.\n"
    "  startup-replace --data DIR --file FILE\n"
    "      Replaces the start-up document with FILE (UTF-8 text).\n"
    "  chat-delete --data DIR --number N\n"
    "      Deletes chat message number N.\n"
    "  reset-password --data DIR --nick NICK\n"
    "      Sets a new password for NICK, read from the first line of standard input, and\n"
    "      ends the member's sessions.\n"
    "  backup --data DIR --to FILE\n"
    "      Copies a consistent snapshot of the database to FILE, also while serving.\n"
    "\n"
    "The commands work on a running service's DIR; the service never needs a restart.\n";

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "zagadrix-club: %s\n\n", problem);
  std::fputs(kUsage, problem ? stderr : stdout);
  return problem ? 2 : 0;
}

// "--name value" pairs after the command; nothing on a stray word or a missing value.
std::optional<std::map<std::string, std::string>> ReadOptions(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 2; i < argc; i += 2) {
    if (std::strncmp(argv[i], "--", 2) != 0 || i + 1 >= argc) return std::nullopt;
    options[argv[i] + 2] = argv[i + 1];
  }
  return options;
}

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
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "help") == 0) {
    return argc < 2 ? Usage("no command given") : Usage(nullptr);
  }
  const std::string command = argv[1];
  const auto options = ReadOptions(argc, argv);
  if (!options) return Usage("options come as --name value");
  const auto option = [&](const std::string& name) -> std::string {
    const auto found = options->find(name);
    return found == options->end() ? "" : found->second;
  };
  const auto allowed = [&](std::initializer_list<const char*> names) {
    for (const auto& [name, value] : *options) {
      bool known = false;
      for (const char* n : names) known = known || name == n;
      if (!known) return false;
    }
    return true;
  };
  if (option("data").empty()) return Usage("--data DIR is required");
  if (!InitCredentials()) {
    std::fprintf(stderr, "zagadrix-club: cannot initialise libsodium\n");
    return 1;
  }
  const std::string data = option("data");

  if (command == "serve") {
    if (!allowed({"port", "data", "listen", "threads", "chat-interval", "hashes", "public-url"})) {
      return Usage("unknown option for serve");
    }
    ServeOptions serve;
    serve.dataDir = data;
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
      const auto interval = Number(*options, "chat-interval", 0, 86400);
      if (!interval) return Usage("--chat-interval takes 0..86400 seconds");
      serve.rules.chatInterval = *interval;
    }
    if (!option("hashes").empty()) {
      const auto hashes = Number(*options, "hashes", 1, 64);
      if (!hashes) return Usage("--hashes takes 1..64");
      serve.rules.maxHashes = static_cast<int>(*hashes);
    }
    return Serve(serve);
  }
  if (command == "migrate" && allowed({"data"})) return AdminMigrate(data);
  if (command == "refill" && allowed({"data", "nick", "kibs"})) {
    const auto kibs = Number(*options, "kibs", 1, 1000000000);
    if (!kibs) return Usage("refill needs --kibs 1..1000000000");
    return AdminRefill(data, option("nick"), *kibs);
  }
  if (command == "startup-show" && allowed({"data"})) return AdminStartupShow(data);
  if (command == "startup-replace" && allowed({"data", "file"})) {
    return AdminStartupReplace(data, option("file"));
  }
  if (command == "chat-delete" && allowed({"data", "number"})) {
    const auto number = Number(*options, "number", 1, INT64_MAX);
    if (!number) return Usage("chat-delete needs --number N");
    return AdminChatDelete(data, *number);
  }
  if (command == "reset-password" && allowed({"data", "nick"})) {
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return AdminResetPassword(data, option("nick"), password);
  }
  if (command == "backup" && allowed({"data", "to"})) return AdminBackup(data, option("to"));
  return Usage("unknown command or option");
}
