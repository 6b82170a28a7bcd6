// The game's random source: uniform Random(n) and re-seeding from the clock.
#pragma once

#include <cstdint>
#include <random>

namespace zagadrix {

class RandomSource {
 public:
  // Starts seeded from the clock.
  RandomSource();
  virtual ~RandomSource() = default;

  // Re-seeds from the clock, unless a test has fixed the seed with FixSeed.
  virtual void Randomize();

  // Seeds with `seed` and makes later Randomize calls keep the sequence going instead of
  // re-seeding, so that a whole game can be replayed.
  void FixSeed(std::uint64_t seed);

  // Uniform on 0..n-1. Returns 0 when n <= 0.
  virtual int Random(int n);

 private:
  std::mt19937_64 engine_;
  bool fixed_ = false;
};

// The one random source of the running program, shared by the word bases and the round engine.
RandomSource& GameRandom();

}  // namespace zagadrix
