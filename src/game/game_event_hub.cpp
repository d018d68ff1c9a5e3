/*
 * Keeps the list of event observers and a count per kind, and passes each valid event on in list
 * order. Raise may be re-entered from an observer, so removal during a dispatch only blanks the
 * entry, and the outermost Raise closes the gaps.
 */
#include "game/game_event_hub.h"

#include <algorithm>

namespace game {

std::string_view EventKindName(EventKind kind) {
  // In the order of EventKind: the enum value is the index.
  static constexpr std::array<std::string_view, kEventKindCount> kNames = {
      "playerFired",     "saucerFired",      "saucerHit", "saucerDestroyed", "shipHit",
      "shipTouchingSaucer", "bonusTaken",    "shipBlocked", "shieldWarningOn", "shieldWarningOff",
      "victory",         "defeat",           "gameStarted"};
  const auto i = size_t(kind);
  return i < kNames.size() ? kNames[i] : std::string_view("unknown");
}

void GameEventHub::Add(GameEventObserver* observer) {
  if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
  observers_.push_back(observer);
}

void GameEventHub::Remove(GameEventObserver* observer) {
  auto it = std::find(observers_.begin(), observers_.end(), observer);
  if (it == observers_.end()) return;
  if (dispatching_ > 0) *it = nullptr;
  else observers_.erase(it);
}

void GameEventHub::Raise(const GameEvent& e) {
  // Count and beyond would index past counts_.
  if (e.kind >= EventKind::Count) return;
  // Cleared before the increment, so the new game's own start is counted as 1.
  if (e.kind == EventKind::GameStarted) counts_.fill(0);
  ++counts_[size_t(e.kind)];
  struct Walk {
    GameEventHub& hub;
    explicit Walk(GameEventHub& h) : hub(h) { ++hub.dispatching_; }
    ~Walk() {
      // Erasing at an inner level would shift entries under the outer loop's index and make it
      // skip an observer.
      if (--hub.dispatching_ == 0) std::erase(hub.observers_, nullptr);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
  } walk(*this);
  // By index: an observer added during the walk is appended and hears this event too.
  for (size_t i = 0; i < observers_.size(); ++i)
    if (GameEventObserver* o = observers_[i]) o->OnGameEvent(e);
}

}  // namespace game
