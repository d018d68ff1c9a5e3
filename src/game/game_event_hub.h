#pragma once
// The form's end of the event stream: the observers, in the order they were added, and the count of
// each kind since the game started (a GameStarted event restarts the counts).
#include <vector>
#include "game/game_events.h"

namespace game {

class GameEventHub {
 public:
  // Adding an observer twice has no effect; removing one that is absent neither.
  void Add(GameEventObserver* observer);
  // Safe from within an observer's own OnGameEvent: the removed observer gets no further events.
  void Remove(GameEventObserver* observer);
  // Counts the event, then hands it to every observer.
  void Raise(const GameEvent& e);
  const EventCounts& Counts() const { return counts_; }

 private:
  std::vector<GameEventObserver*> observers_;
  EventCounts counts_{};
  int dispatching_ = 0;  // nesting depth of Raise; removals during it leave a hole, closed afterwards
};

}  // namespace game
