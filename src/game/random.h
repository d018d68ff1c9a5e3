#pragma once
// A small seeded pseudo-random generator: a 32-bit linear congruential generator (multiplier
// 134775813, increment 1). The same seed always gives the same draws, so a run is reproducible.
#include <cstdint>

namespace game {

class TRandomGenerator {
 public:
  explicit TRandomGenerator(uint32_t seed = 0) : state_(seed) {}
  // Restarts the sequence from `seed`.
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }
  // A uniform integer in 0 .. n - 1 (0 when n <= 0).
  int Next(int n);
  // A seed taken from the clock.
  static uint32_t ClockSeed();

 private:
  uint32_t state_;
};

}  // namespace game
