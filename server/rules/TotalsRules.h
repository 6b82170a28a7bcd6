// Which changes of a member's game totals a real game can make. The game writes its totals
// itself (begin a game, leave it unfinished, finish it); the service accepts only the steps of
// that flow, so the rating and the finished results cannot be made up.
#pragma once

#include <cstdint>
#include <optional>

#include "rules/Games.h"
#include "store/ClubStore.h"

namespace zagadrix::club {

// The rating after beginning game number `kon` (rating = finished scores / games + games).
double RatingOnStart(std::int64_t kon, double rating);
// The rating after finishing a game with `score`; `kon` does not change.
double RatingOnFinish(std::int64_t kon, std::int64_t score, double rating);

struct TotalsStep {
  Totals next;                                // what to store (the sent totals, with `playing`)
  std::optional<std::int64_t> finishedScore;  // set when the step finished a game
};

// Judges the sent totals against the stored ones. Accepted steps:
// - nothing changed;
// - begin a new game (no saved game): kon + 1, the start rating, no saved game;
// - take up the saved game: the saved round and score cleared, nothing else changed;
// - leave the game under way unfinished at round 1..rounds-1 with its score;
// - finish the game under way: one more finished game, the finish rating for a score in the
//   game's range, the best score raised to it when higher.
// Nothing for any other change. R1 and R2 are kept as sent.
std::optional<TotalsStep> JudgeTotals(const Totals& stored, const Totals& sent,
                                      const GameRules& game);

}  // namespace zagadrix::club
