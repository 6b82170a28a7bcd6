// The club's HTTP edge: routes, server tuning and the graceful stop. Each route only turns the
// HTTP request into fields and a context, calls the rules, and writes their reply.
#pragma once

#include <string>
#include <vector>

#include "DataDir.h"
#include "rules/ClubRules.h"

namespace zagadrix::club {

struct ServeOptions {
  std::string listen = "127.0.0.1";
  int port = 47373;
  int threads = 0;  // 0: sized for the machine
  std::string dataDir;
  // PostgreSQL connection settings and the connections kept open at most; empty settings:
  // the SQLite database in dataDir.
  std::string database;
  int databaseConnections = 8;
  // Address of this service as players reach it, written into a new default start-up
  // document; empty: "http://ADDR:PORT" (127.0.0.1 when listening on every address).
  std::string publicUrl;
  // Addresses of reverse proxies whose X-Real-IP header names the player's address.
  std::vector<std::string> trustedProxies;
  RulesConfig rules;
};

// Serves until SIGTERM or SIGINT, then finishes the requests under way and returns 0.
// Returns non-zero when the data folder, the database or the port cannot be used.
int Serve(const ServeOptions& options);

}  // namespace zagadrix::club
