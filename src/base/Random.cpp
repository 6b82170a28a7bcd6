/*
 * Wraps a 64-bit Mersenne Twister seeded from the high-resolution clock. Once FixSeed runs,
 * Randomize stops re-seeding, so the sequence stays reproducible. GameRandom hands out one
 * instance, created on first use.
 */
#include "base/Random.h"

#include <chrono>

namespace zagadrix {
namespace {

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

RandomSource::RandomSource() : engine_(ClockSeed()) {}

void RandomSource::Randomize() {
  if (!fixed_) engine_.seed(ClockSeed());
}

void RandomSource::FixSeed(std::uint64_t seed) {
  engine_.seed(seed);
  fixed_ = true;
}

int RandomSource::Random(int n) {
  if (n <= 0) return 0;
  // A fresh distribution on each call maps the engine's output evenly onto 0..n-1.
  std::uniform_int_distribution<int> pick(0, n - 1);
  return pick(engine_);
}

RandomSource& GameRandom() {
  static RandomSource source;
  return source;
}

}  // namespace zagadrix
