/*
 * Checks a member's sent game totals against the stored ones and accepts only the steps a real
 * game makes. RatingOnStart and RatingOnFinish supply the exact ratings that the begin and finish
 * checks must match. JudgeTotals tries its cases in a fixed order: no change, then begin, then
 * take up, then leave, then finish. The first case that fits decides the step.
 */
#include "rules/TotalsRules.h"

#include <algorithm>
#include <cmath>

namespace zagadrix::club {

namespace {

// Ratings travel with 15 significant digits; allow for that and for the game's own arithmetic.
bool SameRating(double a, double b) {
  // Relative tolerance: for 1000 against 1000.000001 the bound is about 1.000000001e-6, so the
  // 1e-6 difference counts as the same rating.
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool SameCounters(const Totals& a, const Totals& b) {
  return a.kon == b.kon && a.best == b.best && a.sessions == b.sessions &&
         SameRating(a.rating, b.rating);
}

bool NoSavedGame(const Totals& t) { return t.konl == 0 && t.score == 0; }

}  // namespace

// Finished scores before the new game are (k-1)*(rating-(k-1)); they are spread over k games and k
// is added. For example, kon 3 and rating 10 give 16/3+3, about 8.33.
double RatingOnStart(std::int64_t kon, double rating) {
  const double k = static_cast<double>(kon);
  return (k - 1) * (rating - (k - 1)) / k + k;
}

// This equals rating + score/k. For example, kon 4, rating 10 and score 20 give (24+20)/4+4 = 15.
double RatingOnFinish(std::int64_t kon, std::int64_t score, double rating) {
  const double k = static_cast<double>(kon);
  return (k * (rating - k) + static_cast<double>(score)) / k + k;
}

std::optional<TotalsStep> JudgeTotals(const Totals& stored, const Totals& sent,
                                      const GameRules& game) {
  TotalsStep step{sent, std::nullopt};
  // The sent `playing` flag is ignored; it stays as stored unless a step below changes it.
  step.next.playing = stored.playing;
  const bool sameSaved = sent.konl == stored.konl && sent.score == stored.score;

  if (SameCounters(stored, sent) && sameSaved) return step;

  // Begin: a new game when none is saved, or take up the saved one.
  if (NoSavedGame(sent) && stored.konl == 0 && sent.kon == stored.kon + 1 &&
      sent.best == stored.best && sent.sessions == stored.sessions &&
      SameRating(sent.rating, RatingOnStart(sent.kon, stored.rating))) {
    step.next.playing = true;
    return step;
  }
  if (NoSavedGame(sent) && stored.konl > 0 && SameCounters(stored, sent)) {
    step.next.playing = true;
    return step;
  }
  // Leaving or finishing needs a game under way: one was begun, none is saved, and at least one
  // game exists.
  if (!stored.playing || stored.konl != 0 || stored.kon < 1) return std::nullopt;

  // Leave the game under way unfinished.
  if (SameCounters(stored, sent) && sent.konl >= 1 && sent.konl < game.rounds &&
      sent.score >= game.lowestScore && sent.score <= game.startScore) {
    step.next.playing = false;
    return step;
  }

  // Finish it: the score follows from the rating step, which must then match exactly.
  if (NoSavedGame(sent) && sent.kon == stored.kon && sent.sessions == stored.sessions + 1) {
    const double k = static_cast<double>(stored.kon);
    // Inverts RatingOnFinish: kon 4, stored 10 and sent 15 give back a score of 20.
    const double scoreReal = k * (sent.rating - stored.rating);
    // The ±1 margin lets rounding happen before the exact range check below.
    if (!std::isfinite(scoreReal) || scoreReal < game.lowestScore - 1 ||
        scoreReal > game.startScore + 1) {
      return std::nullopt;
    }
    const auto score = static_cast<std::int64_t>(std::llround(scoreReal));
    if (score < game.lowestScore || score > game.startScore) return std::nullopt;
    // Rounding could hide a fractional score, so the sent rating must equal the one the whole
    // score gives.
    if (!SameRating(sent.rating, RatingOnFinish(stored.kon, score, stored.rating))) {
      return std::nullopt;
    }
    if (sent.best != std::max(stored.best, score)) return std::nullopt;
    step.next.playing = false;
    step.finishedScore = score;
    return step;
  }
  return std::nullopt;
}

}  // namespace zagadrix::club
