// The account service on a real zagadrix-club: every request form with its exact reply, in
// both body styles, and the refusals of malformed or impossible requests.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "ClubHarness.h"
#include "ClubSteps.h"
#include "club/ReplyFormat.h"

namespace zagadrix::club::test {
namespace {

// Drives the account endpoint /acc of one zagadrix-club process that every test in the suite
// shares. The process is started once in SetUpTestSuite on a fresh temporary folder and stopped
// after the last test. Each test posts form fields through a Client and compares the exact text
// reply: "ok", "no", "is", or "ok$" followed by data. Members persist from test to test, so tests
// use distinct nicks and compare counts against values read beforehand. BodyStyle::kRaw and
// kFieldList choose how the helper encodes the body, and several tests run both.
class AccountService : public ::testing::Test {
 protected:
  // The server is static so that one process serves every test; a failed start reports the service
  // log.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    server_ = new ClubServer(dir_->path() + "/club");
    ASSERT_TRUE(server_->start()) << server_->log();
  }
  // Stops the process before deleting the folder that holds its data and its log.
  static void TearDownTestSuite() {
    server_->stop();
    delete server_;
    delete dir_;
  }

  // Every account request goes to /acc; the raw style is the default body encoding.
  std::string post(const Fields& fields, BodyStyle style = BodyStyle::kRaw) {
    return client_.post("/acc", fields, style);
  }

  static TempDir* dir_;
  static ClubServer* server_;
  // Built from the static server_, so it relies on SetUpTestSuite having run first; each test gets
  // a fresh Client and so a fresh set of cookies.
  Client client_{*server_};
};

TempDir* AccountService::dir_ = nullptr;
ClubServer* AccountService::server_ = nullptr;

// Formats the current UTC date as DD.MM.YYYY, the form the sign-in reply carries as the join date;
// tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900.
std::string TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return text;
}

// Both encodings the helper can produce; tests loop over these to check the server decodes each
// one the same way.
const BodyStyle kStyles[] = {BodyStyle::kRaw, BodyStyle::kFieldList};

TEST_F(AccountService, SignUpAndSignInAnswerInTheGamesFormInBothBodyStyles) {
  // City "Москва" in code page 1251: bytes of 128 and above travel escaped in both styles.
  const std::string moscow = "\xCC\xEE\xF1\xEA\xE2\xE0";
  // Each style gets its own nick, since the account made in the first pass remains on the shared
  // server.
  for (const BodyStyle style : kStyles) {
    const std::string nick = style == BodyStyle::kRaw ? "Anna-1" : "Anna-2";
    Fields create = CreateFields(nick, "pw(1).x", moscow);
    // Fields are addressed by position in CreateFields' order: index 6 is the e-mail, 5 the sex
    // and 0 the nick.
    create[6].second = "anna@mail.ru";
    create[5].second = "W";
    EXPECT_EQ(post(create, style), "ok");
    EXPECT_EQ(post(create, style), "is") << "the same nick again";
    // Changing only letter case must still collide with the stored nick: the raw pass upper-cases
    // it and the list pass lower-cases it.
    create[0].second = style == BodyStyle::kRaw ? "ANNA-1" : "anna-2";
    EXPECT_EQ(post(create, style), "is") << "nicks differ only in letter case";

    // After "ok$" the sign-in reply lists the profile separated by spaces: city, country name and
    // code, sex, e-mail, join date, three text fields and three numbers; the country values are
    // the ones CreateFields supplies.
    EXPECT_EQ(post(LogInFields(nick, "pw(1).x"), style),
              "ok$" + moscow + " Russia 1-001 W anna@mail.ru " + TodayUtc() + " xxx xxx xxx 0 0 0");
    // A wrong password and an unknown nick give the same "no".
    EXPECT_EQ(post(LogInFields(nick, "pw(1).y"), style), "no");
    EXPECT_EQ(post(LogInFields("Nobody", "pw(1).x"), style), "no");
  }
}

TEST_F(AccountService, SignUpRefusesEveryMalformedField) {
  // The member count is read first, so the end of the test can show that no case created an
  // account.
  const std::string before = post({{"label1", "0"}});
  struct Case {
    const char* field;
    std::string value;
  };
  // Each case breaks one field of an otherwise valid sign-up: lengths just past a limit (a
  // 13-character nick or password, a 16-character city, a 31-character e-mail), non-ASCII bytes,
  // spaces, the reply separator '$', quotes, unknown codes and out-of-range numbers.
  const Case cases[] = {
      {"nick", "A"},
      {"nick", "ThirteenChars"},
      {"nick", "\xC0\xED\xFF"},
      {"nick", "a b"},
      {"nick", "x'--"},
      {"nick", "a$b"},
      {"pw", "abc"},
      {"pw", "thirteen-char"},
      {"pw", "\xEF\xE0\xF0\xEE\xEB\xFC"},
      {"pw", "p w d"},
      {"city", "M"},
      {"city", "Sixteen-Letters!"},
      {"city", "Mos$cow"},
      {"city", "Mos cow"},
      {"email", "@ab"},
      {"email", "ab@"},
      {"email", "abcdefghij@klmnopqrst.uvwxyz.ab"},  // 31 characters
      {"country2", "1-049"},
      {"country2", "7-001"},
      {"country2", "1-01"},
      {"country1", "United Kingdom"},
      {"sex", "X"},
      {"R04", "1000"},
      {"R05", "5"},
      {"R06", "-1"},
      {"R01", "x x"},
      {"dater", "<b>1</b>"},
  };
  // The nick and password stay valid; only the field whose form name matches is replaced.
  for (const auto& c : cases) {
    Fields create = CreateFields("Valid1", "secret1");
    for (auto& [name, value] : create) {
      if (name == c.field) value = c.value;
    }
    EXPECT_EQ(post(create), "no") << c.field << "=" << c.value;
  }
  // Besides bad values, the shape of the form is checked: an extra field and a dropped last field
  // are each refused.
  Fields extra = CreateFields("Valid1", "secret1");
  extra.push_back({"admin", "1"});
  EXPECT_EQ(post(extra), "no") << "a field no form has";
  Fields missing = CreateFields("Valid1", "secret1");
  missing.pop_back();
  EXPECT_EQ(post(missing), "no") << "a field missing";
  EXPECT_EQ(post({{"label1", "0"}}), before) << "no account was made";
}

TEST_F(AccountService, TotalsFollowTheGameFromBeginToFinish) {
  Join(client_, "Boris", "secret1");
  // Totals are always read in the list style while saves alternate styles, so both decodings must
  // reach the same stored row.
  const auto read = [&] {
    return post(ReadTotalsFields("Boris", "secret1"), BodyStyle::kFieldList);
  };
  // The reply holds seven numbers and then '#'. The steps below show their order: kon, best,
  // rating, ses, konl, score, and a seventh that stays 0.
  EXPECT_EQ(read(), "ok$0 0 0 0 0 0 0 #") << "a member who never played";

  // Every save sends the whole row, and the rating is best / kon + kon. One begun game with best 0
  // gives 1, the finish gives 900/1 + 1 = 901, and a second begun game gives 900/2 + 2 = 452.
  TotalsValues t;
  t.kon = 1, t.rating = 1;  // begin the first game
  EXPECT_EQ(post(SaveTotalsFields("Boris", "secret1", t)), "ok");
  EXPECT_EQ(read(), "ok$1 0 1 0 0 0 0 #");
  t.konl = 7, t.score = 950;  // leave it at round 7
  EXPECT_EQ(post(SaveTotalsFields("Boris", "secret1", t), BodyStyle::kFieldList), "ok");
  EXPECT_EQ(read(), "ok$1 0 1 0 7 950 0 #");
  // Taking the game up again clears the saved round and score without raising kon.
  t.konl = 0, t.score = 0;  // take it up again
  EXPECT_EQ(post(SaveTotalsFields("Boris", "secret1", t)), "ok");
  t.ses = 1, t.best = 900, t.rating = 901;  // finish it with 900
  EXPECT_EQ(post(SaveTotalsFields("Boris", "secret1", t)), "ok");
  EXPECT_EQ(read(), "ok$1 900 901 1 0 0 0 #");
  t.kon = 2, t.rating = 0.5 * 900 + 2;  // begin the second: 900 over 2 games, plus 2
  EXPECT_EQ(post(SaveTotalsFields("Boris", "secret1", t)), "ok");
  EXPECT_EQ(read(), "ok$2 900 452 1 0 0 0 #");

  // The same nick that read fine above is refused with a wrong password.
  EXPECT_EQ(post(ReadTotalsFields("Boris", "wrong-pw")), "no");
}

TEST_F(AccountService, TotalsThatNoRealGameMakesAreRefused) {
  Join(client_, "Carla", "secret1");
  TotalsValues begun;
  begun.kon = 1, begun.rating = 1;
  ASSERT_EQ(post(SaveTotalsFields("Carla", "secret1", begun)), "ok");
  // A snapshot of the begun row; after all the refusals the row must read back unchanged.
  const std::string stored = post(ReadTotalsFields("Carla", "secret1"));

  // Builds each case as the begun row with one edit, so every case departs from a legal state in a
  // single way.
  const auto changed = [&](auto edit) {
    TotalsValues t = begun;
    edit(t);
    return t;
  };
  // Rows no game produces: a rating that is not best / kon + kon, kon jumping by more than one, a
  // best above 1000, two sessions from one game, a saved round of 20, saved scores of 1001 and
  // -1001, a negative game count, and a space in a text field.
  const TotalsValues cases[] = {
      changed([](auto& t) { t.rating = 5000; }),                            // rating from nothing
      changed([](auto& t) { t.kon = 5, t.rating = 5; }),                    // games skipped
      changed([](auto& t) { t.ses = 1, t.best = 1001, t.rating = 1002; }),  // above 1000
      changed([](auto& t) { t.ses = 1, t.best = 900, t.rating = 950; }),    // best ≠ score
      changed([](auto& t) { t.ses = 2, t.best = 900, t.rating = 901; }),    // two finished
      changed([](auto& t) { t.konl = 20, t.score = 500; }),                 // left at round 20
      changed([](auto& t) { t.konl = 5, t.score = 1001; }),                 // saved score > 1000
      changed([](auto& t) { t.konl = 5, t.score = -1001; }),                // below any game
      changed([](auto& t) { t.kon = -1; }),
      changed([](auto& t) { t.r2 = "a b"; }),
  };
  for (const auto& t : cases) {
    EXPECT_EQ(post(SaveTotalsFields("Carla", "secret1", t)), "no")
        << t.kon << " " << t.best << " " << t.rating << " " << t.ses << " " << t.konl << " "
        << t.score;
  }
  // A SQL-shaped, non-numeric value in the fifth field is refused as malformed.
  Fields malformed = SaveTotalsFields("Carla", "secret1", begun);
  malformed[4].second = "1;DROP TABLE totals";
  EXPECT_EQ(post(malformed), "no");
  EXPECT_EQ(post(ReadTotalsFields("Carla", "secret1")), stored) << "nothing changed";

  // A finish is accepted once; the same finish again would be a second game.
  TotalsValues finished = changed([](auto& t) { t.ses = 1, t.best = 700, t.rating = 701; });
  EXPECT_EQ(post(SaveTotalsFields("Carla", "secret1", finished)), "ok");
  // Raising ses again with one begun game would count a second finished game, so it is refused.
  finished.ses = 2;
  EXPECT_EQ(post(SaveTotalsFields("Carla", "secret1", finished)), "no");
}

TEST_F(AccountService, PlaceMembersAndTopTenFollowTheRating) {
  const std::string before = post({{"label1", "0"}});
  ASSERT_EQ(before.substr(0, 3), "ok$");
  // The label1 reply is "ok$" followed by the member count; the earlier count keeps the check
  // valid on a server that other tests have already filled.
  const long long count = std::stoll(before.substr(3));
  // Two members with the same rating: the one who joined first stays above.
  Join(client_, "Tie-Old", "secret1");
  Join(client_, "Tie-New", "secret1");
  Join(client_, "Topper", "secret1");
  // Each member finishes one first game, so by best / kon + kon the ratings become 801, 801 and
  // 991.
  PlayFirstRatedGame(client_, "Tie-Old", "secret1", 800);
  PlayFirstRatedGame(client_, "Tie-New", "secret1", 800);
  PlayFirstRatedGame(client_, "Topper", "secret1", 990);
  EXPECT_EQ(post({{"label1", "0"}}, BodyStyle::kFieldList), "ok$" + std::to_string(count + 3));

  // rows[0] is the leader: an empty leading field, then place, nick, city, country, code, sex and
  // rating, and an empty trailing field.
  const std::string top = post({{P + "kon", "0"}}, BodyStyle::kFieldList);
  const auto rows = ReplyRows(top, 10);
  ASSERT_GE(rows.size(), 3u) << top;
  EXPECT_EQ(top.substr(0, 2), "ok");
  EXPECT_EQ(rows[0], (std::vector<std::string>{"", "1", "Topper", "Moscow", "Russia", "1-001", "M",
                                               "991", ""}));
  // Returns the row index of a nick, or -1 when it is absent; the tie check needs both tied
  // members within the rows.
  const auto at = [&](const std::string& nick) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i][2] == nick) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_LT(at("Tie-Old"), at("Tie-New"));

  // A rating query answers the place that rating would take. 991 ties the leader at place 1, 991.5
  // written with a comma also gets 1, and 801 falls below 991, giving 2.
  EXPECT_EQ(post({{P + "rating", "991"}}), "ok$1");
  EXPECT_EQ(post({{P + "rating", "991,5"}}), "ok$1") << "a comma as decimal separator";
  EXPECT_EQ(post({{P + "rating", "801"}}), "ok$2");
  EXPECT_EQ(post({{P + "rating", "x"}}), "no");
  EXPECT_EQ(post({{"otherkon", "0"}}), "no") << "a game the club does not know";
}

TEST_F(AccountService, ProfileCardKeepsEveryTextExactlyAndRefusesWhatWouldBreakTheReply) {
  Join(client_, "Dora", "secret1");
  // The texts cover apostrophes, ampersands, SQL-like text, URLs with query strings, empty fields
  // and non-ASCII bytes; each must come back byte for byte.
  const std::vector<std::string> texts = {"\xC4\xEE\xF0\xE0",  // Дора
                                          "O'Neil & Sons",
                                          "a=b+c 100% ; DROP TABLE members; --",
                                          "+7 (900) 123-45-67",
                                          "dora@mail.ru",
                                          "https://dora.example/?a=1&b=2",
                                          "dora.skype",
                                          "",
                                          "vk.com/dora",
                                          "@dora",
                                          "",
                                          "",
                                          "",
                                          "youtube.com/@dora"};
  Fields save = {{"nick", "Dora"}, {"pw", "secret1"}, {"labelinfosave", "0"}};
  // The fourteen card fields in the order the read reply lists them; nick, pw and labelinfosave
  // fill slots 0 to 2, so card field i sits at save[i + 3].
  const char* names[] = {"namei",    "name2",   "about",      "telephone", "emailo",
                         "website",  "skype",   "ok",         "vk",        "telegram",
                         "facebook", "twitter", "instagramm", "youtube"};
  for (int i = 0; i < 14; ++i) save.push_back({names[i], texts[i]});
  EXPECT_EQ(post(save), "ok");
  std::string expected = "ok$";
  // The read reply joins the texts with '~' after "ok$", with no separator before the first.
  for (int i = 0; i < 14; ++i) expected += (i ? "~" : "") + texts[i];
  EXPECT_EQ(post({{"nick", "Dora"}, {"labelinforead", "0"}}, BodyStyle::kFieldList), expected);

  // '~' and '$' are the reply's own separators, a tab is refused as well, and 51 characters
  // exceeds the limit for that field.
  for (const std::string& bad :
       std::vector<std::string>{"a~b", "a$b", "tab\there", std::string(51, 'x')}) {
    Fields broken = save;
    broken[5].second = bad;  // about
    EXPECT_EQ(post(broken), "no") << bad;
  }
  Fields older = save;  // the first name under its other field name
  // save[3] is the first card field, and sending it under name1 must fill the same slot.
  older[3] = {"name1", "Dorothea"};
  EXPECT_EQ(post(older), "ok");
  EXPECT_EQ(post({{"nick", "Dora"}, {"labelinforead", "0"}}).substr(0, 12), "ok$Dorothea~");
  older.push_back({"namei", "Dora"});
  EXPECT_EQ(post(older), "no") << "both names at once";
  // Restores the card so that the later checks can compare against expected.
  EXPECT_EQ(post(save), "ok");

  Fields wrongPw = save;
  wrongPw[1].second = "secret2";
  // The edit comes with a wrong password, so the card must stay as it was saved.
  wrongPw[5].second = "changed";
  EXPECT_EQ(post(wrongPw), "no");
  EXPECT_EQ(post({{"nick", "Dora"}, {"labelinforead", "0"}}), expected) << "card unchanged";
  EXPECT_EQ(post({{"nick", "Nobody"}, {"labelinforead", "0"}}), "no");
  // A member with no refill reads a Kibs balance of 0; an unknown nick is refused.
  EXPECT_EQ(post({{"nick", "Dora"}, {"labelkibread", "0"}}), "ok$0");
  EXPECT_EQ(post({{"nick", "Nobody"}, {"labelkibread", "0"}}), "no");
}

}  // namespace
}  // namespace zagadrix::club::test
