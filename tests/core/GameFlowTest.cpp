/*
 * These tests cover the score and rating arithmetic, the rated club game against a scripted
 * account service, and local games played through the round engine on a club file in a temporary
 * folder. Each test builds a GameWorld, which joins the recorders, the scripted service, fixture
 * word bases and a seeded random source into one GameContext and RoundEngine. Tests set state
 * fields first. They then call BeginClubGame, SetUpRound, NextRound and EndGame in the order a
 * game would. Last, they check what the fakes recorded and what the club file or service holds.
 */
#include <gtest/gtest.h>

#include "GameFakes.h"
#include "base/Files.h"
#include "game/GameFlow.h"

namespace zagadrix {
namespace {

using testing::Cp;
using testing::GameWorld;
using testing::SolveRound;

TEST(Scoring, SkipPenaltyGrowsByTenPerBase) {
  // The cases fit 5 + 10 × ((round − 1) / 2) in integer division. For example, round 10 gives 5 +
  // 10 × 4 = 45, and round 20 gives 5 + 10 × 9 = 95.
  const std::pair<int, int> cases[] = {{1, 5}, {2, 5}, {3, 15}, {10, 45}, {19, 95}, {20, 95}};
  for (const auto& [round, penalty] : cases) EXPECT_EQ(SkipPenalty(round), penalty) << round;
}

TEST(Scoring, ExchangesAreFreeAtZeroSkipsHaveNoFloor) {
  struct Case {
    int score, round, after_swap, after_skip;
  } const cases[] = {
      {1000, 1, 999, 995}, {1, 3, 0, -14}, {0, 1, 0, -5}, {50, 19, 49, -45}, {-45, 20, -45, -140}};
  for (const Case& c : cases) {
    GameState swap, skip;
    swap.CurrentScore = skip.CurrentScore = c.score;
    swap.Round = skip.Round = c.round;
    ChargeSwap(swap);
    ChargeSkip(skip);
    EXPECT_EQ(swap.CurrentScore, c.after_swap) << c.score;
    EXPECT_EQ(skip.CurrentScore, c.after_skip) << c.score;
  }
}

// The rating is F / K + K: the finished scores' sum over the games begun, plus the games begun.
TEST(Scoring, RatingStepsKeepAverageOverGamesBegunPlusGames) {
  int k = 0;
  double rating = 0, finished_sum = 0;
  const int finished[] = {700, -1, 820, -1, -1, 400};  // -1: a game left unfinished
  for (const int score : finished) {
    // Starting game k rescales F / (k − 1) + (k − 1) to F / k + k. After one game finished with
    // 700, starting game 2 gives 700 / 2 + 2 = 352.
    rating = RatingOnStart(++k, rating);
    EXPECT_NEAR(rating, finished_sum / k + k, 1e-9) << "start of game " << k;
    if (score < 0) continue;
    finished_sum += score;
    // Finishing adds score / k. At game 3, the start gives 700 / 3 + 3 and the 820 finish brings
    // it to 1520 / 3 + 3.
    rating = RatingOnFinish(k, score, rating);
    EXPECT_NEAR(rating, finished_sum / k + k, 1e-9) << "end of game " << k;
  }
  // With a count of zero, both steps return the rating as passed.
  EXPECT_DOUBLE_EQ(RatingOnStart(0, 12.5), 12.5);
  EXPECT_DOUBLE_EQ(RatingOnFinish(0, 900, 12.5), 12.5);
}

// ----- Club games -----

// A signed-in member about to play for rating: four games begun, two finished with 2000 in all.
void PrepareRatedGame(GameWorld& w) {
  w.state.AccountState = kRatedGame;
  w.state.PlayerSlot = kClubAccountSlot;
  w.club.nick = "Tester";
  w.club.stored.Kon = 4;
  // 504 fits the rule F / K + K with K = 4 and F = 2000. Sessions holds the two finished games.
  w.club.stored.Rating = 4 + 2000.0 / 4;
  w.club.stored.Best = 800;
  w.club.stored.Sessions = 2;
}

class ClubGame : public ::testing::Test {
 protected:
  void SetUp() override { PrepareRatedGame(w_); }
  GameWorld w_;
};

TEST_F(ClubGame, NewRatedGameCountsAtOnceAndStartsAtRoundOne) {
  // Beginning counts the game at once: Kon 4 becomes 5, and the rating becomes 2000 / 5 + 5 = 405.
  // The local account mirrors what the service now stores.
  ASSERT_TRUE(BeginClubGame(w_.context));
  EXPECT_EQ(w_.club.stored.Kon, 5);
  EXPECT_NEAR(w_.club.stored.Rating, 2000.0 / 5 + 5, 1e-9);
  EXPECT_EQ(w_.account, w_.club.stored);
  w_.engine.SetUpRound(true);
  EXPECT_EQ(w_.state.Round, 1);
  EXPECT_EQ(w_.state.CurrentScore, StartScore);
  EXPECT_EQ(w_.state.InitialScore, 0);
  // The nick is padded with spaces to the 20-character name width.
  EXPECT_EQ(w_.state.PlayerName, "Tester" + std::string(14, ' '));
}

TEST_F(ClubGame, SavedRatedGameResumesWithoutCountingAndIsClearedOnTheService) {
  w_.club.stored.KonL = 7;
  w_.club.stored.Score = 930;
  // A saved game (KonL 7, score 930) is not counted again. Its fields are cleared on the service,
  // so it can be resumed only once, while the local copy keeps KonL.
  ASSERT_TRUE(BeginClubGame(w_.context));
  EXPECT_EQ(w_.club.stored.Kon, 4);
  EXPECT_EQ(w_.club.stored.KonL, 0);
  EXPECT_EQ(w_.club.stored.Score, 0);
  EXPECT_EQ(w_.account.KonL, 7);  // kept here for StartGame
  w_.engine.SetUpRound(true);
  // Resuming starts at KonL + 1, with the saved score as both the current and the initial score.
  EXPECT_EQ(w_.state.Round, 8);
  EXPECT_EQ(w_.state.CurrentScore, 930);
  EXPECT_EQ(w_.state.InitialScore, 930);
}

TEST_F(ClubGame, FailedStartFallsBackToNoAccount) {
  struct Case {
    const char* what;
    int failing_reads, failing_saves;
    int saves;
  } const cases[] = {{"read fails: nothing sent", 1, 0, 0}, {"save fails", 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    PrepareRatedGame(w);
    w.club.failing_reads = c.failing_reads;
    w.club.failing_saves = c.failing_saves;
    const TKibGame before = w.club.stored;
    EXPECT_FALSE(BeginClubGame(w.context));
    EXPECT_EQ(w.club.saves, c.saves);
    EXPECT_EQ(w.club.stored, before);
    EXPECT_EQ(w.state.AccountState, kNoAccount);
    EXPECT_EQ(w.windows.messages,
              std::vector<std::string>{Cp("Не удалось установить связь с сервером!")});
    if (c.failing_saves > 0) {
      EXPECT_EQ(w.account.Kon, before.Kon);  // put back after the failed write
      EXPECT_DOUBLE_EQ(w.account.Rating, before.Rating);
    }
  }
}

TEST_F(ClubGame, LeavingEarlySavesTheRoundOnTheService) {
  ASSERT_TRUE(BeginClubGame(w_.context));
  w_.engine.SetUpRound(true);
  // Six NextRound calls on solved rounds move round 1 to round 7.
  for (int i = 0; i < 6; ++i) {
    w_.state.RoundSolved = true;
    w_.engine.NextRound();
  }
  w_.state.CurrentScore = 960;
  // An unfinished rated game stores its round and score on the service. Sessions stays as it was,
  // the stats report {7, false}, and no top ten write or end dialog follows.
  EndGame(w_.context);
  EXPECT_EQ(w_.club.stored.KonL, 7);
  EXPECT_EQ(w_.club.stored.Score, 960);
  EXPECT_EQ(w_.club.stored.Sessions, 2);
  EXPECT_EQ(w_.club.stats, (std::vector<std::pair<int, bool>>{{7, false}}));
  EXPECT_EQ(w_.state.AccountState, kAccountSignedIn);
  EXPECT_EQ(w_.club.rated_running, false);
  EXPECT_EQ(w_.windows.end_dialogs, 0);
  EXPECT_TRUE(w_.club.top_ten_scores.empty());
}

// The first six fields are inputs and the rest are expected outcomes. An end_bonus of −1 marks a
// credit that the service refused.
struct FinishCase {
  const char* what;
  int score;
  int place;
  bool kibs_ok;
  int failing_top_ten;
  std::deque<bool> answers;
  // expected
  int end_place, end_bonus;
  std::vector<int> credited;
  int balance_reads, dialogs, writes;
};

TEST_F(ClubGame, FinishedGameUpdatesTotalsAndGoesToTheWorldTopTen) {
  // The cases give a bonus of 25 for first place, 10 for places two to four, and none for twelfth.
  // A refused credit sets EndBonus to −1 and skips the balance read. A failed write asks to
  // repeat: Yes writes again, while No leaves place 0 and no dialog. A score of 599 falls below
  // the minimum, so nothing is written.
  const FinishCase cases[] = {
      {"first place", 900, 1, true, 0, {}, 1, 25, {25}, 1, 1, 1},
      {"third place", 700, 3, true, 0, {}, 3, 10, {10}, 1, 1, 1},
      {"twelfth place", 650, 12, true, 0, {}, 12, 0, {}, 1, 1, 1},
      {"credit fails", 700, 2, false, 0, {}, 2, -1, {10}, 0, 1, 1},
      {"write fails, Yes, then works", 700, 4, true, 1, {true}, 4, 10, {10}, 1, 1, 2},
      {"write fails, No", 700, 4, true, 1, {false}, 0, 0, {}, 0, 0, 1},
      {"below the minimum", 599, 1, true, 0, {}, 0, 0, {}, 0, 0, 0},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    w.state.AccountState = kRatedGame;
    w.club.stored.Kon = 3;
    w.club.stored.Rating = 3 + 1200.0 / 3;
    w.club.stored.Best = 650;
    w.club.stored.KonL = 0;
    w.club.top_ten_place = c.place;
    w.club.kibs_ok = c.kibs_ok;
    w.club.failing_top_ten = c.failing_top_ten;
    w.windows.answers = c.answers;
    w.state.Round = 20;
    w.state.RoundsSinceStart = 20;
    w.state.CurrentScore = c.score;
    // Round 20 with 20 rounds since the start counts as completed. Sessions goes from 0 to 1, and
    // the rating becomes (1200 + score) / 3 + 3.
    EndGame(w.context);
    EXPECT_EQ(w.club.stored.Sessions, 1);
    EXPECT_EQ(w.club.stored.Best, std::max(650, c.score));
    EXPECT_NEAR(w.club.stored.Rating, (1200.0 + c.score) / 3 + 3, 1e-9);
    EXPECT_EQ(w.club.stats, (std::vector<std::pair<int, bool>>{{20, true}}));
    EXPECT_EQ(w.state.EndPlace, c.end_place);
    EXPECT_EQ(w.state.EndBonus, c.end_bonus);
    if (c.end_place != 0) {
      EXPECT_EQ(w.state.EndScore, c.score);
    }
    EXPECT_EQ(w.club.credited, c.credited);
    EXPECT_EQ(w.club.balance_reads, c.balance_reads);
    EXPECT_EQ(w.windows.end_dialogs, c.dialogs);
    EXPECT_EQ(static_cast<int>(w.club.top_ten_scores.size()), c.writes);
    // Club games never open the local result window.
    EXPECT_TRUE(w.windows.result_windows.empty());
    EXPECT_EQ(w.state.AccountState, kAccountSignedIn);
    if (c.failing_top_ten > 0) {
      EXPECT_EQ(w.windows.questions.back(), Cp("Не удалось записать результат игры! Повторить?"));
    }
  }
}

TEST_F(ClubGame, LostConnectionAsksToRepeatAndNoKeepsTheServiceAsItWas) {
  w_.state.Round = 7;
  w_.state.CurrentScore = 950;
  w_.club.failing_saves = 2;
  // Each retry reads again before it saves. The answer Yes, then No gives two reads and two failed
  // saves, and the local account is put back to the totals as read.
  w_.windows.answers = {true, false};
  const TKibGame before = w_.club.stored;
  EndGame(w_.context);
  EXPECT_EQ(w_.club.reads, 2);
  EXPECT_EQ(w_.club.saves, 2);
  EXPECT_EQ(w_.club.stored, before);
  EXPECT_EQ(w_.account, before);  // the totals as read, not the failed change
  EXPECT_EQ(w_.windows.questions,
            std::vector<std::string>(2, Cp("Не удалось установить связь с сервером!\nПовторить?")));
  EXPECT_EQ(w_.state.AccountState, kAccountSignedIn);

  // Yes until it works.
  GameWorld again;
  again.state.AccountState = kRatedGame;
  again.state.Round = 7;
  again.state.CurrentScore = 950;
  again.club.failing_reads = 1;
  again.club.failing_saves = 1;
  // The read failure and the save failure each ask once. After the two Yes answers, the round and
  // score reach the service.
  again.windows.answers = {true, true};
  EndGame(again.context);
  EXPECT_EQ(again.club.stored.KonL, 7);
  EXPECT_EQ(again.club.stored.Score, 950);
  EXPECT_EQ(again.windows.questions.size(), 2u);
}

// ----- Local games through the engine -----

class LocalGames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<ChampionEntry> champions;
    for (int i = 0; i < kChampionCount; ++i) {
      // Ten champions score 800 down to 440 in steps of 40. The file is written whole and must
      // pass CheckClubFile before any game uses it.
      champions.push_back({Cp("Чемпион"), 800 - 40 * i});  // 800 .. 440
    }
    ASSERT_TRUE(WriteFileAtomic(w_.club_file.path(), BuildClubFile(champions, "tst")).ok());
    ASSERT_TRUE(w_.club_file.CheckClubFile());
  }

  // Starts a new player's game and returns after round `rounds` is solved (skipping the first
  // `skips` rounds unsolved). Returns the exchanges made.
  int PlayNewGame(const std::string& name, int rounds, int skips = 0) {
    w_.state.PlayerSlot = kNewPlayerSlot;
    w_.state.PlayerName = PadRight(name, kPlayerNameWidth);
    w_.state.PlayerPasswordCode = EncodePasswordCode("ab");
    w_.engine.SetUpRound(true);
    return PlayOn(rounds, skips);
  }

  int PlayOn(int last_round, int skips = 0) {
    int exchanges = 0;
    for (;;) {
      // Skipped rounds cost their skip penalty but add nothing to the returned exchange count.
      if (skips > 0) {
        --skips;
        w_.engine.NextRound();
        continue;
      }
      exchanges += SolveRound(w_.engine);
      EXPECT_TRUE(w_.state.RoundSolved) << "round " << w_.state.Round;
      if (w_.state.Round >= last_round) return exchanges;
      w_.engine.NextRound();
    }
  }

  std::string Slot(int slot) { return w_.club_file.ReadSlot(slot); }

  // The fixed seed makes the rounds, and so the exchange counts, repeat from run to run.
  GameWorld w_{20261216};
};

TEST_F(LocalGames, GameLeftAtRoundSevenResumesAtRoundEightWithItsScore) {
  const int exchanges = PlayNewGame("Ivan", 7);
  // Each exchange costs exactly one point while the score stays above zero.
  EXPECT_EQ(w_.state.CurrentScore, StartScore - exchanges);
  EXPECT_GT(exchanges, 7);
  EndGame(w_.context);
  EXPECT_FALSE(w_.state.GameCompleted);
  // Leaving a new player's game stores the name, score, round 7 and password code in slot 1.
  EXPECT_EQ(Slot(1), FormatRecordLine("Ivan", StartScore - exchanges, 7, EncodePasswordCode("ab")));
  EXPECT_EQ(w_.club.stats, (std::vector<std::pair<int, bool>>{{7, false}}));
  EXPECT_EQ(w_.windows.end_dialogs, 0);

  w_.state = GameState{};
  w_.state.PlayerSlot = 1;
  w_.state.PlayerPasswordCode = EncodePasswordCode("ab");
  w_.engine.SetUpRound(true);
  EXPECT_EQ(w_.state.Round, 8);
  EXPECT_EQ(w_.state.CurrentScore, StartScore - exchanges);
  EXPECT_EQ(w_.state.InitialScore, StartScore - exchanges);
  EXPECT_EQ(w_.state.PlayerName, PadRight("Ivan", 20));
  EXPECT_EQ(w_.state.RoundsSinceStart, 1);
  // Loading the slot empties it, so the game can be resumed only once.
  EXPECT_TRUE(IsEmptySlot(Slot(1)));  // resumed once only
}

TEST_F(LocalGames, GameFinishedAtRoundTwentyEntersTheChampions) {
  const int exchanges = PlayNewGame("Olga", 20);
  const int score = StartScore - exchanges;
  ASSERT_GE(score, WorldTopTenMinimum);
  // No next round is offered after round 20.
  EXPECT_FALSE(w_.view.next_enabled.value_or(true));
  EndGame(w_.context);
  EXPECT_TRUE(w_.state.GameCompleted);
  EXPECT_EQ(w_.state.EndScore, score);
  int place = 1;  // one below every champion (800, 760, … 440) who scored more
  // For a score of 700, the champions with 800, 760 and 720 are ahead, so the place is 4.
  for (int i = 0; i < kChampionCount; ++i) place += 800 - 40 * i > score ? 1 : 0;
  ASSERT_LE(place, kChampionCount);
  EXPECT_EQ(w_.state.EndPlace, place);
  const std::vector<std::string> lines = w_.club_file.ReadLines();
  // ReadLines is zero-based, so place 1 lands at index kFirstChampionLine − 1.
  EXPECT_EQ(lines[static_cast<std::size_t>(kFirstChampionLine - 2 + place)],
            FormatChampionLine("Olga", score));
  EXPECT_EQ(w_.windows.end_dialogs, 1);
  EXPECT_EQ(w_.windows.result_windows, std::vector<int>{score});
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) EXPECT_TRUE(IsEmptySlot(Slot(slot)));
  EXPECT_EQ(w_.club.stats, (std::vector<std::pair<int, bool>>{{20, true}}));
}

TEST_F(LocalGames, GameSkippedToTheEndBelowTheTableIsNotEntered) {
  PlayNewGame("Petr", 1);
  // Round 1 is solved, so this step costs nothing. The loop then skips rounds 2 to 20, each at its
  // own penalty.
  w_.engine.NextRound();
  for (int round = 2; round <= 20; ++round) w_.engine.NextRound();  // skip 2..20
  ASSERT_TRUE(w_.state.RoundSolved);
  // 440 is the lowest champion score, so this game cannot enter the table. The file must stay byte
  // for byte as it was.
  ASSERT_LT(w_.state.CurrentScore, 440);
  const std::string before = ReadWholeFile(w_.club_file.path()).value_or("");
  EndGame(w_.context);
  EXPECT_EQ(w_.state.EndPlace, 0);
  EXPECT_EQ(w_.windows.end_dialogs, 1);
  EXPECT_TRUE(w_.windows.result_windows.empty());
  EXPECT_EQ(ReadWholeFile(w_.club_file.path()).value_or(""), before);
}

TEST_F(LocalGames, SixthUnfinishedGamePushesOutTheLowestSlot) {
  // Game k skips k − 1 rounds before solving one, so each scores lower than the one before.
  std::vector<int> scores;
  for (int k = 1; k <= 6; ++k) {
    // Only the game state is reset between games; the club file keeps every saved slot.
    w_.state = GameState{};
    PlayNewGame("P" + std::to_string(k), k, k - 1);
    scores.push_back(w_.state.CurrentScore);
    EndGame(w_.context);
  }
  for (int k = 1; k < 6; ++k) ASSERT_LT(scores[k], scores[k - 1]);
  // With five slots full, the sixth game takes the lowest-scoring slot, P5's, even though its own
  // score is lower still.
  const std::string names[] = {"P1", "P2", "P3", "P4", "P6"};
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    EXPECT_EQ(FieldOf(Slot(slot), kNameField), PadRight(names[slot - 1], 20)) << slot;
  }
}

TEST(StartGame, SavedRoundOutsideTheGameIsClampedSoANextRoundExists) {
  // A saved round of 25 is brought down to 20 and −3 up to 1. The saved score of 500 is kept
  // either way.
  for (const int saved : {25, -3}) {
    GameWorld w;
    std::vector<std::string> lines = SplitLines(BuildClubFile({}, "tst"));
    lines[0] = FormatRecordLine("X", 500, saved, "");
    ASSERT_TRUE(WriteFileAtomic(w.club_file.path(), SealClubLines(lines)).ok());
    w.state.PlayerSlot = 1;
    w.engine.SetUpRound(true);
    EXPECT_EQ(w.state.Round, saved > 0 ? 20 : 1);
    EXPECT_EQ(w.state.CurrentScore, 500);
  }
}

}  // namespace
}  // namespace zagadrix
