// The records service on a real zagadrix-club: World Top Ten tables ranked by score (an older
// equal score above a newer one), counts, own results, and the chat (table 100).
#include <gtest/gtest.h>

#include "ClubHarness.h"
#include "ClubSteps.h"
#include "club/ReplyFormat.h"

namespace zagadrix::club::test {
namespace {

using Row = std::vector<std::string>;

// A row as the game reads it, without token 2 (the record number, which the game skips).
Row Visible(Row row) {
  // Rows of two tokens or fewer have no token 2 and come back unchanged. For a longer row, every
  // token after position 2 moves down by one.
  if (row.size() > 2) row.erase(row.begin() + 2);
  return row;
}

// Each row that ReplyRows gives for the reply keeps the server's order and loses only its record
// number. The tests therefore compare places, scores and texts without depending on the number the
// club assigns.
std::vector<Row> VisibleRows(const std::string& reply) {
  std::vector<Row> rows;
  for (auto& row : ReplyRows(reply, 10)) rows.push_back(Visible(row));
  return rows;
}

// Each test gets a fresh temporary folder and its own server. No table or chat message carries
// over from one test to another.
class Records : public ::testing::Test {
 protected:
  // The server stops when the fixture goes, after its clients have closed their connections.
  void SetUp() override { ASSERT_TRUE(server_.start()) << server_.log(); }

  // Sends only the table's gid, so the reply is that whole table.
  std::string read(long long gid) {
    return client_.post("/records", {{"gid", std::to_string(gid)}}, BodyStyle::kFieldList);
  }

  // Members are built in declaration order and destroyed in reverse. The folder exists before the
  // server uses its path, and the client closes before the server stops.
  TempDir dir_;
  // Chat messages without the pause between them, so that a test can send many.
  ClubServer server_{dir_.path() + "/club", {"--chat-interval", "0"}};
  Client client_{server_};
};

// Each "ok$N" reply is the place the new result takes in the table when it is written.
TEST_F(Records, ResultsAreRankedByScoreWithTheOlderOfEqualScoresAbove) {
  // The game's own body for a result, byte for byte.
  EXPECT_EQ(client_
                .postBody("/records",
                          "gid=73&nick=Ann&city=Paris&country=1-015&score=754&R7=W&R8=4.2&R9=#"
                          "&R10=#*")
                .body,
            "ok$1");
  // 900 beats Ann's 754, so Bob takes place 1.
  EXPECT_EQ(WriteRecord(client_, WriteRecordFields(73, "Bob", "Oslo", "1-035", 900)), "ok$1");
  // Cid ties Ann at 754. The newer of equal scores goes below, so the order is Bob, Ann, Cid and
  // Cid is third.
  EXPECT_EQ(WriteRecord(client_, WriteRecordFields(73, "Cid", "Rome", "1-024", 754)), "ok$3");
  EXPECT_EQ(WriteRecord(client_, WriteRecordFields(73, "Dan", "Kyiv", "1-046", 1000)), "ok$1");
  // After Dan's 1000 the order is Dan, Bob, Ann, Cid, so 600 lands fifth.
  EXPECT_EQ(WriteRecord(client_, WriteRecordFields(73, "Ann", "Paris", "1-015", 600, "W")), "ok$5");

  const std::string table = read(73);
  EXPECT_EQ(table.substr(0, 3), "ok$");
  EXPECT_EQ(VisibleRows(table),
            (std::vector<Row>{
                {"", "1", "1000", "Dan", "1-046", "Kyiv", "M", "4.2", "#", "#", ""},
                {"", "2", "900", "Bob", "1-035", "Oslo", "M", "4.2", "#", "#", ""},
                {"", "3", "754", "Ann", "1-015", "Paris", "W", "4.2", "#", "#", ""},
                {"", "4", "754", "Cid", "1-024", "Rome", "M", "4.2", "#", "#", ""},
                {"", "5", "600", "Ann", "1-015", "Paris", "W", "4.2", "#", "#", ""},
            }));
  // With rgid the reply is the table's count instead of its rows.
  EXPECT_EQ(client_.post("/records", {{"rgid", "73"}}, BodyStyle::kFieldList), "ok$5");
  // A table with no results answers a bare "ok" with no "$".
  EXPECT_EQ(read(173), "ok") << "the Android table is apart";
  // The count of an empty table is "ok$0", not a bare "ok".
  EXPECT_EQ(client_.post("/records", {{"rgid", "173"}}), "ok$0");

  // Own results: by nick and city, best first, each with its place in the whole table.
  const std::string own =
      client_.post("/records", {{"gid", "73"}, {"nick", "Ann"}, {"city", "Paris"}});
  // Only Ann of Paris matches. Her two results keep places 3 and 5 from the whole table, not 1 and
  // 2.
  EXPECT_EQ(
      VisibleRows(own),
      (std::vector<Row>{{"", "3", "754", "Ann", "1-015", "Paris", "W", "4.2", "#", "#", ""},
                        {"", "5", "600", "Ann", "1-015", "Paris", "W", "4.2", "#", "#", ""}}));
  // The same nick with another city matches nothing, and the reply carries no rows.
  EXPECT_EQ(client_.post("/records", {{"gid", "73"}, {"nick", "Ann"}, {"city", "Rome"}}), "ok");
}

// Scores run from 700 (P0) to 711 (P11). The ten best are P11 down to P2, so P0 and P1 are left
// out.
TEST_F(Records, TableReadGivesTheTenBest) {
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(WriteRecord(client_,
                          WriteRecordFields(73, "P" + std::to_string(i), "Oslo", "1-035", 700 + i))
                  .substr(0, 3),
              "ok$");
  }
  const auto rows = VisibleRows(read(73));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front()[3], "P11");
  EXPECT_EQ(rows.back()[3], "P2");
}

// The single good record gives a baseline. The table is read again at the end and must match it
// byte for byte.
TEST_F(Records, MalformedOrImpossibleResultsAreRefusedAndChangeNothing) {
  ASSERT_EQ(WriteRecord(client_, WriteRecordFields(73, "Ann", "Paris", "1-015", 800)), "ok$1");
  const std::string before = read(73);
  const std::string cyrillicNick = "\xC0\xED\xFF";  // Latin letters only in the tournament
  // 599 and 1001 lie just outside 600 and 1000, both of which the first test accepts.
  const Fields cases[] = {
      WriteRecordFields(73, "Ann", "Paris", "1-015", 599),
      WriteRecordFields(73, "Ann", "Paris", "1-015", 1001),
      WriteRecordFields(73, cyrillicNick, "Paris", "1-015", 800),
      WriteRecordFields(73, "ThirteenChars", "Paris", "1-015", 800),
      WriteRecordFields(73, "Ann", "P", "1-015", 800),
      WriteRecordFields(73, "Ann", "Paris", "7-000", 800),
      WriteRecordFields(73, "Ann", "Paris", "1-015", 800, "X"),
      WriteRecordFields(73, "Ann", "Paris", "1-015", 800, "M", "a b"),
      WriteRecordFields(73, "Ann", "Paris", "1-015", 800, "M", "#", "a$b"),
      WriteRecordFields(73, "Ann'--", "Paris", "1-015", 800),
      WriteRecordFields(73, "Ann", "Paris');DROP TABLE records;--", "1-015", 800),
      WriteRecordFields(74, "Ann", "Paris", "1-015", 800),
      WriteRecordFields(373, "Ann", "Paris", "Russia", 800),  // club table: no session
  };
  // On failure the raw body is printed, so the refused case can be identified.
  for (const auto& fields : cases) {
    EXPECT_EQ(WriteRecord(client_, fields), "no") << Body(fields, BodyStyle::kRaw);
  }
  Fields score = WriteRecordFields(73, "Ann", "Paris", "1-015", 800);
  // The fifth field, which this test treats as the score, is given a value that is not a number.
  score[4].second = "800 OR 1=1";
  EXPECT_EQ(WriteRecord(client_, score), "no");
  Fields extra = WriteRecordFields(73, "Ann", "Paris", "1-015", 800);
  // A field the game never sends makes the whole write refused.
  extra.push_back({"rid", "1"});
  EXPECT_EQ(WriteRecord(client_, extra), "no");
  EXPECT_EQ(read(73), before);
  // Table 74 cannot even be read, while the empty table 173 answers "ok".
  EXPECT_EQ(client_.post("/records", {{"gid", "74"}}), "no");
}

// Score 0 goes into the slot where the club puts its own message number. The stamp and text take
// the last two positions.
Fields Message(const std::string& nick, const std::string& text,
               const std::string& stamp = "12:30:00_01.02.2024_Zagadrix") {
  return WriteRecordFields(100, nick, "Moscow", "1-001", 0, "W", stamp, text);
}

TEST_F(Records, ChatShowsTheTenNewestMessagesNumberedByTheClub) {
  for (int i = 1; i <= 12; ++i) {
    ASSERT_EQ(
        WriteRecord(client_, Message("Nick" + std::to_string(i), "message_" + std::to_string(i))),
        "ok$1");
  }
  const auto rows = VisibleRows(read(100));
  ASSERT_EQ(rows.size(), 10u);
  // The newest message is at place 1 and carries number 12, the count of messages so far.
  EXPECT_EQ(rows.front(), (Row{"", "1", "12", "Nick12", "1-001", "Moscow", "W", "4.2",
                               "12:30:00_01.02.2024_Zagadrix", "message_12", ""}));
  EXPECT_EQ(rows.back()[2], "3") << "the oldest two have left the board";

  // A time stamp with blanks (some time formats have them) keeps the row's tokens in place.
  EXPECT_EQ(WriteRecord(client_, Message("Zed", "hi", "1:05:00 PM_2/1/2024_Zagadrix")), "ok$1");
  // The blank in "1:05:00 PM" comes back as "_". The stamp thus stays one token, and the text
  // stays at index 9.
  EXPECT_EQ(VisibleRows(read(100)).front()[8], "1:05:00_PM_2/1/2024_Zagadrix");
}

TEST_F(Records, ChatRefusesTextsTheGameWouldNotSend) {
  // "" and 81 characters fail on length, since 80 characters are accepted later. Each of the
  // others holds one character the game does not send.
  const std::string cases[] = {
      "",          std::string(81, 'a'),
      "two words",  // the game sends "_" for a blank
      "a&b",       "a=b",
      "a$b",       "a*b",
      "a#b",       "a~b",
      "it's",
  };
  for (const auto& text : cases) {
    EXPECT_EQ(WriteRecord(client_, Message("Ann", text)), "no") << text;
  }
  Fields number = Message("Ann", "hello");
  number[4].second = "1;2";
  EXPECT_EQ(WriteRecord(client_, number), "no") << "a message number that is no number";
  EXPECT_EQ(WriteRecord(client_, Message("Ann", std::string(80, 'a'))), "ok$1");
  EXPECT_EQ(WriteRecord(client_, Message("\xC0\xED\xFF", "\xEF\xF0\xE8\xE2\xE5\xF2!")), "ok$1")
      << "Cyrillic nick and text";
  // Only the 80-character message and the second one that was accepted are stored.
  EXPECT_EQ(client_.post("/records", {{"rgid", "100"}}), "ok$2");
}

// Without "--chat-interval 0" the server keeps its own pause. After Ann's message, both a second
// from Ann and one from Bob on the same client are refused.
TEST(ChatPause, OneMessagePerNickAndPerAddressEveryFifteenSeconds) {
  TempDir dir;
  ClubServer server(dir.path() + "/club");
  ASSERT_TRUE(server.start()) << server.log();
  Client client(server);
  EXPECT_EQ(WriteRecord(client, Message("Ann", "first")), "ok$1");
  EXPECT_EQ(WriteRecord(client, Message("Ann", "second")), "no");
  EXPECT_EQ(WriteRecord(client, Message("Bob", "other_nick_same_address")), "no");
  EXPECT_EQ(client.post("/records", {{"rgid", "100"}}), "ok$1");
}

}  // namespace
}  // namespace zagadrix::club::test
