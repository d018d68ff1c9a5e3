#pragma once
// How a game went, counted from the game's event stream and its ticks: what the panel under the
// end message shows and what the records are measured on.
#include <cstdint>
#include <string>
#include "game/game_events.h"

namespace game {

struct GameSummary {
  uint64_t ticks = 0;          // ticks played (10 ms each) from the start to the end message
  int32_t shotsFired = 0;
  int32_t hits = 0;            // player shots that struck a saucer, the destroying ones included
  int32_t saucersDestroyed = 0;
  int32_t boxesTaken = 0;
  int32_t shieldLost = 0;      // percent of shield taken by enemy shots and saucers' contact
  bool victory = false;

  double Seconds() const { return double(ticks) / 100; }
  // Hits per shot in percent; 0 before the first shot.
  double Accuracy() const { return shotsFired > 0 ? 100.0 * hits / shotsFired : 0; }
  bool operator==(const GameSummary&) const = default;
};

// "2:05.30": minutes, seconds and hundredths.
std::string FormatPlayTime(uint64_t ticks);
// "57 %": the accuracy, whole percent.
std::string FormatAccuracy(double percent);

// Counts a game as it is played. The form hands it its events and calls Tick() on each game tick;
// the counts restart with every game. Each end message takes a copy of the figures: the defeat's,
// and the victory's should the player still win under it (the game goes on under the message).
class GameSummaryCounter : public GameEventObserver {
 public:
  void OnGameEvent(const GameEvent& e) override;
  void Tick();

  // The figures when the last end message showed (all zero before).
  const GameSummary& Summary() const { return ended_; }
  // The figures so far.
  const GameSummary& Live() const { return live_; }
  // An end message has shown since the game started.
  bool Ended() const { return hasEnded_; }

 private:
  GameSummary live_, ended_;
  bool hasEnded_ = false;
  bool won_ = false;  // nothing counts after a victory
};

}  // namespace game
