#pragma once
// The feedback that lasts a moment after something happens: saucer bursts and hit flashes, the red
// flash of a hit on the ship, the pulse of a contact, and the pickup texts. Fed by the game's events,
// aged by the animation timer through the tick; with nothing showing, advancing it costs one test.
#include <string>
#include <vector>
#include "game/game_events.h"

namespace game {

// How long each effect shows, in seconds.
inline constexpr float kBurstLife = 0.6f;
inline constexpr float kSaucerFlashLife = 0.2f;
inline constexpr float kDamageFlashLife = 0.3f;
inline constexpr float kContactPulseLife = 0.1f;
inline constexpr float kPickupLife = 1.0f;

struct TimedEffect {
  TPoint3D position{};  // in the world node's frame, where it happened
  float age = 0;        // seconds since it started
  float life = 0;
  float Progress() const { return life > 0 ? age / life : 1; }  // 0 at the start, 1 at the end
};

struct PickupText : TimedEffect {
  std::string text;
  TAlphaColor colour = TAlphaColors::White;
};

class EffectsModel : public GameEventObserver {
 public:
  void OnGameEvent(const GameEvent& e) override;
  // Ages every effect by dt seconds and drops the ones whose time is over.
  void Advance(float dt);
  // Nothing left showing (a new game starts this way).
  void Clear();
  bool Empty() const;

  const std::vector<TimedEffect>& Bursts() const { return bursts_; }
  const std::vector<TimedEffect>& SaucerFlashes() const { return flashes_; }
  const std::vector<PickupText>& Pickups() const { return pickups_; }
  // The strength of the red flash at the screen's edges now, 0 to 1: a hit's fades over its time,
  // a contact holds a pulse while it lasts.
  float DamageFlash() const;
  // Seconds of the model's own clock, for blinking and pulsing.
  float Clock() const { return clock_; }

 private:
  std::vector<TimedEffect> bursts_, flashes_;
  std::vector<PickupText> pickups_;
  TimedEffect damage_, contact_;
  float damageStrength_ = 0;
  float clock_ = 0;
};

// What a box gave, as the player reads it: "+20 shield", "+30 ammunition", "range 70", "power 2";
// "shield full" when a shield box found the shield at 100 or more.
std::string PickupTextOf(const GameEvent& bonusTaken);
// The colour of a box kind, as its sides show it.
TAlphaColor BonusColour(BonusKind kind);

}  // namespace game
