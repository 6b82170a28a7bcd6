// The World Top Ten, result, chat, statistics and passport windows against the real club
// service on loopback (a fresh data folder for each test), on the offscreen platform. With
// ZAGADRIX_WORLD_PICTURES set to a folder, some tests also save pictures of their windows there,
// for looking at them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ClubHarness.h"
#include "QtTestEnvironment.h"
#include "base/Files.h"
#include "club/HttpTransport.h"
#include "club/Kib_FChat.h"
#include "club/Kib_FServerInfo.h"
#include "club/Kib_FServerRead.h"
#include "club/Kib_FServerWrite.h"
#include "club/Kib_FStat.h"
#include "club/Kib_UServer.h"
#include "club/UServer.h"
#include "media/KibQuizButton.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "settings/Settings.h"

namespace zagadrix {
namespace {

using club::test::ClubServer;
using club::test::TempDir;

// The game's own HTTP client, counting the transfers it makes.
class CountingTransport : public club::HttpTransport {
 public:
  // Counts each request before passing it to a real curl client, so a test can take `sent` before
  // some clicks and compare it afterwards to prove that those clicks made no transfer.
  std::optional<club::HttpReply> Send(const club::HttpRequest& request) override {
    ++sent;
    return client_.Send(request);
  }
  int sent = 0;

 private:
  club::CurlTransport client_;
};

// Builds a QString from a UTF-8 literal; the Cyrillic texts the windows draw are compared through
// it.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Does nothing unless ZAGADRIX_WORLD_PICTURES is set, so ordinary runs write no files.
void SavePicture(QWidget& window, const QString& name) {
  const QByteArray folder = qgetenv("ZAGADRIX_WORLD_PICTURES");
  if (folder.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(folder));
  // Pending events are handled before the grab so that paints queued by show() are in the picture.
  QCoreApplication::processEvents();
  window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

class WorldWindowsTest : public ::testing::Test {
 protected:
  // Settings() is shared by every test, so it is reset to defaults here and pointed at this test's
  // own server; otherwise one test's passport, URLs or tab would carry into the next.
  void SetUp() override {
    // Chat messages are not spaced out here, so a test can write several at once.
    server_ = std::make_unique<ClubServer>(folder_.path() + "/club",
                                           std::vector<std::string>{"--chat-interval", "0"});
    // A server that fails to start ends the test with its log attached.
    ASSERT_TRUE(server_->start()) << server_->log();
    TKibSettings& s = Settings();
    s = TKibSettings();
    s.ServerPathPlain = server_->url("/records");
    s.ServerStatPlain = server_->url("/stats");
    SetPassport("Ann", "1-015", "Paris", "W");
    TopTenTab = club::kWindowsTab;
  }
  void TearDown() override { server_->stop(); }

  // Writes the four passport fields straight into the shared settings; windows created afterwards
  // read them from there.
  static void SetPassport(const std::string& nick, const std::string& country,
                          const std::string& city, const std::string& sex) {
    TKibSettings& s = Settings();
    s.ServerNick = nick;
    s.ServerCountry = country;
    s.ServerCity = city;
    s.ServerSex = sex;
  }

  // Writes a result as another copy of the game would.
  void Seed(int table, const std::string& nick, const std::string& city, int score) {
    // Every seeded record has country "1-001" and sex "M"; only the nick, city and score vary.
    club::RecordEntry entry{nick, city, "1-001", score, "M"};
    // Goes through seeder_ rather than http_, so seeding never moves the counter a test compares.
    ASSERT_TRUE(club::WriteRecord(seeder_, server_->url("/records"), table, entry).Ok);
  }
  void SeedMessage(int n) {
    const club::Passport writer{"Bob", "1-001", "Rome", "M"};
    const std::tm when{};
    ASSERT_TRUE(club::SendChatMessage(seeder_, server_->url("/records"), writer,
                                      "message " + std::to_string(n), when));
  }

  TempDir folder_;
  std::unique_ptr<ClubServer> server_;
  club::CurlTransport seeder_;
  // Given to the windows whose transfers a test counts.
  CountingTransport http_;
};

// ---- The result window and the World Top Ten ----

TEST_F(WorldWindowsTest, AResultOf600SentFromTheResultWindowAppearsInTheTableWithItsPlace) {
  // Bob's 700 outranks the 600 that the window will send, so the expected place is 2.
  Seed(club::kWindowsTable, "Bob", "Rome", 700);
  // The window opens modally, as at the end of a game; the player sends and closes it.
  QStringList card;
  bool sent_enabled_after = true;
  // OpenResultWindow runs its own modal loop and returns only when the window closes, so the
  // player's actions are queued on a zero-delay timer that fires once that loop is running.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<TFormServerWrite*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ButtonSend->isEnabled());
    QTest::mouseClick(window->ButtonSend, Qt::LeftButton);
    card = window->DrawnTexts();
    // Read before closing: after a good send the button is expected to be disabled, so the same
    // result cannot be sent twice.
    sent_enabled_after = window->ButtonSend->isEnabled();
    QTest::keyClick(window, Qt::Key_Escape);  // ignored
    EXPECT_TRUE(window->isVisible());
    window->ButtonClose->click();
  });
  OpenResultWindow(nullptr, 600);

  EXPECT_EQ(ResultPlace, 2);
  EXPECT_TRUE(ResultSent);
  EXPECT_FALSE(sent_enabled_after);
  // The last four texts on the card are the score and place labels with their values.
  EXPECT_EQ(card.mid(card.size() - 4), (QStringList{U("Ваш счёт:"), "600", U("Ваше место:"), "2"}));

  TFormServerRead table;
  table.Http = &http_;
  table.show();
  SavePicture(table, "top-ten");
  // The table rows (place, nick, city, score), then the game count, then the player's own row
  // again, here Ann at place 2 with 600.
  EXPECT_EQ(table.DrawnTexts(),
            (QStringList{"1.", "Bob", "Rome", "700", "2.", "Ann", "Paris", "600", U("Всего игр: 2"),
                         "2.", "Ann", "Paris", "600"}));
}

// The nick must be Latin without blanks and the city longer than one letter, but a Cyrillic city
// is accepted.
TEST_F(WorldWindowsTest, TheSendButtonNeedsALatinNickAndAGoodCity) {
  const struct {
    const char* nick;
    const char* city;
    bool enabled;
  } cases[] = {
      {"Ann", "Paris", true}, {"Ann", "Париж", true},      {"Аня", "Paris", false},
      {"Ann", "P", false},    {"Ann Lee", "Paris", false},
  };
  for (const auto& c : cases) {
    SetPassport(FromQString(U(c.nick)), "1-015", FromQString(U(c.city)), "W");
    TFormServerWrite window;
    // A no-op, so that show() cannot open a real passport dialog in the middle of the loop.
    window.OpenPassport = [] {};
    window.show();
    EXPECT_EQ(window.ButtonSend->isEnabled(), c.enabled) << c.nick << " / " << c.city;
  }
}

TEST_F(WorldWindowsTest, TheFirstShowOpensThePassportOnlyWhileTheNickIsIncognito) {
  for (const char* nick : {"Incognito", "Ann"}) {
    SetPassport(nick, "1-015", "Paris", "W");
    int opened = 0;
    TFormServerWrite window;
    // Changes the nick the way a player filling in the passport would, so the redrawn card can be
    // checked for "Zed".
    window.OpenPassport = [&] {
      ++opened;
      Settings().ServerNick = "Zed";
    };
    window.show();
    QApplication::processEvents();
    window.hide();
    // Shown a second time to check that only the first show opens the passport.
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(opened, std::string(nick) == "Incognito" ? 1 : 0) << nick;
    if (opened) {
      EXPECT_TRUE(window.DrawnTexts().contains("Zed"));
    }
  }
}

TEST_F(WorldWindowsTest, AFailedWriteShowsTheMessageAndKeepsSendEnabled) {
  ResultScore = 640;
  // -1 marks "not written", so any change to the place would show up.
  ResultPlace = -1;
  TFormServerWrite window;
  QStringList errors;
  window.ShowError = [&](const QString& text) { errors << text; };
  window.show();
  // Stopped after show(), so the window opened against a live server and only the send itself
  // fails.
  server_->stop();
  window.SendClick();
  EXPECT_EQ(errors, QStringList{U("Не удалось записать результат игры!")});
  EXPECT_EQ(ResultPlace, -1);
  EXPECT_FALSE(ResultSent);
  EXPECT_TRUE(window.ButtonSend->isEnabled());
  EXPECT_FALSE(window.DrawnTexts().contains(U("Ваше место:")));
}

TEST_F(WorldWindowsTest, TheAndroidTabShowsItsTableAndTheSelectedTabSendsNothing) {
  Seed(club::kAndroidTable, "Droid", "Oslo", 800);
  Seed(club::kWindowsTable, "Bob", "Rome", 700);
  TFormServerRead window;
  window.Http = &http_;
  window.show();
  ASSERT_TRUE(window.DrawnTexts().contains("Bob"));

  // The failure message below says which of these clicks land on the selected tab or between tabs;
  // this first click selects the Android tab.
  QTest::mouseClick(window.ImageTable, Qt::LeftButton, {}, QPoint(308, 3));
  EXPECT_EQ(TopTenTab, club::kAndroidTab);
  // Place, nick and score only; the player's own results at the fixed city find nothing.
  EXPECT_EQ(window.DrawnTexts(), (QStringList{"1.", "Droid", "800", U("Всего игр: 1")}));

  // Baseline: the clicks below must leave it unchanged.
  const int sent = http_.sent;
  for (const QPoint at : {QPoint(356, 51), QPoint(330, 20), QPoint(300, 20), QPoint(240, 52)}) {
    QTest::mouseClick(window.ImageTable, Qt::LeftButton, {}, at);
  }
  EXPECT_EQ(http_.sent, sent) << "the selected tab and the space between tabs send nothing";
  EXPECT_EQ(TopTenTab, club::kAndroidTab);

  QTest::mouseClick(window.ImageTable, Qt::LeftButton, {}, QPoint(424, 51));
  EXPECT_EQ(TopTenTab, club::kClubTab);
  // The title holds "#" when there is no club result for a signed-out player.
  EXPECT_EQ(window.windowTitle(), "#") << "no club result of the signed-out player";
}

TEST_F(WorldWindowsTest, RefreshHidesItsButtonUntilTheTimerShowsItAgain) {
  TFormServerRead window;
  window.show();
  // The refresh button stays hidden for this 10-second interval after a click.
  EXPECT_EQ(window.Timer1->interval(), 10000);
  EXPECT_TRUE(window.Timer1->isActive());
  window.ButtonRefresh->click();
  EXPECT_TRUE(window.ButtonRefresh->isHidden());
  // Restarted at 20 ms, so the test need not wait the full 10 seconds for the button to return.
  window.Timer1->start(20);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.ButtonRefresh->isHidden(); }, 2000));
}

// ---- The chat ----

TEST_F(WorldWindowsTest, AMessageWithBlanksAndAmpersandTravelsWithUnderscoresAndShowsBlanks) {
  SetPassport("Ann", "1-015", "Paris", "W");
  TFormChat window;
  window.Http = &http_;
  // Fixes the time shown in the message header: tm_mon is zero-based and tm_year counts from 1900,
  // so this is 9:05:07 on 04.03.2024.
  window.LocalTime = [] {
    std::tm t{};
    t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7, t.tm_mday = 4, t.tm_mon = 2, t.tm_year = 124;
    return t;
  };
  window.show();
  EXPECT_EQ(window.DrawnTexts(), QStringList());
  ASSERT_TRUE(window.EditMessage->isEnabled());
  window.EditMessage->setText(U("Привет & пока_да"));
  QTest::keyClick(window.EditMessage, Qt::Key_Return);

  club::RecordList chat;
  ASSERT_TRUE(club::ReadRecordTable(seeder_, server_->url("/records"), club::kChatTable, chat));
  // Blanks and the ampersand each travel as '_', while the underscore already in the text is kept
  // as it is.
  EXPECT_EQ(ToQString(chat[0].R10), U("Привет___пока_да"));
  EXPECT_EQ(chat[0].Score, 1) << "the first message of an empty chat";
  // One slot: its number, a header of city, time, date, program name and nick, and then the text
  // with every underscore drawn as a blank.
  EXPECT_EQ(window.DrawnTexts(), (QStringList{"1.", "Paris : 9:05:07 04.03.2024 Zagadrix 4.2 : Ann",
                                              U("Привет   пока да")}));
  EXPECT_TRUE(window.EditMessage->text().isEmpty());
  // The field stays locked until Timer1 fires, which is every 15 s normally and 20 ms here.
  EXPECT_FALSE(window.EditMessage->isEnabled());

  EXPECT_EQ(window.Timer1->interval(), 15000);
  window.Timer1->start(20);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.EditMessage->isEnabled(); }, 2000));
}

TEST_F(WorldWindowsTest, TheEleventhMessagePushesTheOldestOffTheBoard) {
  // Ten messages fill the board, so the next one has to push the oldest off.
  for (int n = 1; n <= 10; ++n) SeedMessage(n);
  TFormChat window;
  window.show();
  ASSERT_EQ(window.DrawnTexts().first(), "1.");
  window.EditMessage->setText("eleventh");
  window.ButtonSend->click();
  const QStringList& texts = window.DrawnTexts();
  // The slot numbers keep counting, so the board now runs from "2." to "11.".
  ASSERT_EQ(texts.size(), 30);  // ten slots of three texts
  SavePicture(window, "chat");
  EXPECT_EQ(texts.first(), "2.") << "the oldest left, the top slot holds the second";
  EXPECT_TRUE(texts[1].endsWith(" : Bob"));
  // texts[28] is a header whose time is not fixed in this test, so it is compared only by its
  // ending.
  EXPECT_EQ(texts.mid(27), (QStringList{"11.", texts[28], "eleventh"}));
  EXPECT_TRUE(texts[28].endsWith(" : Ann"));
}

// Unlike the send button, the chat accepts the Incognito and Cyrillic nicks; an empty or
// one-letter city, or a one-letter nick, locks the field.
TEST_F(WorldWindowsTest, TheMessageFieldFollowsThePassport) {
  const struct {
    const char* nick;
    const char* city;
    bool enabled;
  } cases[] = {
      {"Incognito", "Moscow", true}, {"Аня", "Москва", true}, {"Incognito", "", false},
      {"Incognito", "M", false},     {"A", "Moscow", false},
  };
  for (const auto& c : cases) {
    SetPassport(FromQString(U(c.nick)), "1-001", FromQString(U(c.city)), "M");
    TFormChat window;
    window.show();
    EXPECT_EQ(window.EditMessage->isEnabled(), c.enabled) << c.nick << " / " << c.city;
  }
}

TEST_F(WorldWindowsTest, AFailedSendKeepsTheTextAndAnEmptyFieldSendsNothing) {
  TFormChat window;
  window.Http = &http_;
  QStringList errors;
  window.ShowError = [&](const QString& text) { errors << text; };
  window.show();
  const int sent = http_.sent;
  // An empty field neither sends a request nor shows an error.
  window.SendClick();
  EXPECT_EQ(http_.sent, sent);
  EXPECT_TRUE(errors.isEmpty());

  server_->stop();
  window.EditMessage->setText("hello there");
  window.SendClick();
  // The text stays in the field and the field stays enabled, so the player can try again.
  EXPECT_EQ(errors, QStringList{U("Не удалось отправить сообщение!")});
  EXPECT_EQ(window.EditMessage->text(), "hello there");
  EXPECT_TRUE(window.EditMessage->isEnabled());
}

// ---- World statistics ----

TEST_F(WorldWindowsTest, StatisticsReadAndALikeCountUpAndSaveTheMark) {
  // One start and one like by Bob, so before the click Value(2), the like count, is 1 and
  // Value(3), the last liker, is Bob.
  ASSERT_TRUE(club::SendStart(seeder_, server_->url("/stats"), GameId, true));
  ASSERT_TRUE(club::SendLike(seeder_, server_->url("/stats"), GameId, "Bob"));
  TKibSettings settings = Settings();
  // Stat2 false is the "not yet liked" mark; a confirmed like sets it and saves it.
  settings.Stat2 = false;
  settings.ServerNick = "Incognito";
  // The window saves its settings as Zagadrix.ini in this folder; they are reloaded further down.
  const std::string folder = folder_.path() + "/";
  TFStat window(settings, folder);
  QStringList asked;
  window.AskNick = [&](const QString& current) {
    asked << current;
    // The one-letter "x" is refused, so the current nick is asked for again and "Zed" is accepted.
    return asked.size() == 1 ? QString("x") : QString("Zed");  // a bad nick is asked again
  };
  window.show();
  EXPECT_EQ(window.Value(0), "1");
  EXPECT_EQ(window.Value(1), "1");
  EXPECT_EQ(window.Value(2), "1");
  EXPECT_EQ(window.Value(3), "Bob");
  ASSERT_TRUE(window.ButtonLike->isEnabled());

  SavePicture(window, "statistics");
  window.ButtonLike->click();
  EXPECT_EQ(asked, (QStringList{"Incognito", "Incognito"}));
  EXPECT_EQ(window.Value(2), "2");
  EXPECT_EQ(window.Value(3), "Zed");
  EXPECT_FALSE(window.ButtonLike->isEnabled());

  TKibSettings saved;
  // Reading the file back proves that the mark and the new nick were saved to disk, not only
  // changed in memory.
  LoadSettings(saved, folder + "Zagadrix.ini", [] { return std::nullopt; });
  EXPECT_TRUE(saved.Stat2);
  EXPECT_EQ(saved.ServerNick, "Zed");

  // Built from the same settings, whose Stat2 the first window set, so the button starts disabled.
  TFStat again(settings, folder);
  again.show();
  EXPECT_EQ(again.Value(2), "2") << "the club counted the like";
  EXPECT_EQ(again.Value(3), "Zed");
  EXPECT_FALSE(again.ButtonLike->isEnabled());
}

TEST_F(WorldWindowsTest, KeepingIncognitoSendsTheLikeWithIt) {
  TKibSettings settings = Settings();
  settings.Stat2 = false;
  settings.ServerNick = "Incognito";
  TFStat window(settings, folder_.path() + "/");
  // Returning the current nick unchanged keeps Incognito.
  window.AskNick = [](const QString& current) { return current; };
  window.show();
  window.LikeClick();
  club::TKibStat stat;
  ASSERT_TRUE(club::ReadStats(seeder_, server_->url("/stats"), GameId, stat));
  // Stat4 holds the nick sent with the like.
  EXPECT_EQ(stat.Stat4, "Incognito");
  EXPECT_EQ(settings.ServerNick, "Incognito");
}

// ---- A stopped service ----

TEST_F(WorldWindowsTest, AStoppedServiceGivesNoConnectEverywhere) {
  server_->stop();
  TFormServerRead table;
  table.show();
  // The table shows "No Connect" twice, with an empty text between them.
  EXPECT_EQ(table.DrawnTexts(), (QStringList{"No Connect", "", "No Connect"}));

  TFormChat chat;
  chat.show();
  EXPECT_EQ(chat.DrawnTexts(), QStringList{"No Connect"});

  TKibSettings settings = Settings();
  settings.Stat2 = false;
  TFStat stats(settings, folder_.path() + "/");
  stats.show();
  EXPECT_EQ(stats.Value(0), "No Connect");
  EXPECT_EQ(stats.Value(2), "");
  stats.LikeClick();
  // The like was never confirmed, so Stat2 stays false and the button stays enabled.
  EXPECT_TRUE(stats.ButtonLike->isEnabled()) << "an unconfirmed like may be sent again";
  EXPECT_FALSE(settings.Stat2);
}

// ---- The passport ----

class PassportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.show();
    // Made active so that the focus checks in the tests are meaningful; the default settings must
    // already form a valid passport.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ASSERT_TRUE(window_.PassportValid());
  }
  TKibSettings settings_;
  // Declared after settings_, so settings_ already exists when the window is built from it.
  TFormServerInfo window_{settings_};
};

TEST_F(PassportTest, AnEmptiedCityKeepsThePassportOpenAndNickChangesUnstored) {
  SavePicture(window_, "passport");
  window_.EditCity->clear();
  EXPECT_FALSE(window_.PassportValid());
  EXPECT_FALSE(window_.ButtonOk->isEnabled());
  // The cleared city is not stored: the saved value stays "Moscow" while the field is invalid.
  EXPECT_EQ(settings_.ServerCity, "Moscow");

  window_.EditNick->setText("Zed");
  EXPECT_EQ(settings_.ServerNick, "Incognito") << "a change while the city is bad";
  window_.ButtonOk->setFocus();
  // close() returns false because the window refuses to close while the passport is invalid.
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.EditCity->hasFocus()) << "the focus goes to the bad field";
  window_.ButtonOk->setFocus();
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.EditCity->hasFocus());

  window_.EditNick->setText("Z");
  // With both fields bad, the focus goes to the nick first.
  window_.close();
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.EditNick->hasFocus()) << "a bad nick takes the focus first";

  window_.EditNick->setText("Zed");
  window_.EditCity->setText("Oslo");
  EXPECT_TRUE(window_.PassportValid());
  EXPECT_EQ(settings_.ServerCity, "Oslo");
  // "Zed" was typed while the city was bad, so it was never stored; storing Oslo does not store it
  // either.
  EXPECT_EQ(settings_.ServerNick, "Incognito") << "each field is stored by its own change";
  window_.ButtonOk->click();
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(PassportTest, TypedCharactersTheCheckRefusesNeverReachTheField) {
  window_.EditNick->clear();
  window_.EditNick->setFocus();
  // The blank and the symbols are dropped as they are typed, and each accepted keystroke is stored
  // at once.
  QTest::keyClicks(window_.EditNick, "Al x#$&*y");
  EXPECT_EQ(window_.EditNick->text(), "Alxy");
  QTest::keyClick(window_.EditNick, Qt::Key_Backspace);
  EXPECT_EQ(window_.EditNick->text(), "Alx");
  EXPECT_EQ(settings_.ServerNick, "Alx");
}

TEST_F(PassportTest, ContinentCountryAndSexEditTheSettings) {
  // Index 5 gives continent 6 with country 000, and country index 54 then gives "6-054".
  window_.ComboContinent->setCurrentIndex(5);
  EXPECT_EQ(settings_.ServerCountry, "6-000");
  window_.ComboCountry->setCurrentIndex(54);
  EXPECT_EQ(settings_.ServerCountry, "6-054");
  window_.ComboSex->setCurrentIndex(1);
  EXPECT_EQ(settings_.ServerSex, "W");
  window_.ComboSex->setCurrentIndex(0);
  EXPECT_EQ(settings_.ServerSex, "M");
}

}  // namespace
}  // namespace zagadrix
