/*
 * Keeps running figures from game events and ticks, and copies them whenever an end message comes.
 * A defeat leaves the running figures counting; a victory freezes them until the next GameStarted
 * resets everything.
 */
#include "game/summary/game_summary.h"

#include <cmath>
#include <cstdio>

namespace game {

// 12530 ticks give 2 minutes, 125 % 60 = 5 seconds and 30 hundredths: "2:05.30".
std::string FormatPlayTime(uint64_t ticks) {
  char text[48];
  std::snprintf(text, sizeof text, "%llu:%02llu.%02llu", static_cast<unsigned long long>(ticks / 6000),
                static_cast<unsigned long long>(ticks / 100 % 60), static_cast<unsigned long long>(ticks % 100));
  return text;
}

std::string FormatAccuracy(double percent) { return std::to_string(std::lround(percent)) + " %"; }

void GameSummaryCounter::OnGameEvent(const GameEvent& e) {
  if (e.kind == EventKind::GameStarted) {
    *this = {};
    return;
  }
  if (won_) return;
  switch (e.kind) {
    case EventKind::PlayerFired: ++live_.shotsFired; break;
    case EventKind::SaucerHit: ++live_.hits; break;
    case EventKind::SaucerDestroyed:
      ++live_.hits;
      ++live_.saucersDestroyed;
      break;
    case EventKind::BonusTaken: ++live_.boxesTaken; break;
    case EventKind::ShipHit:
    case EventKind::ShipTouchingSaucer: live_.shieldLost += e.value; break;
    case EventKind::Victory:
    case EventKind::Defeat:
      // A defeat leaves won_ false, so a later victory still gets here and replaces the defeat's
      // copy.
      won_ = e.kind == EventKind::Victory;
      live_.victory = won_;
      ended_ = live_;
      hasEnded_ = true;
      break;
    default: break;
  }
}

void GameSummaryCounter::Tick() {
  if (!won_) ++live_.ticks;
}

}  // namespace game
