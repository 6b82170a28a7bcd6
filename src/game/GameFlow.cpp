/*
 * Starts and ends a game by moving data between GameState, the club file and the club service.
 * StartGame fills the state from a save slot, from the account totals or with fresh values. For a
 * rated game, BeginClubGame first reads the totals into game.account, and StartGame's slot-7
 * branch resumes from them. EndGame builds the record line before anything else changes, then
 * sends a rated game's totals and the statistics. It then saves the game locally, enters it in the
 * champions table or writes it to the World Top Ten.
 */
#include "game/GameFlow.h"

#include <algorithm>

#include "game/GameTexts.h"

namespace zagadrix {
namespace {

// A resumed game continues with the round after the saved one, which must exist.
int ResumableRound(int saved_round) { return std::clamp(saved_round, 0, RoundsPerGame - 1); }

// Place 1 earns 25 Kibs and places 2..10 earn 10; place 0 or any other value earns nothing.
int BonusForPlace(int place) {
  if (place == 1) return 25;
  if (place >= 2 && place <= 10) return 10;
  return 0;
}

// Reads the account's totals, applies `change` and writes them; a failed write puts back the
// totals as read. True when both requests succeeded.
template <typename Change>
bool UpdateTotals(GameContext& game, Change change) {
  TKibGame totals;
  // The change is applied to freshly read totals, so each retry starts again from the service's
  // values.
  if (!game.club.ReadGameTotals(totals)) return false;
  game.account = totals;
  const TKibGame kept = game.account;
  change(game.account);
  if (game.club.SaveGameTotals(game.account)) return true;
  game.account = kept;
  return false;
}

void SaveRatedGame(GameContext& game) {
  const GameState& s = game.state;
  const auto change = [&s](TKibGame& t) {
    // For example, a game left at round 20 with 700 points over Best 650 sets Best 700, counts a
    // session and clears the saved game; one left at round 12 stores KonL 12 and the current
    // score.
    if (s.Round >= RoundsPerGame && t.Best < s.CurrentScore) t.Best = s.CurrentScore;
    if (s.Round >= RoundsPerGame) {
      t.Sessions += 1;
      t.Rating = RatingOnFinish(t.Kon, s.CurrentScore, t.Rating);
      t.KonL = 0;
      t.Score = 0;
    } else {
      t.KonL = s.Round;
      t.Score = s.CurrentScore;
    }
  };
  // Declining leaves game.account holding the totals as last read, or unchanged if the read itself
  // failed.
  while (!UpdateTotals(game, change)) {
    if (!game.windows.AskYesNo(Shown(kTextNoConnection) + "\n" + Shown(kTextRepeat))) return;
  }
}

void WriteRatedTopTen(GameContext& game) {
  GameState& s = game.state;
  for (;;) {
    const std::optional<int> place = game.club.WriteTopTenRecord(s.CurrentScore);
    if (place) {
      s.EndPlace = *place;
      s.EndScore = s.CurrentScore;
      s.EndBonus = BonusForPlace(*place);
      bool ok = true;
      // Only places 1..10 are credited; a failed credit shows EndBonus -1 in the dialog and skips
      // reading the balance back.
      if (*place >= 1 && *place <= 10 && !game.club.ChangeKibs(s.EndBonus)) {
        s.EndBonus = -1;
        ok = false;
      }
      if (ok) game.club.ReadKibs();
      game.windows.ShowEndOfGameDialog();
      return;
    }
    // Declining gives up without an end-of-game dialog.
    if (!game.windows.AskYesNo(Shown(kTextResultNotWritten) + " " + Shown(kTextRepeat))) return;
  }
}

}  // namespace

std::string GameRecordLine(const GameState& state) {
  return FormatRecordLine(state.PlayerName, state.CurrentScore, state.Round,
                          state.PlayerPasswordCode);
}

void StartGame(GameContext& game) {
  GameState& s = game.state;
  const int slot = s.PlayerSlot;
  if (slot >= 1 && slot <= kSaveSlotCount) {
    const std::string line = game.club_file.ReadSlot(slot);
    s.PlayerName = PadRight(FieldOf(line, kNameField), kPlayerNameWidth);
    // A saved round of 25 becomes 19, so round 20 is still played.
    s.Round = ResumableRound(ReadClubNumber(FieldOf(line, kSlotRoundField)));
    s.CurrentScore = s.InitialScore = ReadClubNumber(FieldOf(line, kSlotScoreField));
    // Freed only after its fields are read, because the slots below move up into it.
    game.club_file.TakeSavedGame(slot);
  } else if (slot == kClubAccountSlot && game.account.KonL > 0) {
    s.PlayerName = PadRight(game.club.AccountNick(), kPlayerNameWidth);
    s.Round = ResumableRound(game.account.KonL);
    s.CurrentScore = s.InitialScore = game.account.Score;
  } else {
    // For slot 6 the name already in the state is kept.
    if (slot == kClubAccountSlot)
      s.PlayerName = PadRight(game.club.AccountNick(), kPlayerNameWidth);
    s.Round = 0;
    s.InitialScore = 0;
    s.CurrentScore = StartScore;
  }
  s.RoundsSinceStart = 0;
  game.words.ResetForNewGame();
}

bool BeginClubGame(GameContext& game) {
  bool ok = false;
  TKibGame totals;
  if (game.club.ReadGameTotals(totals)) {
    TKibGame& t = game.account;
    t = totals;
    const TKibGame kept = t;
    if (t.KonL == 0) {
      t.Kon += 1;
      // KonL 0 means nothing is saved, so this counts as a new game: Kon 4 becomes 5 and the
      // rating is recomputed with k = 5.
      t.Rating = RatingOnStart(t.Kon, t.Rating);
    }
    t.KonL = 0;
    t.Score = 0;
    ok = game.club.SaveGameTotals(t);
    if (!ok) {
      t.Kon = kept.Kon;
      t.Rating = kept.Rating;
    }
    // Restored even on success, so the local copy still shows the saved game for StartGame.
    t.KonL = kept.KonL;
    t.Score = kept.Score;
  }
  if (!ok) {
    game.windows.ShowMessageWindow(Shown(kTextNoConnection));
    game.state.AccountState = kNoAccount;
  }
  return ok;
}

void EndGame(GameContext& game) {
  GameState& s = game.state;
  const std::string record = GameRecordLine(s);
  const bool rated = s.AccountState == kRatedGame;
  // Only a game standing at exactly round 20 counts as completed.
  const bool completed = s.Round == RoundsPerGame;

  if (rated) SaveRatedGame(game);
  game.club.SendGameStats(s.RoundsSinceStart, completed);

  if (!rated) {
    s.GameCompleted = completed;
    if (!completed) {
      game.club_file.SaveUnfinishedGame(record);
    } else {
      const ChampionPlace entry = game.club_file.EnterChampion(record);
      s.EndScore = entry.score;
      s.EndPlace = entry.place;
      game.windows.ShowEndOfGameDialog();
      if (s.CurrentScore >= WorldTopTenMinimum) game.windows.OpenResultWindow(s.CurrentScore);
    }
  } else if (completed && s.CurrentScore >= WorldTopTenMinimum) {
    WriteRatedTopTen(game);
  }

  if (rated) {
    s.AccountState = kAccountSignedIn;
    game.club.SetRatedGameRunning(false);
  }
}

}  // namespace zagadrix
