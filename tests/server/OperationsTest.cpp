// Running the club: restarts lose nothing, bad requests get a refusal and never stop the
// service, the admin commands work beside a serving process, failed sign-ins are slowed, and
// the log never holds a password.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "ClubHarness.h"
#include "ClubSteps.h"

namespace zagadrix::club::test {
namespace {

// Takes a status as waitpid gives it. It holds only for a normal exit with code 0, so a death by
// signal fails.
bool StoppedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Fills every kind of stored data, keeps the reply to each read, restarts on the same data folder
// and expects the same replies.
TEST(Operations, RestartLosesNothing) {
  TempDir dir;
  // A chat interval of 0 lets chat messages from one sender follow each other without waiting.
  ClubServer server(dir.path() + "/club", {"--chat-interval", "0"});
  ASSERT_TRUE(server.start()) << server.log();
  std::vector<std::pair<std::string, Fields>> reads;
  {
    Client client(server);
    Join(client, "Keeper", "secret1");
    PlayFirstRatedGame(client, "Keeper", "secret1", 850);
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(373, "Keeper", "Moscow", "Russia", 850)),
              "ok$1");
    ASSERT_EQ(client.post("/acc", KibsChangeFields("Keeper", 25, "secret1")), "ok");
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(73, "Ann", "Paris", "1-015", 700)), "ok$1");
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(100, "Ann", "Paris", "1-015", 0, "W",
                                                    "10:00:00_01.02.2024_Zagadrix", "hello")),
              "ok$1");
    // "$ ok#" is the reply that StatsReplyDone takes as done.
    ASSERT_EQ(client.post("/stats", {{"gid", "73"}, {"stat1", "1"}, {"stat2", "1"}}), "$ ok#");
    // Every card field gets a distinct value, so a field lost or swapped over the restart would
    // change the read reply.
    Fields card = {{"nick", "Keeper"}, {"pw", "secret1"}, {"labelinfosave", "0"}};
    for (const char* name :
         {"namei", "name2", "about", "telephone", "emailo", "website", "skype", "ok", "vk",
          "telegram", "facebook", "twitter", "instagramm", "youtube"}) {
      card.push_back({name, std::string("my ") + name});
    }
    ASSERT_EQ(client.post("/acc", card), "ok");
  }
  const std::vector<std::pair<std::string, Fields>> queries = {
      {"/acc", LogInFields("Keeper", "secret1")},
      {"/acc", ReadTotalsFields("Keeper", "secret1")},
      {"/acc", ReadKibsFields("Keeper")},
      {"/acc", {{"nick", "Keeper"}, {"labelinforead", "0"}}},
      {"/acc", {{P + "kon", "0"}}},
      {"/records", {{"gid", "373"}}},
      {"/records", {{"gid", "73"}}},
      {"/records", {{"gid", "100"}}},
      {"/stats", {{"gid", "73"}}},
  };
  // The replies before the restart come from a fresh client, like those after it, so both depend
  // only on what the service stored.
  std::vector<std::string> before;
  {
    Client client(server);
    for (const auto& [path, fields] : queries) before.push_back(client.post(path, fields));
  }
  EXPECT_TRUE(StoppedCleanly(server.stop()));
  ASSERT_TRUE(server.start()) << server.log();
  {
    Client client(server);
    for (std::size_t i = 0; i < queries.size(); ++i) {
      EXPECT_EQ(client.post(queries[i].first, queries[i].second), before[i]) << i;
    }
  }
  // 25 is the Top Ten bonus paid above, so the comparison is not between two empty replies.
  EXPECT_EQ(before[2], "ok$25");
  EXPECT_TRUE(StoppedCleanly(server.stop()));
}

TEST(Operations, EveryReadFormAnswersTheSameInBothBodyStyles) {
  TempDir dir;
  ClubServer server(dir.path() + "/club");
  ASSERT_TRUE(server.start()) << server.log();
  Client client(server);
  // A city made of bytes above 127, which the raw body style sends percent-escaped.
  Join(client, "Both", "secret1", "\xCC\xEE\xF1\xEA\xE2\xE0");
  PlayFirstRatedGame(client, "Both", "secret1", 700);
  ASSERT_EQ(WriteRecord(client, WriteRecordFields(73, "Both", "Moscow", "1-001", 700)), "ok$1");
  ASSERT_EQ(client.post("/stats", {{"gid", "73"}, {"stat3", "1"}, {"stat4", "Both"}}), "$ ok#");
  const std::vector<std::pair<std::string, Fields>> reads = {
      {"/acc", LogInFields("Both", "secret1")},
      {"/acc", ReadTotalsFields("Both", "secret1")},
      {"/acc", {{P + "rating", "701"}}},
      {"/acc", {{"label1", "0"}}},
      {"/acc", {{P + "kon", "0"}}},
      {"/acc", ReadKibsFields("Both")},
      {"/acc", {{"nick", "Both"}, {"labelinforead", "0"}}},
      {"/records", {{"gid", "73"}}},
      {"/records", {{"gid", "73"}, {"nick", "Both"}, {"city", "Moscow"}}},
      {"/records", {{"rgid", "73"}}},
      {"/stats", {{"gid", "73"}}},
  };
  for (const auto& [path, fields] : reads) {
    const std::string raw = client.post(path, fields, BodyStyle::kRaw);
    // Each read must answer "ok…" in the raw style, and the field-list style must give the same
    // bytes.
    EXPECT_EQ(raw.substr(0, 2), "ok") << Body(fields, BodyStyle::kRaw);
    EXPECT_EQ(client.post(path, fields, BodyStyle::kFieldList), raw)
        << Body(fields, BodyStyle::kFieldList);
  }
}

TEST(Operations, BadRequestsGetARefusalAndTheServiceGoesOn) {
  TempDir dir;
  ClubServer server(dir.path() + "/club");
  ASSERT_TRUE(server.start()) << server.log();
  auto client = std::make_unique<Client>(server);
  // Empty, nameless and valueless bodies, bad escapes, repeated names, NUL and high bytes, and
  // 5000 bare separators.
  const std::string bodies[] = {
      "",
      "garbage",
      "=x",
      "nick",
      "nick=%ZZ&label1=0",
      "nick=%4",
      "label1=0&label1=0",
      "nick=Ann&nick=Bob&labelkibread=0",
      std::string("\x00\x01\xFF\xFE", 4),
      "gid=73&gid=100",
      std::string(5000, '&'),
  };
  for (const char* path : {"/acc", "/records", "/stats"}) {
    for (const auto& body : bodies) {
      const HttpResult result = client->postBody(path, body);
      // A refusal is an HTTP 200 with the body "no", the form the game reads, rather than an HTTP
      // error.
      EXPECT_EQ(result.status, 200) << path << " " << body;
      EXPECT_EQ(result.body, "no") << path << " " << body;
    }
    // A body of more than 9000 bytes is turned away at the HTTP level instead.
    const HttpResult huge = client->postBody(path, "label1=" + std::string(9000, '0'));
    EXPECT_NE(huge.status, 200) << "bodies are capped";
  }
  EXPECT_EQ(client->get("/nowhere").status, 404);
  // After all of these the service still answers a real read.
  EXPECT_EQ(client->post("/acc", {{"label1", "0"}}), "ok$0") << "still serving";
  client.reset();
  const std::string log = server.log();
  EXPECT_NE(log.find("refused: malformed form body"), std::string::npos);
  EXPECT_TRUE(StoppedCleanly(server.stop()));
}

TEST(Operations, FailedSignInsAreSlowedPerNickAndPasswordsNeverReachTheLog) {
  TempDir dir;
  ClubServer server(dir.path() + "/club");
  ASSERT_TRUE(server.start()) << server.log();
  auto client = std::make_unique<Client>(server);
  Join(*client, "Target", "Right-Pw-77");
  Join(*client, "Other", "Other-Pw-88");
  // Five wrong passwords for Target; after them even the right one is refused, while Other, from
  // the same client, still signs in.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(client->post("/acc", LogInFields("Target", "Wrong-Pw-" + std::to_string(i))), "no");
  }
  EXPECT_EQ(client->post("/acc", LogInFields("Target", "Wrong-Pw-5")), "no");
  EXPECT_EQ(client->post("/acc", LogInFields("Target", "Right-Pw-77")), "no")
      << "even the right password waits after the failures";
  EXPECT_EQ(client->post("/acc", LogInFields("Other", "Other-Pw-88")).substr(0, 3), "ok$")
      << "other members are not held up";
  client.reset();
  // The service is stopped before its log is read, so the log holds all the service wrote.
  server.stop();
  const std::string log = server.log();
  // A wrong password is checked too, so refused attempts must not be logged with their password
  // either.
  for (const char* secret : {"Right-Pw-77", "Other-Pw-88", "Wrong-Pw-1"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(log.find("slowed down"), std::string::npos);
}

TEST(Operations, AdminCommandsWorkBesideTheRunningService) {
  TempDir dir;
  const std::string data = dir.path() + "/club";
  ClubServer server(data, {"--chat-interval", "0"});
  ASSERT_TRUE(server.start()) << server.log();
  Client client(server);
  Join(client, "Member", "old-pass");
  // Kept to show later that a password reset closes this session.
  const std::string cookie = client.sessionCookie();

  // Refill: only an existing member, only a positive amount.
  EXPECT_EQ(RunClub({"refill", "--data", data, "--nick", "Member", "--kibs", "40"}).first, 0);
  EXPECT_NE(RunClub({"refill", "--data", data, "--nick", "Ghost", "--kibs", "40"}).first, 0);
  EXPECT_NE(RunClub({"refill", "--data", data, "--nick", "Member", "--kibs", "-5"}).first, 0);
  EXPECT_EQ(Balance(client, "Member"), "ok$40");

  // Chat moderation.
  for (const char* text : {"first", "rude", "third"}) {
    ASSERT_EQ(WriteRecord(client, WriteRecordFields(100, "Ann", "Paris", "1-015", 0, "W",
                                                    "10:00:00_01.02.2024_Zagadrix", text)),
              "ok$1");
  }
  // Deleting number 2 a second time fails while "third" is still shown, so the numbers stay with
  // their messages instead of moving up.
  EXPECT_EQ(RunClub({"chat-delete", "--data", data, "--number", "2"}).first, 0);
  EXPECT_NE(RunClub({"chat-delete", "--data", data, "--number", "2"}).first, 0);
  const std::string chat = client.post("/records", {{"gid", "100"}});
  EXPECT_EQ(chat.find("rude"), std::string::npos);
  EXPECT_NE(chat.find("third"), std::string::npos);

  // Password reset: the new password works, the old one and the old session do not.
  const auto reset = RunClub({"reset-password", "--data", data, "--nick", "Member"}, "new-pass\n");
  EXPECT_EQ(reset.first, 0) << reset.second;
  EXPECT_EQ(reset.second.find("new-pass"), std::string::npos);
  EXPECT_EQ(client.post("/acc", LogInFields("Member", "old-pass")), "no");
  Client friendClient(server);
  // Friend is only a target for the credit through the old session; the refusal and Member's
  // unchanged 40 show the session was closed.
  Join(friendClient, "Friend", "friend-1");
  Client old(server);
  old.useSessionCookie(cookie);
  EXPECT_EQ(old.post("/acc", KibsChangeFields("Friend", 5)), "no") << "session closed";
  EXPECT_EQ(Balance(client, "Member"), "ok$40");
  EXPECT_EQ(client.post("/acc", LogInFields("Member", "new-pass")).substr(0, 3), "ok$");
  // A reset to "x" must fail with a non-zero exit.
  EXPECT_NE(RunClub({"reset-password", "--data", data, "--nick", "Member"}, "x\n").first, 0);

  // Start-up document.
  const std::string file = dir.path() + "/startup-new.txt";
  std::ofstream(file) << "CTGamesPause#\n";
  EXPECT_EQ(RunClub({"startup-replace", "--data", data, "--file", file}).first, 0);
  EXPECT_EQ(client.get("/startup.txt").body, "CTGamesPause#\n");
  EXPECT_EQ(RunClub({"startup-show", "--data", data}).second, "CTGamesPause#\n");

  // Backup while serving, then a second service on the copy sees the same club.
  const std::string copyDir = dir.path() + "/copy";
  // migrate sets up the copy's data folder. Its database file is then removed, so that backup
  // writes the snapshot in its place.
  ASSERT_EQ(RunClub({"migrate", "--data", copyDir}).first, 0);
  std::remove((copyDir + "/club.sqlite").c_str());
  const auto backup = RunClub({"backup", "--data", data, "--to", copyDir + "/club.sqlite"});
  EXPECT_EQ(backup.first, 0) << backup.second;
  if (UsingPostgres()) {
    // The snapshot is a SQLite file; on PostgreSQL it is restored into the copy's database.
    const auto restore = RunClub({"copy-to-postgresql", "--data", copyDir});
    ASSERT_EQ(restore.first, 0) << restore.second;
  }
  ClubServer copy(copyDir);
  ASSERT_TRUE(copy.start()) << copy.log();
  Client reader(copy);
  EXPECT_EQ(Balance(reader, "Member"), "ok$40");
  // The copy must answer this read exactly as the original service does.
  EXPECT_EQ(reader.post("/acc", {{"label1", "0"}}), client.post("/acc", {{"label1", "0"}}));
}

// A blocking TCP connect to 127.0.0.1. It gives -1 once nothing accepts, which the stop test uses
// to see when the service stops accepting.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST(Operations, StopFinishesTheRequestUnderWay) {
  TempDir dir;
  Process process;
  const int port = FreePort();
  ASSERT_TRUE(process.start({ZAGADRIX_CLUB_PROGRAM, "serve", "--port", std::to_string(port),
                             "--data", dir.path() + "/club"},
                            dir.path() + "/club.log"));
  ASSERT_TRUE(WaitForPort(port, process.pid()));

  // A request whose body is still on its way when the service is told to stop. The service's
  // "100 Continue" shows that it has taken the request and waits for the body.
  const int fd = Connect(port);
  ASSERT_GE(fd, 0);
  // Content-Length 8 is the length of "label1=0", which is sent only after the stop has begun.
  const std::string head =
      "POST /acc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 8\r\nExpect: 100-continue\r\n"
      "Connection: close\r\n\r\n";
  ASSERT_EQ(::send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  std::string reply;
  char buffer[512];
  // Reads until the end of the interim reply's head.
  while (reply.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0) << reply;
    reply.append(buffer, n);
  }
  ASSERT_EQ(reply.rfind("HTTP/1.1 100", 0), 0u) << reply;
  ::kill(process.pid(), SIGTERM);
  // Once the service stops accepting, the stop is under way.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Each connection that still succeeds is closed at once. The loop ends at the first refusal, or
  // fails after 10 s.
  for (int fresh = 0; (fresh = Connect(port)) >= 0;) {
    ::close(fresh);
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the service keeps accepting";
  }
  ASSERT_EQ(::send(fd, "label1=0", 8, 0), 8);
  reply.clear();
  // "Connection: close" makes the service close the socket after its reply, which ends this loop.
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, n);
  ::close(fd);
  EXPECT_NE(reply.find("200 OK"), std::string::npos) << reply;
  // The body "ok$0" must follow the head directly: the request was served in full despite the
  // SIGTERM.
  EXPECT_TRUE(reply.ends_with("\r\n\r\nok$0")) << reply;
  EXPECT_TRUE(StoppedCleanly(process.stop()));
}

TEST(Operations, OnlyATrustedProxyNamesThePlayersAddress) {
  // The chat pause counts per address: a second nick from the same address must wait.
  struct Case {
    bool trusted;
    std::string secondAddress;
    std::string secondReply;
  };
  const Case cases[] = {
      {true, "10.0.0.2", "ok$1"},  // another player behind the proxy
      {true, "10.0.0.1", "no"},    // the same player under another nick
      {false, "10.0.0.2", "no"},   // the header is ignored from anyone else
  };
  for (const auto& c : cases) {
    TempDir dir;
    ClubServer server(dir.path() + "/club",
                      c.trusted ? std::vector<std::string>{"--trusted-proxy", "10.9.9.9,127.0.0.1"}
                                : std::vector<std::string>{});
    ASSERT_TRUE(server.start()) << server.log();
    Client first(server), second(server);
    first.addHeader("X-Real-IP: 10.0.0.1");
    second.addHeader("X-Real-IP: " + c.secondAddress);
    const auto message = [](const std::string& nick) {
      return WriteRecordFields(100, nick, "Paris", "1-015", 0, "W", "10:00:00_01.02.2024_Zagadrix",
                               "hello");
    };
    ASSERT_EQ(WriteRecord(first, message("Ann")), "ok$1");
    EXPECT_EQ(WriteRecord(second, message("Bob")), c.secondReply) << c.secondAddress;
  }
}

TEST(Operations, CommandLineExplainsItself) {
  const auto help = RunClub({"--help"});
  EXPECT_EQ(help.first, 0);
  for (const char* command : {"serve", "migrate", "refill", "startup-show", "startup-replace",
                              "chat-delete", "reset-password", "backup"}) {
    EXPECT_NE(help.second.find(command), std::string::npos) << command;
  }
  // Both an unknown command and a port out of range end with exit code 2.
  EXPECT_EQ(RunClub({"frobnicate", "--data", "x"}).first, 2);
  EXPECT_EQ(RunClub({"serve", "--data", "x", "--port", "99999"}).first, 2);
}

}  // namespace
}  // namespace zagadrix::club::test
