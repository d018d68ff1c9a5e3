/*
 * Starts, ages and ends the short-lived effects. OnGameEvent starts each at age 0, Advance adds
 * the elapsed time, and an effect is over once its age reaches its life. Bursts, flashes and
 * pickups collect in lists, while damage and contact have one slot each, so a new event replaces
 * the running one.
 */
#include "game/effects_model.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

template <class T>
void Age(std::vector<T>& list, float dt) {
  for (T& e : list) e.age += dt;
  // Keeps the survivors in order, oldest first, which ComputeEffectsFrame relies on when it stacks
  // pickup texts from the newest back.
  std::erase_if(list, [](const T& e) { return e.age >= e.life; });
}

const char* KindWord(BonusKind kind) {
  switch (kind) {
    case BonusKind::Shield: return "shield";
    case BonusKind::Ammunition: return "ammunition";
    case BonusKind::Range: return "range";
    case BonusKind::Power: return "power";
  }
  return "bonus";
}

}  // namespace

std::string PickupTextOf(const GameEvent& e) {
  const std::string word = KindWord(e.bonus);
  if (!e.changed) return e.bonus == BonusKind::Shield ? "shield full" : word + " unchanged";
  // Amounts read as what was added; settings of the shots read as their new value.
  if (e.bonus == BonusKind::Shield || e.bonus == BonusKind::Ammunition) {
    // A shield going from 80 to 100 reads "+20 shield"; a negative gain gets its minus sign from
    // to_string.
    const int32_t gain = e.after - e.before;
    return (gain > 0 ? "+" : "") + std::to_string(gain) + " " + word;
  }
  return word + " " + std::to_string(e.after);
}

TAlphaColor BonusColour(BonusKind kind) {
  switch (kind) {
    case BonusKind::Shield: return 0xFF2E9BFF;
    case BonusKind::Ammunition: return 0xFFFFA51F;
    case BonusKind::Range: return 0xFF36D46A;
    case BonusKind::Power: return 0xFFFF3D5A;
  }
  return TAlphaColors::White;
}

void EffectsModel::OnGameEvent(const GameEvent& e) {
  switch (e.kind) {
    case EventKind::SaucerDestroyed:
      bursts_.push_back({e.position, 0, kBurstLife});
      break;
    case EventKind::SaucerHit:
      flashes_.push_back({e.position, 0, kSaucerFlashLife});
      break;
    case EventKind::ShipHit:
      // Brighter for a bigger loss: a standard enemy shot (10) gives a full-strength flash at 20.
      damage_ = {e.position, 0, kDamageFlashLife};
      // A loss of 10 gives 0.5 + 0.25 = 0.75; from 15 up the clamp holds it at 1, and at 1 or less
      // it stays at 0.3.
      damageStrength_ = std::clamp(float(e.value) / 20.f + 0.25f, 0.3f, 1.f);
      break;
    case EventKind::ShipTouchingSaucer:
      contact_ = {e.position, 0, kContactPulseLife};
      break;
    case EventKind::BonusTaken: {
      PickupText p;
      p.position = e.position;
      p.life = kPickupLife;
      p.text = PickupTextOf(e);
      p.colour = e.changed ? BonusColour(e.bonus) : 0xFFB8C0C8;
      pickups_.push_back(std::move(p));
      break;
    }
    case EventKind::GameStarted:
      Clear();
      break;
    default:
      break;
  }
}

bool EffectsModel::Empty() const {
  // A default slot has age 0 and life 0, so it already counts as over; Clear relies on this when
  // it resets both slots.
  return bursts_.empty() && flashes_.empty() && pickups_.empty() && damage_.age >= damage_.life &&
         contact_.age >= contact_.life;
}

void EffectsModel::Advance(float dt) {
  // Runs before the early return because the zone warning blinks by this clock even when no effect
  // is showing.
  clock_ += dt;
  if (Empty()) return;
  Age(bursts_, dt);
  Age(flashes_, dt);
  Age(pickups_, dt);
  damage_.age += dt;
  contact_.age += dt;
}

void EffectsModel::Clear() {
  bursts_.clear();
  flashes_.clear();
  pickups_.clear();
  damage_ = {};
  contact_ = {};
  damageStrength_ = 0;
}

float EffectsModel::DamageFlash() const {
  float hit = 0;
  if (damage_.age < damage_.life) hit = damageStrength_ * (1 - damage_.Progress());
  // A contact pulses between a third and two thirds of full strength, eight times a second.
  float touch = 0;
  // The phase comes from the model's clock, not the contact's age, so repeated contact events
  // extend the pulse without restarting its wave.
  if (contact_.age < contact_.life) touch = 0.5f + 0.17f * std::sin(clock_ * 50.3f);
  return std::max(hit, touch);
}

}  // namespace game
