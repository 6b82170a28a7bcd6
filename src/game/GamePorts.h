// What the game rules need from the windows and from the club service, as two small
// interfaces. The window layer and the club layer implement them; tests use recorders.
#pragma once

#include <optional>
#include <string>

#include "game/GameState.h"

namespace zagadrix {

// The windows the game rules open. Every text is code page 1251; "\n" separates lines.
class GameWindows {
 public:
  virtual ~GameWindows() = default;

  // An error box with one OK button; returns when it is closed.
  virtual void ShowErrorBox(const std::string& text) = 0;
  // A Yes/No confirmation; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // The general message window.
  virtual void ShowMessageWindow(const std::string& text) = 0;
  // The end-of-game dialog, built from EndScore, EndPlace, EndBonus and AccountState.
  virtual void ShowEndOfGameDialog() = 0;
  // The World Top Ten result window of a local game, for the final score.
  virtual void OpenResultWindow(int score) = 0;
};

// The club requests a game makes for the signed-in account. Each reports failure through its
// result and changes nothing on failure.
class ClubGameService {
 public:
  virtual ~ClubGameService() = default;

  // The account's nick, as the club knows it.
  virtual std::string AccountNick() = 0;
  // Reads the account's game totals into `totals` (a fresh record). True on success.
  virtual bool ReadGameTotals(TKibGame& totals) = 0;
  // Writes the account's game totals. True when the service confirmed.
  virtual bool SaveGameTotals(const TKibGame& totals) = 0;
  // Reports a game left to world statistics: rounds begun since start or resume, and whether
  // the game reached round 20. A failure is ignored.
  virtual void SendGameStats(int rounds_since_start, bool completed) = 0;
  // Writes a finished rated game's score to the club's World Top Ten table; the place the
  // service returned, or nothing on failure.
  virtual std::optional<int> WriteTopTenRecord(int score) = 0;
  // Credits `kibs` of the club currency to the account. True on success.
  virtual bool ChangeKibs(int kibs) = 0;
  // Reads the account's balance back into the account record. True on success.
  virtual bool ReadKibs() = 0;
  // Marks whether a rated game is under way (the account window turns read-only while it is).
  virtual void SetRatedGameRunning(bool running) = 0;
};

}  // namespace zagadrix
