#include "game/random.h"

#include <chrono>

namespace game {

int TRandomGenerator::Next(int n) {
  state_ = state_ * 134775813u + 1u;
  if (n <= 0) return 0;
  // The high bits of the state scaled to the range: uniform enough and free of modulo bias patterns
  // of the low bits.
  return int((uint64_t(state_) * uint64_t(n)) >> 32);
}

uint32_t TRandomGenerator::ClockSeed() {
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return uint32_t(uint64_t(ticks) ^ (uint64_t(ticks) >> 32));
}

}  // namespace game
