/*
 * Holds the process-wide game and account records, the score charges and the rating formulas.
 */
#include "game/GameState.h"

#include <algorithm>

namespace zagadrix {

int SkipPenalty(int round) {
  // Round 7 gives base 4 and a penalty of 35; round 20 gives 95; round 0 is treated as 1, giving
  // 5.
  const int base = (std::clamp(round, 1, RoundsPerGame) + 1) / 2;
  return 5 + 10 * (base - 1);
}

GameState& Game() {
  static GameState game;
  return game;
}

TKibGame& CurrentGame() {
  static TKibGame totals;
  return totals;
}

void ChargeSwap(GameState& game) {
  if (game.CurrentScore > 0) game.CurrentScore -= SwapCost;
}

void ChargeSkip(GameState& game) { game.CurrentScore -= SkipPenalty(game.Round); }

double RatingOnStart(int k, double r) {
  if (k <= 0) return r;
  // k = 2, r = 10 gives 1 × 9 / 2 + 2 = 6.5.
  return (k - 1) * (r - (k - 1)) / k + k;
}

double RatingOnFinish(int k, int s, double r) {
  if (k <= 0) return r;
  // k = 2, r = 6.5, s = 700 gives (9 + 700) / 2 + 2 = 356.5.
  return (k * (r - k) + s) / k + k;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

}  // namespace zagadrix
