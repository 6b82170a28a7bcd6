// Rated games started and ended through the game flow, with the club requests of the game
// plugged in, against the real club service: totals, rating, the club's World Top Ten with its
// Kibs bonus, world statistics, and the questions asked when the service is gone.
#include <gtest/gtest.h>

#include <deque>

#include "ClubE2E.h"
#include "base/Random.h"
#include "club/ClubPorts.h"
#include "club/Kib_UServer.h"
#include "club/UServer.h"
#include "club/UUsers.h"
#include "game/ClubFile.h"
#include "game/GameFlow.h"
#include "game/GameTexts.h"
#include "game/WordBases.h"

namespace zagadrix::club::e2e {
namespace {

class RecordingWindows : public GameWindows {
 public:
  void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return false;
  }
  void ShowMessageWindow(const std::string& text) override { messages.push_back(text); }
  void ShowEndOfGameDialog() override { ++endDialogs; }
  void OpenResultWindow(int score) override { resultWindows.push_back(score); }

  std::vector<std::string> errors, questions, messages;
  int endDialogs = 0;
  std::vector<int> resultWindows;
};

class RatedGame : public ClubE2E {
 protected:
  void SetUp() override {
    ClubE2E::SetUp();
    addresses_ = ClubAddresses{[this] { return acc(); }, [this] { return photos(); },
                               [this] { return records(); }, [this] { return stats(); }};
  }

  // Creates the member and signs in as the account window does.
  void SignIn(const std::string& nick, const std::string& pw) {
    TKibUser u;
    u.Nick = nick;
    u.Pw = pw;
    u.City = "Paris";
    u.Country1 = "France";
    u.Country2 = "1-015";
    u.Sex = 'W';
    u.EMail = "a@b.c";
    u.DateR = "01.02.2024";
    u.R01 = u.R02 = u.R03 = "xxx";
    ASSERT_EQ(CreateAccount(http_, acc(), u), CreateResult::kCreated);
    ASSERT_TRUE(LogIn(http_, acc(), nick, pw, club_.CurrentUser));
    state_.AccountState = kAccountSignedIn;
  }

  // The member ticks "play for the rating" and starts; true when the game may start.
  bool Begin() {
    state_.AccountState = kRatedGame;
    state_.PlayerSlot = kClubAccountSlot;
    return BeginClubGame(game_);
  }

  // The member leaves the game at `round` with `score`.
  void End(int round, int score, int roundsPlayed) {
    state_.Round = round;
    state_.CurrentScore = score;
    state_.RoundsSinceStart = roundsPlayed;
    EndGame(game_);
  }

  TKibGame ServiceTotals() {
    TKibGame t;
    EXPECT_TRUE(ReadGameTotals(http_, acc(), club_.CurrentUser.Nick, club_.CurrentUser.Pw, t));
    return t;
  }

  GameState state_;
  TKibGame account_;
  RecordingWindows windows_;
  ClubFile clubFile_{dir_.path() + "/Zagadrix.clb", windows_};
  WordBases words_;
  RandomSource random_;
  TClubState club_;
  ClubAddresses addresses_;
  ClubGameRequests requests_{http_, club_, addresses_};
  GameContext game_{state_, account_, clubFile_, words_, random_, requests_, windows_};
};

TEST_F(RatedGame, FinishedGamesGoToTheTotalsTheRatingAndTheClubTopTen) {
  SignIn("Ann", "annpw1");
  ASSERT_TRUE(Begin());
  EXPECT_EQ(ServiceTotals().Kon, 1);
  EXPECT_DOUBLE_EQ(ServiceTotals().Rating, 1.0);
  End(20, 850, 20);

  const TKibGame t = ServiceTotals();
  EXPECT_EQ(t.Kon, 1);
  EXPECT_EQ(t.Sessions, 1);
  EXPECT_EQ(t.Best, 850);
  EXPECT_DOUBLE_EQ(t.Rating, 851.0);
  EXPECT_EQ(t.KonL, 0);
  EXPECT_EQ(state_.EndScore, 850);
  EXPECT_EQ(state_.EndPlace, 1);
  EXPECT_EQ(state_.EndBonus, 25);
  EXPECT_EQ(club_.CurrentUser.R04, 25) << "the balance is read back";
  EXPECT_EQ(ReadKibs(http_, acc(), "Ann"), 25);
  EXPECT_EQ(windows_.endDialogs, 1);
  EXPECT_TRUE(windows_.questions.empty());
  EXPECT_EQ(state_.AccountState, kAccountSignedIn);
  EXPECT_FALSE(club_.RatedGameRunning);

  // A second member finishing lower takes place 2 and the smaller bonus.
  SignIn("Bob", "bobpw1");
  ASSERT_TRUE(Begin());
  End(20, 700, 20);
  EXPECT_EQ(state_.EndPlace, 2);
  EXPECT_EQ(state_.EndBonus, 10);
  EXPECT_EQ(club_.CurrentUser.R04, 10);

  RecordList table;
  ASSERT_TRUE(ReadRecordTable(http_, records(), kClubTable, table));
  EXPECT_EQ(table[0].Nick, "Ann");
  EXPECT_EQ(table[0].Country, "France") << "the club table holds the short name";
  EXPECT_EQ(table[0].City, "Paris");
  EXPECT_EQ(table[0].R07, "W");
  EXPECT_EQ(table[0].Score, 850);
  EXPECT_EQ(table[1].Nick, "Bob");

  TKibStat s;
  ASSERT_TRUE(ReadStats(http_, stats(), GameId, s));
  EXPECT_EQ(s.StatX[0], 40);
  EXPECT_EQ(s.StatX[1], 2);
}

TEST_F(RatedGame, AGameLeftEarlyIsSavedAndTakenUpAgain) {
  SignIn("Ann", "annpw1");
  ASSERT_TRUE(Begin());
  End(7, 931, 7);
  TKibGame t = ServiceTotals();
  EXPECT_EQ(t.KonL, 7);
  EXPECT_EQ(t.Score, 931);
  EXPECT_EQ(windows_.endDialogs, 0);
  EXPECT_EQ(state_.AccountState, kAccountSignedIn);

  ASSERT_TRUE(Begin());
  EXPECT_EQ(account_.KonL, 7) << "kept locally so that the game resumes at round 8";
  EXPECT_EQ(account_.Score, 931);
  t = ServiceTotals();
  EXPECT_EQ(t.Kon, 1) << "taking up the saved game begins no new one";
  EXPECT_EQ(t.KonL, 0);
  EXPECT_EQ(t.Score, 0);

  End(20, 640, 13);
  t = ServiceTotals();
  EXPECT_EQ(t.Sessions, 1);
  EXPECT_DOUBLE_EQ(t.Rating, 641.0);
  TKibStat s;
  ASSERT_TRUE(ReadStats(http_, stats(), GameId, s));
  EXPECT_EQ(s.StatX[0], 20);
  EXPECT_EQ(s.StatX[1], 1);
}

TEST_F(RatedGame, WithTheServiceGoneTheGameFallsBackWithoutHanging) {
  SignIn("Ann", "annpw1");
  server().stop();
  EXPECT_FALSE(Begin());
  ASSERT_EQ(windows_.messages.size(), 1u);
  EXPECT_EQ(windows_.messages[0], Shown(kTextNoConnection));
  EXPECT_EQ(state_.AccountState, kNoAccount);

  // A game under way when the service goes: the member is asked and declines.
  state_.AccountState = kRatedGame;
  End(20, 850, 20);
  EXPECT_FALSE(windows_.questions.empty());
  EXPECT_EQ(windows_.endDialogs, 0);
  EXPECT_EQ(state_.AccountState, kAccountSignedIn);
}

}  // namespace
}  // namespace zagadrix::club::e2e
