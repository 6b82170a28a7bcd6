// The club on PostgreSQL only: a club copied from SQLite goes on where it was, and two
// service processes on one database never double-spend Kibs, mis-rank a result or give two
// chat messages one number, and a process killed under load loses no write it confirmed.
// Run by scripts/test-postgres, which provides the cluster.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "ClubHarness.h"
#include "ClubSteps.h"

namespace zagadrix::club::test {
namespace {

// The rows of a records reply as token lists ("ok$1 5 700 Ann ...*$2 ...*").
std::vector<std::vector<std::string>> RowsOf(const std::string& reply) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = reply.find('$');
  while (start != std::string::npos) {
    const std::size_t end = reply.find('*', start);
    if (end == std::string::npos) break;
    std::vector<std::string> tokens;
    std::string token;
    for (char c : reply.substr(start + 1, end - start - 1)) {
      if (c == ' ') {
        tokens.push_back(token);
        token.clear();
      } else {
        token += c;
      }
    }
    tokens.push_back(token);
    rows.push_back(tokens);
    start = reply.find('$', end);
  }
  return rows;
}

long long Number(const std::string& reply) {
  return reply.rfind("ok$", 0) == 0 ? std::stoll(reply.substr(3)) : -1;
}

class PostgresClub : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UsingPostgres()) << "run through scripts/test-postgres"; }

  // Two service processes on one data folder and one database.
  void startPair(std::vector<std::string> extra = {}) {
    data_ = dir_.path() + "/club";
    for (auto& server : servers_) {
      server = std::make_unique<ClubServer>(data_, extra);
      ASSERT_TRUE(server->start()) << server->log();
    }
  }

  TempDir dir_;
  std::string data_;
  std::unique_ptr<ClubServer> servers_[2];
};

TEST_F(PostgresClub, ACopiedClubGoesOnWhereItWas) {
  const std::string data = dir_.path() + "/club";
  ClubServer sqlite(data, {"--chat-interval", "0"});
  sqlite.useDatabase("");
  ASSERT_TRUE(sqlite.start()) << sqlite.log();
  {
    Client client(sqlite);
    Join(client, "Keeper", "secret1", "\xCC\xEE\xF1\xEA\xE2\xE0");
    Join(client, "Friend", "secret2");
    PlayFirstRatedGame(client, "Friend", "secret2", 850);
    ASSERT_EQ(
        RunClub({"refill", "--data", data, "--db", "", "--nick", "Friend", "--kibs", "30"}).first,
        0);
    ASSERT_EQ(client.post("/acc", KibsChangeFields("Keeper", 12)), "ok");
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(373, "Friend", "Moscow", "Russia", 850)),
              "ok$1");
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(73, "Ann", "Paris", "1-015", 700)), "ok$1");
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(100, "Ann", "Paris", "1-015", 0, "W",
                                                    "10:00:00_01.02.2024_Zagadrix", "hello")),
              "ok$1");
    ASSERT_EQ(client.post("/stats", {{"gid", "73"}, {"stat1", "1"}, {"stat2", "1"}}), "$ ok#");
  }
  const std::vector<std::pair<std::string, Fields>> reads = {
      {"/acc", LogInFields("Friend", "secret2")},
      {"/acc", LogInFields("Keeper", "secret1")},
      {"/acc", ReadTotalsFields("Friend", "secret2")},
      {"/acc", {{P + "kon", "0"}}},
      {"/acc", {{"label1", "0"}}},
      {"/records", {{"gid", "373"}}},
      {"/records", {{"gid", "73"}}},
      {"/records", {{"gid", "100"}}},
      {"/stats", {{"gid", "73"}}},
  };
  std::vector<std::string> before;
  {
    Client client(sqlite);
    for (const auto& [path, fields] : reads) before.push_back(client.post(path, fields));
  }
  sqlite.stop();

  const std::string database = NewDatabase();
  const auto copy = RunClub({"copy-to-postgresql", "--data", data, "--db", database});
  ASSERT_EQ(copy.first, 0) << copy.second;
  EXPECT_NE(copy.second.find("members: 2 rows"), std::string::npos) << copy.second;

  ClubServer postgres(data, {"--chat-interval", "0"});
  postgres.useDatabase(database);
  ASSERT_TRUE(postgres.start()) << postgres.log();
  Client client(postgres);
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(client.post(reads[i].first, reads[i].second), before[i]) << i;
  }
  EXPECT_EQ(before[1].find("\xCC\xEE\xF1\xEA\xE2\xE0"), 3u) << "code page 1251 city kept";
  // New rows continue after the copied ones: a member joins, a message gets the next number.
  Join(client, "Newcomer", "secret3");
  EXPECT_EQ(client.post("/acc", {{"label1", "0"}}), "ok$3");
  ASSERT_EQ(WriteRecord(client, WriteRecordFields(100, "Bob", "Oslo", "1-035", 0, "M",
                                                  "10:00:01_01.02.2024_Zagadrix", "again")),
            "ok$1");
  EXPECT_EQ(RowsOf(client.post("/records", {{"gid", "100"}})).at(0).at(2), "2");

  // A database that holds a club already is never copied into.
  const auto again = RunClub({"copy-to-postgresql", "--data", data, "--db", database});
  EXPECT_NE(again.first, 0);
  EXPECT_NE(again.second.find("already holds club data"), std::string::npos) << again.second;
  EXPECT_EQ(client.post("/acc", {{"label1", "0"}}), "ok$3");
}

TEST_F(PostgresClub, ConcurrentTransfersBetweenTheSameMembersAddUp) {
  startPair();
  constexpr long long kStart = 150;
  const std::vector<std::string> nicks = {"Alpha", "Bravo", "Charlie"};
  {
    Client client(*servers_[0]);
    for (const auto& nick : nicks) {
      Join(client, nick, "secret1");
      ASSERT_EQ(
          RunClub({"refill", "--data", data_, "--nick", nick, "--kibs", std::to_string(kStart)})
              .first,
          0);
    }
  }
  // Each sender has a client on each process; everyone sends to the next member round the
  // ring more than a balance holds in total, so many transfers are refused.
  std::map<std::string, std::atomic<long long>> sent, received;
  for (const auto& nick : nicks) {
    sent[nick] = 0;
    received[nick] = 0;
  }
  std::vector<std::thread> threads;
  for (std::size_t s = 0; s < nicks.size(); ++s) {
    for (int process = 0; process < 2; ++process) {
      threads.emplace_back([&, s, process] {
        const std::string& from = nicks[s];
        const std::string& to = nicks[(s + 1) % nicks.size()];
        Client client(*servers_[process]);
        ASSERT_EQ(client.post("/acc", LogInFields(from, "secret1")).substr(0, 3), "ok$");
        for (int i = 0; i < 30; ++i) {
          const long long amount = 3 + (i * 7 + process) % 11;
          const std::string reply = client.post("/acc", KibsChangeFields(to, amount));
          ASSERT_TRUE(reply == "ok" || reply == "no") << reply;
          if (reply == "ok") {
            sent[from] += amount;
            received[to] += amount;
          }
        }
      });
    }
  }
  for (auto& t : threads) t.join();
  Client reader(*servers_[1]);
  long long total = 0;
  for (const auto& nick : nicks) {
    const long long balance = Number(Balance(reader, nick));
    EXPECT_EQ(balance, kStart - sent[nick] + received[nick]) << nick;
    EXPECT_GE(balance, 0) << nick;
    total += balance;
  }
  EXPECT_EQ(total, kStart * static_cast<long long>(nicks.size())) << "no Kib made or lost";
}

TEST_F(PostgresClub, ConcurrentResultsGetTheirPlaceInTheOrderTheyEntered) {
  startPair();
  struct Entry {
    std::string nick;
    long long score = 0, place = 0;
  };
  constexpr int kThreads = 6, kEach = 12;
  std::vector<std::vector<Entry>> entries(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Client client(*servers_[t % 2]);
      for (int i = 0; i < kEach; ++i) {
        // Few distinct scores, so that many results tie.
        Entry e{"Player" + std::to_string(t) + "x" + std::to_string(i),
                600 + ((t * 5 + i * 3) % 4) * 100, 0};
        e.place =
            Number(WriteRecord(client, WriteRecordFields(73, e.nick, "Oslo", "1-035", e.score)));
        entries[t].push_back(e);
      }
    });
  }
  for (auto& t : threads) t.join();
  // Each result's place is its place in the table as it stood when it entered: one above it
  // for every older result with at least its score. Table order is entry order (rid).
  struct Stored {
    long long rid, score, place;
  };
  std::vector<Stored> stored;
  Client reader(*servers_[0]);
  for (const auto& list : entries) {
    for (const auto& e : list) {
      const auto rows =
          RowsOf(reader.post("/records", {{"gid", "73"}, {"nick", e.nick}, {"city", "Oslo"}}));
      ASSERT_EQ(rows.size(), 1u) << e.nick;
      ASSERT_EQ(std::stoll(rows[0][2]), e.score);
      stored.push_back({std::stoll(rows[0][1]), e.score, e.place});
    }
  }
  for (const auto& s : stored) {
    long long above = 0;
    for (const auto& o : stored) above += o.rid < s.rid && o.score >= s.score;
    EXPECT_EQ(s.place, above + 1) << "rid " << s.rid;
  }
  // The table read ranks by score, ties by entry.
  auto expected = stored;
  std::sort(expected.begin(), expected.end(), [](const Stored& a, const Stored& b) {
    return a.score != b.score ? a.score > b.score : a.rid < b.rid;
  });
  const auto top = RowsOf(reader.post("/records", {{"gid", "73"}}));
  ASSERT_EQ(top.size(), 10u);
  for (std::size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i][0], std::to_string(i + 1));
    EXPECT_EQ(std::stoll(top[i][1]), expected[i].rid) << i;
  }
}

TEST_F(PostgresClub, ConcurrentChatMessagesGetDistinctNumbersInSendingOrder) {
  startPair({"--chat-interval", "0"});
  constexpr int kThreads = 6, kEach = 10;  // a nick's own read shows ten messages
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // A sender of its own: the pause between one sender's messages is about that sender's
      // own messages only, however the clocks of the two processes stand.
      Client client(*servers_[t % 2]);
      client.useSourceAddress("127.0.0." + std::to_string(10 + t));
      for (int i = 0; i < kEach; ++i) {
        ASSERT_EQ(WriteRecord(client, WriteRecordFields(
                                          100, "Chat" + std::to_string(t), "Oslo", "1-035", 0, "M",
                                          "10:00:00_01.02.2024_Zagadrix", "m" + std::to_string(i))),
                  "ok$1");
      }
    });
  }
  for (auto& t : threads) t.join();
  Client reader(*servers_[1]);
  std::set<long long> numbers;
  std::map<long long, long long> ridOfNumber;
  for (int t = 0; t < kThreads; ++t) {
    const auto rows = RowsOf(reader.post(
        "/records", {{"gid", "100"}, {"nick", "Chat" + std::to_string(t)}, {"city", "Oslo"}}));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kEach));
    // Newest first: message m9 has the highest number of this sender, m0 the lowest.
    for (int i = 0; i < kEach; ++i) {
      EXPECT_EQ(rows[i][9], "m" + std::to_string(kEach - 1 - i)) << t;
      if (i > 0) {
        EXPECT_LT(std::stoll(rows[i][2]), std::stoll(rows[i - 1][2])) << t;
      }
    }
    for (const auto& row : rows) {
      numbers.insert(std::stoll(row[2]));
      ridOfNumber[std::stoll(row[2])] = std::stoll(row[1]);
    }
  }
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kThreads * kEach)) << "numbers distinct";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), kThreads * kEach) << "no gaps";
  // A later number is a later message.
  long long lastRid = 0;
  for (const auto& [number, rid] : ridOfNumber) {
    EXPECT_GT(rid, lastRid) << number;
    lastRid = rid;
  }
}

TEST_F(PostgresClub, AProcessKilledUnderLoadLosesNoConfirmedWrite) {
  startPair();
  constexpr int kThreads = 4;
  std::atomic<bool> stop{false};
  std::vector<std::vector<std::string>> confirmed(kThreads);
  std::atomic<int> writes{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      Client client(*servers_[0]);
      for (int i = 0; !stop; ++i) {
        const std::string nick = "Load" + std::to_string(t) + "x" + std::to_string(i);
        const std::string reply =
            WriteRecord(client, WriteRecordFields(73, nick, "Oslo", "1-035", 600 + i % 400));
        if (reply.rfind("ok$", 0) == 0) {
          confirmed[t].push_back(nick);
          ++writes;
        }
      }
    });
  }
  while (writes < 60) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(::kill(servers_[0]->pid(), SIGKILL), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  stop = true;
  for (auto& t : threads) t.join();
  servers_[0]->stop();

  // The other process serves on, sees every confirmed write, and takes new ones.
  Client reader(*servers_[1]);
  std::size_t seen = 0;
  for (const auto& list : confirmed) {
    for (const auto& nick : list) {
      const auto rows =
          RowsOf(reader.post("/records", {{"gid", "73"}, {"nick", nick}, {"city", "Oslo"}}));
      EXPECT_EQ(rows.size(), 1u) << nick;
      seen += rows.size();
    }
  }
  EXPECT_GE(seen, 60u);
  EXPECT_EQ(Number(WriteRecord(reader, WriteRecordFields(73, "After", "Oslo", "1-035", 1000))), 1);
  // The killed process starts again on the same database.
  ASSERT_TRUE(servers_[0]->start()) << servers_[0]->log();
  Client again(*servers_[0]);
  // A write under way at the kill may have been committed without its reply reaching us.
  EXPECT_GE(Number(again.post("/records", {{"rgid", "73"}})), static_cast<long long>(seen) + 1);
}

}  // namespace
}  // namespace zagadrix::club::test
