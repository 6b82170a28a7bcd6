// The state of one game and the rules that turn play into numbers: the constants, the running
// score with its charges, the club member's game totals and the rating formula.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zagadrix {

// This game's number among the club's games; sent with statistics and record requests.
inline constexpr int GameId = 73;
// Rounds ("коны") in one game; round r uses word base (r + 1) / 2.
inline constexpr int RoundsPerGame = 20;
// Score of a game begun from round 1.
inline constexpr int StartScore = 1000;
// Charged for every exchange of two letters.
inline constexpr int SwapCost = 1;
// Smallest final score that may enter the World Top Ten.
inline constexpr int WorldTopTenMinimum = 600;

// Charged for leaving round 1..20 unsolved: 5 for rounds 1–2, ten more per base, 95 for 19–20.
// A round outside 1..20 is taken as the nearest of them.
int SkipPenalty(int round);

// The widths of the player's name and password as the game holds them (blank-padded).
inline constexpr std::size_t kPlayerNameWidth = 20;
inline constexpr std::size_t kPlayerPasswordWidth = 5;

// Values of AccountState.
inline constexpr int kNoAccount = 1;  // no club account signed in
inline constexpr int kAccountSignedIn = 2;
inline constexpr int kRatedGame = 3;  // a rated club game is being played

// Who plays (PlayerSlot): 1..5 a saved local game in that slot, 6 a new local player, 7 the
// signed-in club account.
inline constexpr int kNewPlayerSlot = 6;
inline constexpr int kClubAccountSlot = 7;

// A club member's game totals as the account service keeps them. The same record serves
// several of the club's games, so most fields mean nothing here; they stay zero and are
// neither sent nor shown by this game.
struct TKibGame {
  std::int32_t Kon = 0;       // games begun with this account
  std::int32_t Score = 0;     // score of the unfinished game saved on the service; 0 if none
  std::int32_t Sessions = 0;  // games played to round 20
  double Rating = 0.0;        // club rating: F / Kon + Kon (F = sum of finished scores)
  char PlayNow = 'N';         // set to "N" whenever the record is read
  std::int32_t R1 = 0;        // kept and written back unchanged
  std::string R2 = "#";       // kept and written back unchanged; "#" when the service sends nothing
  std::int32_t Place = 0;     // place in the club rating (read by a separate request)
  std::int32_t Best = 0;      // best final score of a finished game
  std::int32_t Best5 = 0, Best6 = 0, Best7 = 0, Best8 = 0;
  std::int32_t KonL = 0;  // round at which the saved unfinished game was left; 0 if none
  char WindA = 0, WindB = 0;
  std::uint8_t WhoL = 0, SkL = 0;
  std::int32_t Bank = 0;
  std::uint8_t DoBank = 0;
  std::int32_t Win = 0, WinL = 0, Won = 0, WonL = 0, Nih = 0, NihL = 0, Sco = 0, ScoL = 0;

  bool operator==(const TKibGame&) const = default;
};

// The game in progress. Texts are code page 1251.
struct GameState {
  int Round = 0;               // current round 1..20; 0 before the first round of a game
  int CurrentScore = 0;        // the running score ("Текущий счёт")
  int InitialScore = 0;        // 0 for a game begun from round 1, else the score it resumed with
  int RoundsSinceStart = 0;    // rounds begun since the game was started or resumed
  bool RoundSolved = false;    // the round on screen is finished (solved, or skipped on round 20)
  bool InGame = false;         // the game screen is up
  bool GameCompleted = false;  // the game was left at round 20
  int PlayerSlot = kNewPlayerSlot;
  std::string PlayerName = std::string(kPlayerNameWidth, ' ');
  std::string PlayerPassword = std::string(kPlayerPasswordWidth, ' ');
  std::string PlayerPasswordCode;  // PlayerPassword in the club file's stored form (15 digits)
  int AccountState = kNoAccount;
  // Results handed to the end-of-game dialog.
  int EndScore = 0;
  int EndPlace = 0;
  int EndBonus = 0;
};

// The game of the running program.
GameState& Game();

// The signed-in club account's game totals, filled by the account requests.
TKibGame& CurrentGame();

// An exchange costs SwapCost while the score is above 0; at 0 and below exchanges are free.
void ChargeSwap(GameState& game);

// Skipping the current round costs its SkipPenalty, with no lower bound.
void ChargeSkip(GameState& game);

// The rating after a new game has raised Kon to k (k > 0): (k − 1) × (r − (k − 1)) / k + k.
// The average part falls at once because one more game is counted. Returns r unchanged when
// k <= 0, where the formula has no meaning.
double RatingOnStart(int k, double r);

// The rating after finishing a game with final score s (Kon stays k):
// (k × (r − k) + s) / k + k. Returns r unchanged when k <= 0.
double RatingOnFinish(int k, int s, double r);

// Pads `text` with blanks on the right, or cuts it, to exactly `width` bytes.
std::string PadRight(std::string_view text, std::size_t width);

}  // namespace zagadrix
