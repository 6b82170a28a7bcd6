// The game's club requests against the real club service: accounts, totals, the club's top
// ten, Kibs, profile cards, photos, the remembered sign-in, the World Top Ten, the chat and
// world statistics, and what every request does when the service is gone.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "CipherConstants.h"
#include "ClubE2E.h"
#include "club/Kib_UServer.h"
#include "club/UServer.h"
#include "club/UUsers.h"
#include "game/GameState.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club::e2e {
namespace {

// Builds a complete member record for account creation. The e-mail is made from the nick, and the
// country, registration date and R01..R03 fields are fixed.
TKibUser NewMember(const std::string& nick, const std::string& pw, const std::string& city,
                   char sex = 'M') {
  TKibUser u;
  u.Nick = nick;
  u.Pw = pw;
  u.City = city;
  u.Country1 = "Russia";
  u.Country2 = "1-001";
  u.Sex = sex;
  u.EMail = nick + "@mail.ru";
  u.DateR = "01.02.2024";
  u.R01 = u.R02 = u.R03 = "xxx";
  return u;
}

class ClubClient : public ClubE2E {
 protected:
  // Creates the member and signs in with this test's client; the signed-in record.
  TKibUser Join(const std::string& nick, const std::string& pw, const std::string& city = "Moscow",
                char sex = 'M') {
    EXPECT_EQ(CreateAccount(http_, acc(), NewMember(nick, pw, city, sex)), CreateResult::kCreated);
    TKibUser user;
    // Signing in binds this client's session to the member, so a later Join moves the session to
    // the newer member.
    EXPECT_TRUE(LogIn(http_, acc(), nick, pw, user)) << nick;
    return user;
  }

  // Plays a rated game on the service the way the game saves it: begin, then finish.
  void PlayRatedGame(const TKibUser& u, int score) {
    TKibGame t;
    ASSERT_TRUE(ReadGameTotals(http_, acc(), u.Nick, u.Pw, t));
    // Kon counts games begun. The start save carries the new count and a rating from
    // RatingOnStart; the finish save then adds the session, the best score and the final rating.
    t.Kon += 1;
    t.Rating = RatingOnStart(t.Kon, t.Rating);
    ASSERT_TRUE(SaveGameTotals(http_, acc(), u.Nick, u.Pw, t));
    t.Sessions += 1;
    t.Best = std::max(t.Best, score);
    t.Rating = RatingOnFinish(t.Kon, score, t.Rating);
    ASSERT_TRUE(SaveGameTotals(http_, acc(), u.Nick, u.Pw, t));
  }
};

TEST_F(ClubClient, CreateSignInAndKeepTotals) {
  // The first account is created; a second one with the same nick is refused as kNickTaken,
  // whatever its other fields hold.
  EXPECT_EQ(CreateAccount(http_, acc(), NewMember("Anna", "pw(1).x", "Paris", 'W')),
            CreateResult::kCreated);
  EXPECT_EQ(CreateAccount(http_, acc(), NewMember("Anna", "other1", "Rome")),
            CreateResult::kNickTaken);

  TKibUser user;
  ASSERT_TRUE(LogIn(http_, acc(), "Anna", "pw(1).x", user));
  EXPECT_EQ(user.Nick, "Anna");
  EXPECT_EQ(user.Pw, "pw(1).x");
  EXPECT_EQ(user.City, "Paris");
  EXPECT_EQ(user.Country1, "Russia");
  EXPECT_EQ(user.Country2, "1-001");
  EXPECT_EQ(user.Sex, 'W');
  EXPECT_EQ(user.EMail, "Anna@mail.ru");
  EXPECT_NE(user.DateR, "00.00.0000");
  EXPECT_EQ(user.R01, "xxx");
  // Every field sent at creation comes back on sign-in; R04 was never set and reads 0.
  EXPECT_EQ(user.R04, 0);

  TKibUser refused;
  EXPECT_FALSE(LogIn(http_, acc(), "Anna", "wrong1", refused));
  // A refused sign-in leaves the record at LogInDefaults for the given nick and password.
  EXPECT_EQ(refused, LogInDefaults("Anna", "wrong1"));

  TKibGame t;
  ASSERT_TRUE(ReadGameTotals(http_, acc(), "Anna", "pw(1).x", t));
  EXPECT_EQ(t, FreshTotals());

  // Begin a game, leave it at round 7, and read the totals back.
  t.Kon = 1;
  t.Rating = RatingOnStart(1, 0.0);
  ASSERT_TRUE(SaveGameTotals(http_, acc(), "Anna", "pw(1).x", t));
  t.KonL = 7;
  t.Score = 931;
  ASSERT_TRUE(SaveGameTotals(http_, acc(), "Anna", "pw(1).x", t));
  TKibGame back;
  ASSERT_TRUE(ReadGameTotals(http_, acc(), "Anna", "pw(1).x", back));
  EXPECT_EQ(back, t);
  EXPECT_FALSE(ReadGameTotals(http_, acc(), "Anna", "wrong1", back));
  // A wrong password fails the read and resets the totals to FreshTotals.
  EXPECT_EQ(back, FreshTotals());

  // A change no game makes is refused.
  TKibGame forged = t;
  // A rating that no game step produced is refused by the service.
  forged.Rating = 5000;
  EXPECT_FALSE(SaveGameTotals(http_, acc(), "Anna", "pw(1).x", forged));
}

TEST_F(ClubClient, PlaceMembersAndTopTen) {
  const TKibUser ann = Join("Ann", "annpw1", "Paris", 'W');
  const TKibUser bob = Join("Bob", "bobpw1", "Minsk");
  Join("Cy", "cypw12", "Rome");
  PlayRatedGame(ann, 900);
  PlayRatedGame(bob, 700);

  EXPECT_EQ(ReadMemberCount(http_, acc()), 3);
  // Ann's 900 and Bob's 700 gave ratings of 901 and 701. Asking with a rating equal to one of them
  // gives that member's place, and 0.5 falls behind both.
  EXPECT_EQ(ReadPlace(http_, acc(), 901.0), 1);
  EXPECT_EQ(ReadPlace(http_, acc(), 701.0), 2);
  EXPECT_EQ(ReadPlace(http_, acc(), 0.5), 3);

  TopTenTable top;
  ASSERT_TRUE(ReadTopTen(http_, acc(), top));
  EXPECT_EQ(top[0], (TKibTop10{"Ann", "Paris", "1-001", 'W', 901.0}));
  EXPECT_EQ(top[1], (TKibTop10{"Bob", "Minsk", "1-001", 'M', 701.0}));
  // Cy played no rated game and is not listed: the rows after the two players are empty.
  for (std::size_t k = 2; k < kTopTenRows; ++k) EXPECT_EQ(top[k], TKibTop10{}) << k;
}

TEST_F(ClubClient, KibsAndATransferBetweenTwoMembers) {
  Join("Bob", "bobpw1");                       // the recipient
  const TKibUser ann = Join("Ann", "annpw1");  // the sender: the client's session is hers now
  // Refill puts Kibs on Ann's account through the fixture, not through the client.
  Refill("Ann", 100);
  EXPECT_EQ(ReadKibs(http_, acc(), "Ann"), 100);
  EXPECT_EQ(ReadKibs(http_, acc(), "Bob"), 0);
  // An unknown nick gives nullopt, not zero.
  EXPECT_EQ(ReadKibs(http_, acc(), "Nobody"), std::nullopt);

  // The transfer credits the other member first, then debits the own account with the password.
  ASSERT_TRUE(ChangeKibs(http_, acc(), "Bob", 30, std::nullopt));
  ASSERT_TRUE(ChangeKibs(http_, acc(), "Ann", -30, ann.Pw));
  EXPECT_EQ(ReadKibs(http_, acc(), "Ann"), 70);
  EXPECT_EQ(ReadKibs(http_, acc(), "Bob"), 30);

  // More than the balance, and a credit to oneself, are refused and change nothing.
  EXPECT_FALSE(ChangeKibs(http_, acc(), "Bob", 500, std::nullopt));
  EXPECT_FALSE(ChangeKibs(http_, acc(), "Ann", 50, ann.Pw));
  EXPECT_EQ(ReadKibs(http_, acc(), "Ann"), 70);
}

TEST_F(ClubClient, ProfileCardsKeepTheirReplyFormat) {
  const TKibUser ann = Join("Ann", "annpw1");
  TInfo14 card;
  card.Name1 = "Ann";
  card.Name2 = "Lee";
  card.About = "a$b~c & d=e";
  card.WebSite = "http://ann.example/?a=1&b=2";
  card.Skype = "ann.s";
  card.YouTube = "yt";
  ASSERT_TRUE(SaveInfoCard(http_, acc(), "Ann", ann.Pw, card));
  EXPECT_FALSE(SaveInfoCard(http_, acc(), "Ann", "wrong1", card));

  TInfo14 read;
  ASSERT_TRUE(ReadInfoCard(http_, acc(), "Ann", read));
  TInfo14 expected = card;
  // '$' and '~' in About come back as spaces, while '&', '=' and the query string in WebSite
  // survive.
  expected.About = "a b c & d=e";
  EXPECT_EQ(read, expected);

  TInfo14 unknown;
  EXPECT_FALSE(ReadInfoCard(http_, acc(), "Nobody", unknown));
  // An unknown nick fails and leaves the card empty.
  EXPECT_EQ(unknown, TInfo14{});
}

TEST_F(ClubClient, AMemberFromIvanovoSignsInAndReadsACardSayingNothing) {
  const TKibUser ivan = Join("Ivan", "ivanpw", "Ivanovo");
  EXPECT_EQ(ivan.City, "Ivanovo");
  TInfo14 card;
  card.About = "nothing, no";
  ASSERT_TRUE(SaveInfoCard(http_, acc(), "Ivan", ivan.Pw, card));
  TInfo14 read;
  ASSERT_TRUE(ReadInfoCard(http_, acc(), "Ivan", read));
  // The comma in About is kept as written, and a new member starts with 0 Kibs.
  EXPECT_EQ(read.About, "nothing, no");
  EXPECT_EQ(ReadKibs(http_, acc(), "Ivan"), 0);
}

TEST_F(ClubClient, PhotosDownloadAsJpegBytes) {
  Join("Ann", "annpw1");
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, 'x');
  // Photos are files named after the nick in the photo folder; FetchPhoto returns their bytes
  // unchanged.
  std::ofstream(photoFolder() + "/Ann.jpg", std::ios::binary) << jpeg;
  EXPECT_EQ(FetchPhoto(photos(), "Ann"), jpeg);
  EXPECT_EQ(FetchPhoto(photos(), "Bob"), std::nullopt) << "no photo";
  // A nick that names a path outside the folder gets nothing, and so does an empty photo address.
  EXPECT_EQ(FetchPhoto(photos(), "../club"), std::nullopt);
  EXPECT_EQ(FetchPhoto("", "Ann"), std::nullopt);
}

TEST_F(ClubClient, RememberedSignIn) {
  // The saved password "a b#c$" signs in as "a-b-c-".
  ASSERT_EQ(CreateAccount(http_, acc(), NewMember("Ann", "a-b-c-", "Paris")),
            CreateResult::kCreated);
  // UserFilePath puts the file in the parent of the game folder, which is the test folder itself.
  const std::string path = UserFilePath(dir_.path() + "/game");
  {
    TClubState saving;
    saving.CurrentUser.Nick = "Ann";
    saving.CurrentUser.PwC = EncodeProtected("a b#c$", config::kKeyAccount);
    ASSERT_TRUE(WriteUserFile(path, saving));
  }
  TClubState club;
  // The state starts as kRatedGame, so the test can see it overwritten.
  int accountState = kRatedGame;
  // The saved password is decoded, converted as above and used to sign in; the converted password
  // is then stored re-encoded in PwC.
  SignInFromUserFile(http_, acc(), path, club, accountState);
  EXPECT_EQ(accountState, kAccountSignedIn);
  EXPECT_TRUE(club.UserFileSaved);
  EXPECT_EQ(club.CurrentUser.City, "Paris");
  EXPECT_EQ(club.CurrentUser.Pw, "a-b-c-");
  EXPECT_EQ(DecodeProtected(club.CurrentUser.PwC, config::kKeyAccount), "a-b-c-");

  // A wrong saved password: the file is still there, the member is not signed in.
  {
    TClubState saving;
    saving.CurrentUser.Nick = "Ann";
    saving.CurrentUser.PwC = EncodeProtected("wrong1", config::kKeyAccount);
    ASSERT_TRUE(WriteUserFile(path, saving));
  }
  SignInFromUserFile(http_, acc(), path, club, accountState);
  // A failed sign-in sets kNoAccount. The file still counts as saved, and the current user holds
  // LogInDefaults plus the encoded password that failed.
  EXPECT_EQ(accountState, kNoAccount);
  EXPECT_TRUE(club.UserFileSaved);
  EXPECT_EQ(club.CurrentUser, [] {
    TKibUser u = LogInDefaults("Ann", "wrong1");
    u.PwC = EncodeProtected("wrong1", config::kKeyAccount);
    return u;
  }());

  std::filesystem::remove(path);
  SignInFromUserFile(http_, acc(), path, club, accountState);
  EXPECT_EQ(accountState, kNoAccount);
  // Without a file nothing is signed in, and the saved flag is cleared.
  EXPECT_FALSE(club.UserFileSaved);
}

TEST_F(ClubClient, WorldTopTenWritesAndReads) {
  Passport ann;
  ann.Nick = "Ann";
  ann.City = "Paris";
  ann.Country = "1-015";
  ann.Sex = "W";
  Passport bob;
  bob.Nick = "Bob";
  bob.City = "Minsk";
  bob.Country = "1-005";

  // Places count the results already in the table: Bob's 700 is first, Ann's 900 then takes first,
  // and her 650 comes third behind both, since each result is its own row.
  WriteResult first = WriteResultRecord(http_, records(), bob, 700);
  EXPECT_TRUE(first.Ok);
  EXPECT_EQ(first.Place, 1);
  WriteResult second = WriteResultRecord(http_, records(), ann, 900);
  EXPECT_EQ(second.Place, 1);
  EXPECT_EQ(WriteResultRecord(http_, records(), ann, 650).Place, 3);
  const WriteResult low = WriteResultRecord(http_, records(), ann, 599);
  // A score under the tournament minimum is refused with place -1.
  EXPECT_FALSE(low.Ok) << "below the tournament minimum";
  EXPECT_EQ(low.Place, -1);

  RecordList table;
  ASSERT_TRUE(ReadRecordTable(http_, records(), kWindowsTable, table));
  EXPECT_EQ(table[0].Place, 1);
  EXPECT_EQ(table[0].Score, 900);
  EXPECT_EQ(table[0].Nick, "Ann");
  EXPECT_EQ(table[0].Country, "1-015");
  EXPECT_EQ(table[0].City, "Paris");
  EXPECT_EQ(table[0].R07, "W");
  EXPECT_EQ(table[0].R08, "4.2");
  EXPECT_EQ(table[1].Nick, "Bob");
  EXPECT_EQ(table[2].Score, 650);
  // The rows after the three results are empty records.
  for (std::size_t k = 3; k < kRecordsPerRead; ++k) EXPECT_TRUE(IsEmptyRecord(table[k]));

  RecordList own;
  // Own records are picked by nick and city; Ann's two rows come back as 900 and then 650.
  ASSERT_TRUE(ReadOwnRecords(http_, records(), kWindowsTable, "Ann", "Paris", own));
  EXPECT_EQ(own[0].Score, 900);
  EXPECT_EQ(own[1].Score, 650);
  EXPECT_TRUE(IsEmptyRecord(own[2]));

  EXPECT_EQ(ReadRecordCount(http_, records(), kWindowsTable), 3);
  // The Android table is separate and still empty.
  EXPECT_EQ(ReadRecordCount(http_, records(), TableOfTab(kAndroidTab)), 0);
  RecordList android;
  ASSERT_TRUE(ReadRecordTable(http_, records(), kAndroidTable, android));
  EXPECT_TRUE(IsEmptyRecord(android[0]));
}

TEST_F(ClubClient, ChatReadAndWrite) {
  Passport ann;
  ann.Nick = "Ann";
  ann.City = "Paris";
  Passport ivan;
  ivan.Nick = "Ivan";
  ivan.City = "Ivanovo";
  std::tm when{};
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 show as 05.03.2024.
  when.tm_hour = 12;
  when.tm_min = 30;
  when.tm_mday = 5;
  when.tm_mon = 2;
  when.tm_year = 124;

  // An empty text is not sent at all.
  EXPECT_FALSE(SendChatMessage(http_, records(), ann, "", when)) << "an empty text sends nothing";
  ASSERT_TRUE(SendChatMessage(http_, records(), ann, "hello world & all=1", when));
  ASSERT_TRUE(SendChatMessage(http_, records(), ivan, "hi", when));

  RecordList chat;
  ASSERT_TRUE(ReadRecordTable(http_, records(), kChatTable, chat));
  EXPECT_EQ(chat[0].Nick, "Ivan") << "the newest message first";
  // Score holds the message's sequence number, and the newest message, with the highest number,
  // comes first.
  EXPECT_EQ(chat[0].Score, 2);
  EXPECT_EQ(chat[1].Nick, "Ann");
  EXPECT_EQ(chat[1].Score, 1);
  // Spaces, '&' and '=' are stored as underscores, and ChatShownText turns every underscore into a
  // space.
  EXPECT_EQ(chat[1].R10, "hello_world___all_1");
  EXPECT_EQ(ChatShownText(chat[1].R10), "hello world   all 1");
  EXPECT_EQ(ChatShownText(chat[1].R09), "12:30:00 05.03.2024 Zagadrix");
  // The passport set no country, yet the record holds 1-001.
  EXPECT_EQ(chat[1].Country, "1-001");
  EXPECT_TRUE(IsEmptyRecord(chat[2]));
}

TEST_F(ClubClient, WorldStatistics) {
  bool stat1 = false;
  // The first counted start sets stat1, and a repeat call still succeeds.
  EXPECT_TRUE(CountStart(http_, stats(), GameId, "abc", stat1));
  EXPECT_TRUE(stat1) << "the first start is confirmed once";
  EXPECT_TRUE(CountStart(http_, stats(), GameId, "abc", stat1));
  bool uncounted = false;
  // Start id "idd" is refused, and the flag stays false.
  EXPECT_FALSE(CountStart(http_, stats(), GameId, "idd", uncounted));
  EXPECT_FALSE(uncounted);

  EXPECT_TRUE(SendLike(http_, stats(), GameId, "Incognito"));
  EXPECT_TRUE(SendGameStats(http_, stats(), GameId, GameReportValues(7, false)));
  EXPECT_TRUE(SendGameStats(http_, stats(), GameId, GameReportValues(20, true)));

  TKibStat s;
  ASSERT_TRUE(ReadStats(http_, stats(), GameId, s));
  EXPECT_EQ(s.GID, GameId);
  EXPECT_EQ(s.Stat1, 2);
  EXPECT_EQ(s.Stat2, 1);
  EXPECT_EQ(s.Stat3, 1);
  EXPECT_EQ(s.Stat4, "Incognito");
  // StatX[0] is 27, which is 7 + 20 from the two reports, and StatX[1] counts the one report
  // passed true.
  EXPECT_EQ(s.StatX[0], 27);
  EXPECT_EQ(s.StatX[1], 1);
}

TEST_F(ClubClient, EveryRequestFailsCleanlyWhenTheServiceIsGone) {
  // With the server stopped, every request meets a refused connection.
  server().stop();
  const auto start = std::chrono::steady_clock::now();
  TKibUser user;
  EXPECT_EQ(CreateAccount(http_, acc(), NewMember("Ann", "annpw1", "Paris")),
            CreateResult::kFailed);
  EXPECT_FALSE(LogIn(http_, acc(), "Ann", "annpw1", user));
  // Each failed call leaves its output at the same defaults that a refusal gives.
  EXPECT_EQ(user, LogInDefaults("Ann", "annpw1"));
  TKibGame t;
  EXPECT_FALSE(ReadGameTotals(http_, acc(), "Ann", "annpw1", t));
  EXPECT_EQ(t, FreshTotals());
  EXPECT_FALSE(SaveGameTotals(http_, acc(), "Ann", "annpw1", t));
  EXPECT_EQ(ReadPlace(http_, acc(), 10.0), std::nullopt);
  EXPECT_EQ(ReadMemberCount(http_, acc()), std::nullopt);
  TopTenTable top;
  EXPECT_FALSE(ReadTopTen(http_, acc(), top));
  EXPECT_EQ(top, EmptyTopTen());
  EXPECT_EQ(ReadKibs(http_, acc(), "Ann"), std::nullopt);
  EXPECT_FALSE(ChangeKibs(http_, acc(), "Ann", 5, "annpw1"));
  TInfo14 card;
  EXPECT_FALSE(ReadInfoCard(http_, acc(), "Ann", card));
  EXPECT_EQ(card, TInfo14{});
  EXPECT_FALSE(SaveInfoCard(http_, acc(), "Ann", "annpw1", card));
  EXPECT_EQ(FetchPhoto(photos(), "Ann"), std::nullopt);

  RecordList list;
  EXPECT_FALSE(ReadRecordTable(http_, records(), kWindowsTable, list));
  // A failed table read fills the list with empty records of that table.
  EXPECT_EQ(list[0], EmptyRecord(kWindowsTable));
  EXPECT_FALSE(ReadOwnRecords(http_, records(), kWindowsTable, "Ann", "Paris", list));
  EXPECT_EQ(ReadRecordCount(http_, records(), kWindowsTable), std::nullopt);
  const WriteResult written = WriteResultRecord(http_, records(), Passport{}, 700);
  EXPECT_FALSE(written.Ok);
  // Place 0 marks a failed transfer, as opposed to the -1 of a refused score.
  EXPECT_EQ(written.Place, 0) << "a failed transfer";
  EXPECT_FALSE(SendChatMessage(http_, records(), Passport{}, "hi", std::tm{}));

  TKibStat s;
  EXPECT_FALSE(ReadStats(http_, stats(), GameId, s));
  EXPECT_EQ(s.GID, GameId);
  EXPECT_FALSE(SendLike(http_, stats(), GameId, "Ann"));
  bool stat1 = false;
  // CountStart still returns true offline, but stat1 stays false, so the start is sent again
  // later.
  EXPECT_TRUE(CountStart(http_, stats(), GameId, "abc", stat1));
  EXPECT_FALSE(stat1) << "the unique start is sent again next time";

  // A refused connection fails at once; nothing waits for a time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(ClubClient, AServiceThatNeverAnswersReleasesTheGame) {
  // A socket that takes connections but never answers.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address has port 0, so bind takes a free port, and getsockname reads it back for
  // the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // listen lets connections complete into the backlog, but nothing reads or answers them, so the
  // request can end only by its read time-out.
  ASSERT_EQ(::listen(fd, 8), 0);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string silent =
      "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/records";

  const auto start = std::chrono::steady_clock::now();
  RecordList list;
  EXPECT_FALSE(ReadRecordTable(http_, silent, kWindowsTable, list));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The wait must reach the read time-out less 100 ms and end within 5 s after it.
  EXPECT_GE(waited, std::chrono::milliseconds(kReadTimeoutMs - 100));
  EXPECT_LT(waited, std::chrono::milliseconds(kReadTimeoutMs + 5000));
  ::close(fd);
}

}  // namespace
}  // namespace zagadrix::club::e2e
