// Starting and ending a game: the player's slot, resuming a saved local or club game, the
// rated game's totals on the club service, saving into the club file, the champions table and
// the World Top Ten.
#pragma once

#include <string>

#include "base/Random.h"
#include "game/ClubFile.h"
#include "game/GamePorts.h"
#include "game/GameState.h"
#include "game/WordBases.h"

namespace zagadrix {

// Everything a game touches. The program's instance uses Game(), CurrentGame(),
// GameWordBases() and GameRandom(); tests build their own.
struct GameContext {
  GameState& state;
  TKibGame& account;  // the signed-in account's totals
  ClubFile& club_file;
  WordBases& words;
  RandomSource& random;
  ClubGameService& club;
  GameWindows& windows;
};

// The record line of the game in the save slot layout: name, score, round on screen, password
// code.
std::string GameRecordLine(const GameState& state);

// Begins a game for state.PlayerSlot, leaving Round at the round before the first one to play:
//   6, or 7 without a saved club game: Round 0, CurrentScore StartScore, InitialScore 0;
//   1..5: name, round and score from the save slot, and the slot is freed;
//   7 with account.KonL > 0: round KonL and score account.Score.
// For 7 the name is the account's nick. RoundsSinceStart and the word bases' memory of the
// previous word are reset. A saved round outside 0..19 is taken as the nearest of them, so the
// game always has a next round.
void StartGame(GameContext& game);

// Opens a rated game (AccountState 3) on the club service: reads the totals; without a saved
// game Kon rises by one and the rating takes the new game in; the service's saved game is
// cleared (KonL, Score 0) and the totals written. A failed write puts Kon and Rating back; KonL
// and Score are put back locally in every case so that StartGame can resume from them.
// Returns true when both requests succeeded; otherwise shows "Не удалось установить связь с
// сервером!", sets AccountState 1 and returns false (the caller rebuilds the menu).
bool BeginClubGame(GameContext& game);

// Ends the game on screen (the exit button): a rated game's totals go to the club service,
// asking "Повторить?" while it fails; world statistics get the rounds played; a local game is
// saved in a slot or, at round 20, entered into the champions table with the end-of-game dialog
// and the World Top Ten result window; a finished rated game of WorldTopTenMinimum or more is
// written to the club's World Top Ten with its Kibs bonus and the end-of-game dialog. Finally a
// rated game falls back to AccountState 2. The caller rebuilds the menu.
void EndGame(GameContext& game);

}  // namespace zagadrix
