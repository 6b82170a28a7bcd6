// Kibs on a real zagadrix-club: transfers made once, the World Top Ten bonus paid once, and
// every other way to make or move Kibs refused with the balances unchanged.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ClubHarness.h"
#include "ClubSteps.h"

namespace zagadrix::club::test {
namespace {

// Each test gets a fresh data folder and a running service. Ann, Bob and Cid are signed up there,
// each through their own client that keeps their session, and every balance starts at 0.
class Kibs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.start()) << server_.log();
    Join(ann_, "Ann", "secret-a");
    Join(bob_, "Bob", "secret-b");
    Join(cid_, "Cid", "secret-c");
  }

  // The admin command works on the same data folder while the service keeps running.
  void refill(const std::string& nick, int kibs) {
    const auto [code, output] = RunClub(
        {"refill", "--data", server_.dataDir(), "--nick", nick, "--kibs", std::to_string(kibs)});
    ASSERT_EQ(code, 0) << output;
  }
  // The reads go through a client with no session, so reading a balance needs no sign-in. The
  // three replies are joined by blanks, for example "ok$100 ok$0 ok$0".
  std::string balances() {
    Client reader(server_);
    return Balance(reader, "Ann") + " " + Balance(reader, "Bob") + " " + Balance(reader, "Cid");
  }

  // Members are built in this order: dir_ gives server_ its path, and the clients keep a reference
  // to server_.
  TempDir dir_;
  ClubServer server_{dir_.path() + "/club"};
  Client ann_{server_}, bob_{server_}, cid_{server_};
};

// Trace: Ann has 100. Crediting Bob 30 leaves 70 and 30 at once. Ann's own debit of 30 with her
// password is then only acknowledged, and a second debit finds no transfer left to acknowledge.
TEST_F(Kibs, TransferMovesKibsAtOnceAndTheSendersDebitIsOnlyAcknowledged) {
  refill("Ann", 100);
  EXPECT_EQ(balances(), "ok$100 ok$0 ok$0");
  // The game's transfer: credit the recipient without a password, then debit oneself.
  EXPECT_EQ(ann_.post("/acc", KibsChangeFields("Bob", 30)), "ok");
  EXPECT_EQ(balances(), "ok$70 ok$30 ok$0") << "made at once, in one transaction";
  EXPECT_EQ(ann_.post("/acc", KibsChangeFields("Ann", -30, "secret-a")), "ok");
  EXPECT_EQ(balances(), "ok$70 ok$30 ok$0") << "the debit is not taken twice";
  EXPECT_EQ(ann_.post("/acc", KibsChangeFields("Ann", -30, "secret-a")), "no")
      << "one acknowledgement per transfer";
  EXPECT_EQ(balances(), "ok$70 ok$30 ok$0");
}

// After every refused case the balances must still be 50, 0 and 0, so no case may leave part of a
// change behind.
TEST_F(Kibs, EveryAttemptToForgeOrMisdirectKibsIsRefused) {
  refill("Ann", 50);
  Client stranger(server_);
  Client forged(server_);
  forged.useSessionCookie(std::string(64, 'a'));
  Client stolen(server_);  // Bob's session cookie, sent by another client
  stolen.useSessionCookie(bob_.sessionCookie());
  // Checked so that the copied-cookie case really sends Bob's session and not an empty cookie.
  ASSERT_FALSE(bob_.sessionCookie().empty());

  struct Case {
    const char* what;
    Client* client;
    Fields fields;
  };
  const Case cases[] = {
      {"credit without a session", &stranger, KibsChangeFields("Bob", 10)},
      {"credit with a made-up session", &forged, KibsChangeFields("Bob", 10)},
      {"credit from a member without the balance", &bob_, KibsChangeFields("Cid", 10)},
      {"the same through a copied cookie", &stolen, KibsChangeFields("Cid", 10)},
      {"credit to oneself by session", &ann_, KibsChangeFields("Ann", 10)},
      {"transfer above the balance", &ann_, KibsChangeFields("Bob", 51)},
      {"negative credit without a password", &ann_, KibsChangeFields("Bob", -10)},
      {"transfer to an unknown nick", &ann_, KibsChangeFields("Ghost", 10)},
      {"own credit without a bonus", &ann_, KibsChangeFields("Ann", 25, "secret-a")},
      {"own credit with a wrong password", &ann_, KibsChangeFields("Ann", 25, "secret-x")},
      {"debit without a transfer", &ann_, KibsChangeFields("Ann", -10, "secret-a")},
      {"someone else's debit", &ann_, KibsChangeFields("Bob", -10, "secret-a")},
      {"zero", &ann_, {{"nick", "Bob"}, {"labelkibsave", "0"}, {"R04", "0"}}},
      {"not a number", &ann_, {{"nick", "Bob"}, {"labelkibsave", "0"}, {"R04", "10x"}}},
      {"a fraction", &ann_, {{"nick", "Bob"}, {"labelkibsave", "0"}, {"R04", "10.5"}}},
      {"a plus sign", &ann_, {{"nick", "Bob"}, {"labelkibsave", "0"}, {"R04", "+10"}}},
      {"beyond 64 bits",
       &ann_,
       {{"nick", "Bob"}, {"labelkibsave", "0"}, {"R04", "99999999999999999999"}}},
      {"an injected nick", &ann_, KibsChangeFields("Bob' OR '1'='1", 10)},
      {"a second amount",
       &ann_,
       {{"nick", "Bob"}, {"labelkibsave", "0"}, {"R04", "1"}, {"R05", "100"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.client->post("/acc", c.fields), "no") << c.what;
    EXPECT_EQ(balances(), "ok$50 ok$0 ok$0") << c.what;
  }
}

// Twelve threads share Ann's one session, and each tries to send Bob 20 out of her 100. Only 5 ×
// 20 = 100 fits, so exactly five may succeed, Ann ends at 0 and Bob at 100.
TEST_F(Kibs, ConcurrentTransfersNeverSpendMoreThanTheBalance) {
  refill("Ann", 100);
  const std::string cookie = ann_.sessionCookie();
  std::atomic<int> done{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < 12; ++i) {
    senders.emplace_back([&] {
      Client sender(server_);
      sender.useSessionCookie(cookie);
      if (sender.post("/acc", KibsChangeFields("Bob", 20)) == "ok") ++done;
    });
  }
  for (auto& s : senders) s.join();
  EXPECT_EQ(done, 5);
  EXPECT_EQ(balances(), "ok$0 ok$100 ok$0");
}

TEST_F(Kibs, TopTenBonusIsPaidOnceForTheMembersOwnFinishedClubGame) {
  // Cid's finished game with 900 is what makes a matching record for game 373 acceptable.
  PlayFirstRatedGame(cid_, "Cid", "secret-c", 900);
  // The result as the game writes it: the account's nick, city, country short name and sex.
  const Fields result = WriteRecordFields(373, "Cid", "Moscow", "Russia", 900);
  EXPECT_EQ(WriteRecord(ann_, result), "no") << "from another member's session";
  EXPECT_EQ(WriteRecord(cid_, WriteRecordFields(373, "Cid", "Paris", "Russia", 900)), "no")
      << "not the member's city";
  EXPECT_EQ(WriteRecord(cid_, WriteRecordFields(373, "Cid", "Moscow", "Russia", 950)), "no")
      << "not the score of the finished game";
  // "ok$1" is place 1. A second write of the same result is refused, so one game gives one place.
  EXPECT_EQ(WriteRecord(cid_, result), "ok$1");
  EXPECT_EQ(WriteRecord(cid_, result), "no") << "one result per finished game";

  // The own credit with a password must equal the bonus of the place: 25 for place 1, so 10 is
  // refused and a second 25 finds it already paid.
  EXPECT_EQ(cid_.post("/acc", KibsChangeFields("Cid", 10, "secret-c")), "no") << "place 1 earns 25";
  EXPECT_EQ(cid_.post("/acc", KibsChangeFields("Cid", 25, "secret-c")), "ok");
  EXPECT_EQ(cid_.post("/acc", KibsChangeFields("Cid", 25, "secret-c")), "no") << "paid once";
  EXPECT_EQ(balances(), "ok$0 ok$0 ok$25");

  // A lower result later: place 2 earns 10; a game below the tournament minimum earns nothing.
  PlayFirstRatedGame(bob_, "Bob", "secret-b", 800);
  EXPECT_EQ(WriteRecord(bob_, WriteRecordFields(373, "Bob", "Moscow", "Russia", 800)), "ok$2");
  EXPECT_EQ(bob_.post("/acc", KibsChangeFields("Bob", 10, "secret-b")), "ok");
  PlayFirstRatedGame(ann_, "Ann", "secret-a", 500);
  EXPECT_EQ(WriteRecord(ann_, WriteRecordFields(373, "Ann", "Moscow", "Russia", 500)), "no");
  EXPECT_EQ(balances(), "ok$0 ok$10 ok$25");
}

}  // namespace
}  // namespace zagadrix::club::test
