// How the club client builds its request bodies and reads the services' replies: tables of
// reply texts, each with what the game must make of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Cp1251.h"
#include "club/ClubRequests.h"
#include "club/Kib_UServer.h"
#include "club/UServer.h"
#include "club/UUsers.h"

namespace zagadrix::club {
namespace {

// Turns this source's UTF-8 literals into the code page 1251 bytes the club exchanges.
std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// ---- Bodies ----

TEST(RequestBodies, PlainValuesTravelExactlyAsWritten) {
  const RecordEntry ann{"Ann", "Paris", "1-015", 754, "W"};
  // The record body always ends with R8=4.2, R9=# and R10=#*, whatever the entry holds.
  EXPECT_EQ(WriteRecordBody(73, ann),
            "gid=73&nick=Ann&city=Paris&country=1-015&score=754&R7=W&R8=4.2&R9=#&R10=#*");
  // stat1 is always 1 here; stat2 follows the flag.
  EXPECT_EQ(StartBody(73, true), "gid=73&stat1=1&stat2=1");
  EXPECT_EQ(StartBody(73, false), "gid=73&stat1=1&stat2=0");
  EXPECT_EQ(GameStatsBody(73, GameReportValues(7, false)),
            "gid=73&R1=7&R2=0&R3=0&R4=0&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0");
  // The flag argument becomes R2, and the count becomes R1.
  EXPECT_EQ(GameStatsBody(73, GameReportValues(1, true)).substr(0, 17), "gid=73&R1=1&R2=1&");
}

TEST(RequestBodies, NoValueCanAddOrChangeAField) {
  struct Case {
    std::string value, sent;
  };
  const std::vector<Case> cases = {
      {"a&pw=x", "a%26pw%3Dx"},
      {"1+1 = 2%", "1%2B1%20%3D%202%25"},
      {"line\r\nnick=b", "line%0D%0Anick%3Db"},
      {Cp("Иваново"), "%C8%E2%E0%ED%EE%E2%EE"},
      {"$~*#:/@!?()-._,", "$~*#:/@!?()-._,"},  // harmless characters stay as they are
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RawFormBody({{"city", c.value}}), "city=" + c.sent) << c.value;
  }
  // FieldListBody sends a blank as "+", while RawFormBody sends it as %20.
  EXPECT_EQ(FieldListBody({{"nick", "a b&c"}, {"pw", Cp("ж=")}}), "nick=a+b%26c&pw=%E6%3D");
}

TEST(RequestBodies, AccountRequestsSendTheirFieldsInOrder) {
  TKibUser u;
  u.Nick = "Ann";
  u.Pw = "secret";
  u.City = "Paris";
  u.Country1 = "France";
  u.Country2 = "1-015";
  u.Sex = 'W';
  u.EMail = "a@b.c";
  u.DateR = "01.02.2024";
  u.R01 = u.R02 = u.R03 = "xxx";
  // R04..R06 go out as 0 because they were left at their defaults.
  EXPECT_EQ(RawFormBody(CreateAccountFields(u)),
            "nick=Ann&pw=secret&city=Paris&country1=France&country2=1-015&sex=W&email=a@b.c&"
            "dater=01.02.2024&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0");

  TKibGame t;
  t.Kon = 5;
  t.Best = 800;
  t.Rating = 1234.5;
  t.Sessions = 3;
  t.KonL = 7;
  t.Score = 640;
  // The rating keeps its fraction as "1234.5"; zagrxR1 and zagrxR2 were not set and go out as 0
  // and "#".
  EXPECT_EQ(RawFormBody(SaveTotalsFields("Ann", "pw", t)),
            "nick=Ann&pw=pw&zagrxkon=5&zagrxbest=800&zagrxrating=1234.5&zagrxses=3&zagrxkonl=7&"
            "zagrxscore=640&zagrxR1=0&zagrxR2=#");

  // A transfer credits the other member without the password, then debits the own account.
  EXPECT_EQ(RawFormBody(ChangeKibsFields("Bob", 30, std::nullopt)),
            "nick=Bob&labelkibsave=0&R04=30");
  EXPECT_EQ(RawFormBody(ChangeKibsFields("Ann", -30, "pw")),
            "nick=Ann&pw=pw&labelkibsave=0&R04=-30");
}

TEST(RequestBodies, CardTravelsWebsiteBeforeSkypeWithoutReplyMarks) {
  TInfo14 card;
  card.About = "a$b~c";
  card.Skype = "sk";
  card.WebSite = "web";
  const ClubFields fields = SaveCardFields("Ann", "pw", card);
  // There are 17 fields; "$" and "~" in the text become blanks, since those characters split the
  // service's replies.
  ASSERT_EQ(fields.size(), 17u);
  EXPECT_EQ(fields[2], (ClubField{"labelinfosave", "0"}));
  EXPECT_EQ(fields[3].first, "namei");
  EXPECT_EQ(fields[5], (ClubField{"about", "a b c"}));
  EXPECT_EQ(fields[8], (ClubField{"website", "web"}));
  EXPECT_EQ(fields[9], (ClubField{"skype", "sk"}));
  EXPECT_EQ(fields[16].first, "youtube");
}

TEST(RequestBodies, PhotoAddressKeepsTheNickInsideItsFileName) {
  EXPECT_EQ(PhotoAddress("http://h/photos/", "Ann_1"), "http://h/photos/Ann_1.jpg");
  // The nick is percent-encoded, so "/", "?" and "#" cannot move the address out of its file name.
  EXPECT_EQ(PhotoAddress("http://h/photos/", "../a?b#c"), "http://h/photos/..%2Fa%3Fb%23c.jpg");
}

// ---- Token reading ----

TEST(ReplyTokens, MissingFieldsKeepDefaultsMalformedNumbersFail) {
  // Fields count from 1, and two separators in a row make field 2 empty.
  const Tokens t("7  x -3", ' ');
  std::int32_t n = 99;
  EXPECT_TRUE(t.ReadInt(1, n));
  EXPECT_EQ(n, 7);
  EXPECT_FALSE(t.ReadInt(2, n)) << "an empty field is no number";
  EXPECT_FALSE(t.ReadInt(3, n));
  EXPECT_EQ(n, 7) << "a failed read leaves the target";
  EXPECT_TRUE(t.ReadInt(4, n));
  EXPECT_EQ(n, -3);
  EXPECT_TRUE(t.ReadInt(5, n)) << "a field the reply did not carry";
  EXPECT_EQ(n, -3);

  // Parsing is strict: no plus sign, fraction, trailing or leading character, and nothing outside
  // the 32-bit range such as 2147483648.
  for (const char* bad : {"", "+1", "1.5", "12a", "2147483648", " 1"}) {
    EXPECT_FALSE(ParseServiceInt(bad)) << bad;
  }
  EXPECT_EQ(ParseServiceInt("-2147483648"), INT32_MIN);
}

// ---- Account replies ----

TEST(AccountReplies, CreateReadsOkAndTakenInTheStatusPart) {
  struct Case {
    const char* reply;
    CreateResult result;
  };
  // Only the status part before "$" is read: "ok" alone creates, any "is" in it means the nick is
  // taken, and "ok" after the "$" does not count.
  const std::vector<Case> cases = {
      {"ok", CreateResult::kCreated},      {"is", CreateResult::kNickTaken},
      {"ok is", CreateResult::kNickTaken}, {"no", CreateResult::kFailed},
      {"", CreateResult::kFailed},         {"ok$this", CreateResult::kCreated},
      {"x$ok", CreateResult::kFailed},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCreateReply(c.reply), c.result) << c.reply;
}

TEST(AccountReplies, LogIn) {
  struct Case {
    const char* reply;
    bool ok;
    const char* city;
    std::int32_t kibs;
    char sex;
  };
  const std::vector<Case> cases = {
      {"ok$Moscow Russia 1-001 M mail 01.02.2020 xxx xxx xxx 57 0 0", true, "Moscow", 57, 'M'},
      {"ok", true, "#", 0, '#'},  // no item: the defaults
      {"ok$Ivanovo Russia 1-001 W m 01.02.2020 xxx xxx xxx 5 0 0", true, "Ivanovo", 5, 'W'},
      {"ok$Kazanovo Russia 1-001  m", true, "Kazanovo", 0, '#'},  // empty sex keeps "#"
      {"no", false, "#", 0, '#'},
      {"nothing$Moscow", false, "#", 0, '#'},
      {"ok$Moscow Russia 1-001 M mail 01.02.2020 xxx xxx xxx many 0 0", false, "#", 0, '#'},
      {"ok$Moscow Russia 1-001 M mail 01.02.2020 xxx xxx xxx  0 0", false, "#", 0, '#'},
  };
  for (const auto& c : cases) {
    TKibUser user = LogInDefaults("Ann", "pw");
    EXPECT_EQ(ReadLogInReply(c.reply, user), c.ok) << c.reply;
    if (!c.ok) continue;  // the request puts the defaults back itself
    EXPECT_EQ(user.City, c.city) << c.reply;
    EXPECT_EQ(user.R04, c.kibs) << c.reply;
    EXPECT_EQ(user.Sex, c.sex) << c.reply;
  }

  TKibUser full = LogInDefaults("Ann", "pw");
  ASSERT_TRUE(ReadLogInReply("ok$Minsk Belarus 1-005 W a@b.c 01.02.2020 r1 r2 r3 57 6 -7", full));
  EXPECT_EQ(full.Nick, "Ann");
  EXPECT_EQ(full.Pw, "pw");
  EXPECT_EQ(full.Country1, "Belarus");
  EXPECT_EQ(full.Country2, "1-005");
  EXPECT_EQ(full.EMail, "a@b.c");
  EXPECT_EQ(full.DateR, "01.02.2020");
  EXPECT_EQ(full.R03, "r3");
  EXPECT_EQ(full.R05, 6);
  EXPECT_EQ(full.R06, -7);

  const TKibUser defaults = LogInDefaults("Ann", "pw");
  EXPECT_EQ(defaults.DateR, "00.00.0000");
  EXPECT_EQ(defaults.EMail, "#");
  EXPECT_TRUE(defaults.PwC.empty());
}

TEST(AccountReplies, GameTotals) {
  TKibGame t = FreshTotals();
  // The totals are Kon, Best, Rating, Sessions, KonL, Score, R1 and R2; PlayNow is not in the
  // reply and stays 'N'.
  ASSERT_TRUE(ReadTotalsReply("ok$5 400 1234.5 3 0 0 0 #", t));
  EXPECT_EQ(t.Kon, 5);
  EXPECT_EQ(t.Best, 400);
  EXPECT_DOUBLE_EQ(t.Rating, 1234.5);
  EXPECT_EQ(t.Sessions, 3);
  EXPECT_EQ(t.R2, "#");
  EXPECT_EQ(t.PlayNow, 'N');

  TKibGame comma = FreshTotals();
  // A comma as the decimal sign is accepted: "17,25" reads as 17.25.
  ASSERT_TRUE(ReadTotalsReply("ok$2 0 17,25 0 7 640 9 x", comma));
  EXPECT_DOUBLE_EQ(comma.Rating, 17.25);
  EXPECT_EQ(comma.KonL, 7);
  EXPECT_EQ(comma.Score, 640);
  EXPECT_EQ(comma.R1, 9);
  EXPECT_EQ(comma.R2, "x");

  TKibGame none = FreshTotals();
  EXPECT_TRUE(ReadTotalsReply("ok", none)) << "no item: the fresh record, and success";
  EXPECT_EQ(none, FreshTotals());

  // On failure the record is left fresh, so nothing half-read remains.
  for (const char* bad : {"ok$5 400 1.2.3 3", "ok$five", "ok$5 400 1 3 0 0 0.5", "no"}) {
    TKibGame t2 = FreshTotals();
    EXPECT_FALSE(ReadTotalsReply(bad, t2)) << bad;
    EXPECT_EQ(t2, FreshTotals()) << bad;
  }
}

TEST(AccountReplies, TopTen) {
  TopTenTable rows = EmptyTopTen();
  // Rows are separated by "*$"; each row holds place, nick, city, country name, country code, sex
  // and rating. A short row such as Cy's gets "", 'M' and 0.0 for its missing items.
  ASSERT_TRUE(ReadTopTenReply(
      "ok$1 Ann Paris France 1-015 W 812.5*$2 Bob Minsk Belarus 1-005 M 700*$3 Cy Rome", rows));
  EXPECT_EQ(rows[0], (TKibTop10{"Ann", "Paris", "1-015", 'W', 812.5}));
  EXPECT_EQ(rows[1].Country, "1-005") << "token 5 replaces token 4";
  EXPECT_EQ(rows[2], (TKibTop10{"Cy", "Rome", "", 'M', 0.0}));
  for (std::size_t k = 3; k < kTopTenRows; ++k) EXPECT_EQ(rows[k], TKibTop10{}) << k;

  TopTenTable refused = EmptyTopTen();
  EXPECT_FALSE(ReadTopTenReply("no", refused)) << "a refusal is no empty club";

  TopTenTable bad = EmptyTopTen();
  EXPECT_FALSE(ReadTopTenReply("ok$1 Ann Paris France 1-015 W 812.5*$2 Bob M B 1 M x*", bad));
  EXPECT_EQ(bad, EmptyTopTen()) << "nothing half-read";
}

TEST(AccountReplies, Kibs) {
  struct Case {
    const char* reply;
    std::optional<std::int32_t> kibs;
  };
  const std::vector<Case> cases = {
      {"$250$", 250},       {"ok$250", 250},          {"ok$-5", -5},         {"no", std::nullopt},
      {"ok", std::nullopt}, {"ok$25x", std::nullopt}, {"ok$", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadKibsReply(c.reply), c.kibs) << c.reply;
}

TEST(AccountReplies, CardIsCutAtTildes) {
  TInfo14 card;
  // The card's items are cut at "~", so the comma inside About stays.
  ASSERT_TRUE(ReadCardReply("ok$Ann~Lee~nothing to say, no~1~e~web~sky~o~v~t~f~tw~i~y", card));
  EXPECT_EQ(card.Name1, "Ann");
  EXPECT_EQ(card.About, "nothing to say, no");
  EXPECT_EQ(card.WebSite, "web");
  EXPECT_EQ(card.Skype, "sky");
  EXPECT_EQ(card.YouTube, "y");

  TInfo14 refused;
  EXPECT_FALSE(ReadCardReply("no", refused));
  EXPECT_EQ(refused, TInfo14{});
  TInfo14 partial;
  ASSERT_TRUE(ReadCardReply("ok$A~~C", partial));
  EXPECT_EQ(partial.Name2, "");
  EXPECT_EQ(partial.About, "C");
  EXPECT_EQ(partial.Telephone, "");
}

TEST(AccountReplies, PlaceAndCount) {
  // "ok$12$345" gives 345 and "$12$" gives 12; a non-number where the count is read, a refusal, or
  // a value past 32 bits gives nothing.
  EXPECT_EQ(ReadCountReply("ok$12$345"), 345);
  EXPECT_EQ(ReadCountReply("$12$"), 12);
  EXPECT_EQ(ReadCountReply("$12$x"), std::nullopt);
  EXPECT_EQ(ReadCountReply("no"), std::nullopt);
  EXPECT_EQ(ReadCountReply("ok$99999999999"), std::nullopt);
}

// ---- Records ----

TEST(RecordReplies, RowsFillRecordsInOrder) {
  RecordList records;
  records.fill(EmptyRecord(73));
  ASSERT_TRUE(ReadRecordRows(
      "ok$1 17 900 Ann 1-015 Paris W 4.2 # #*$2 18 880 Bob 1-005 Minsk M 4.2 # #*", records));
  EXPECT_EQ(records[0].Place, 1);
  EXPECT_EQ(records[0].Score, 900);
  EXPECT_EQ(records[0].Nick, "Ann");
  EXPECT_EQ(records[0].Country, "1-015");
  EXPECT_EQ(records[0].City, "Paris");
  EXPECT_EQ(records[0].R07, "W");
  EXPECT_EQ(records[0].R08, "4.2");
  EXPECT_EQ(records[0].RID, 0) << "token 2 is read past";
  EXPECT_EQ(records[1].Nick, "Bob");
  // Rows the reply does not reach stay as EmptyRecord(73).
  for (std::size_t k = 2; k < kRecordsPerRead; ++k) {
    EXPECT_TRUE(IsEmptyRecord(records[k]));
    EXPECT_EQ(records[k], EmptyRecord(73));
  }
  EXPECT_EQ(EmptyRecord(73).R10, "#*");
  EXPECT_EQ(EmptyRecord(100).GID, 100);

  // A malformed number in any row, or a refusal, fails the read.
  for (const char* bad : {"ok$1 17 9x0 Ann*", "ok$one 17 900 Ann*", "ok$1 17  Ann*", "no"}) {
    RecordList r;
    r.fill(EmptyRecord(73));
    EXPECT_FALSE(ReadRecordRows(bad, r)) << bad;
  }
}

TEST(RecordReplies, WritePlace) {
  EXPECT_EQ(ReadWritePlace("ok$5"), 5);
  // A refusal and a non-number both give -1.
  EXPECT_EQ(ReadWritePlace("no"), -1);
  EXPECT_EQ(ReadWritePlace("ok$x"), -1);
}

// ---- Chat ----

TEST(Chat, MessagesTravelWithUnderscoresAndShowWithBlanks) {
  EXPECT_EQ(ChatMessageText("hello world"), "hello_world");
  // Blanks and the reply marks "&", "=", "$", "*", "#" become underscores, while code page 1251
  // letters pass through unchanged.
  EXPECT_EQ(ChatMessageText("a&b=c$d*e#f g"), "a_b_c_d_e_f_g");
  EXPECT_EQ(ChatMessageText(Cp("Привет, мир!")), Cp("Привет,_мир!"));
  // Display turns every underscore back into a blank, including underscores the writer typed.
  EXPECT_EQ(ChatShownText("a_b__c"), "a b  c");

  std::tm local{};
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  local.tm_mday = 3;
  local.tm_mon = 1;
  local.tm_year = 124;
  // tm_mon 1 and tm_year 124 give 02 and 2024; the hour is not padded, while minutes, seconds, day
  // and month take two digits.
  EXPECT_EQ(ChatTimeStamp(local), "9:05:07_03.02.2024_Zagadrix");
}

TEST(Chat, NumberingAndWhoMayWrite) {
  RecordList records;
  records.fill(EmptyRecord(kChatTable));
  EXPECT_EQ(NextMessageNumber(records), 1) << "an empty chat";
  records[0].Score = 41;
  // The next number is the first row's Score plus one.
  EXPECT_EQ(NextMessageNumber(records), 42);

  struct Case {
    const char* nick;
    std::string city;
    bool chat, result;
  };
  const std::vector<Case> cases = {
      {"Incognito", "Moscow", true, true},  {"Incognito", Cp("Москва"), true, true},
      {"Incognito", "", false, false},      {"Incognito", "M", false, false},
      {"Anna Lee", "Moscow", false, false},
  };
  for (const auto& c : cases) {
    Passport p;
    p.Nick = c.nick;
    p.City = c.city;
    EXPECT_EQ(ChatAllowed(p), c.chat) << c.nick << " " << c.city;
    EXPECT_EQ(ResultAllowed(p), c.result) << c.nick << " " << c.city;
  }
  Passport cyrillic;
  cyrillic.Nick = Cp("Аня");
  EXPECT_TRUE(ChatAllowed(cyrillic));
  EXPECT_FALSE(ResultAllowed(cyrillic)) << "a result needs a Latin nick";
}

// ---- Statistics ----

TEST(StatsReplies, OneRowOfCounters) {
  TKibStat s;
  s.GID = 73;
  // Stat1..Stat3 and the name come first, the numbers after them fill StatX in order, then StatY;
  // the trailing "*" is stripped from StatZ.
  ASSERT_TRUE(ReadStatsReply("ok$10 4 2 Ann 77 3 0 0 0 0 0 0 0 0 0 0 5 z*", s));
  // The reply carries no GID, so the one set before reading stays.
  EXPECT_EQ(s.GID, 73);
  EXPECT_EQ(s.Stat1, 10);
  EXPECT_EQ(s.Stat2, 4);
  EXPECT_EQ(s.Stat3, 2);
  EXPECT_EQ(s.Stat4, "Ann");
  EXPECT_EQ(s.StatX[0], 77);
  EXPECT_EQ(s.StatX[1], 3);
  EXPECT_EQ(s.StatY, 5);
  EXPECT_EQ(s.StatZ, "z");

  TKibStat none;
  EXPECT_TRUE(ReadStatsReply("ok", none)) << "no row: the defaults, and success";
  EXPECT_EQ(none, TKibStat{});

  for (const char* badReply : {"ok$10 4 2 Ann 7.5*", "no"}) {
    TKibStat bad;
    EXPECT_FALSE(ReadStatsReply(badReply, bad)) << badReply;
    // A failed read leaves every counter at its default.
    EXPECT_EQ(bad, TKibStat{}) << badReply;
  }
}

}  // namespace
}  // namespace zagadrix::club
