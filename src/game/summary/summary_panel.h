#pragma once
// The panel under the end message: how the game went (time played, shots, hits, accuracy, saucers
// destroyed, boxes taken, shield lost) and "New record!" when the game beat one. It hangs from the
// message's rectangle, just below it, so it shows and hides with the message and never covers it.
#include <functional>
#include <string>
#include "framework/control.h"
#include "game/summary/game_summary.h"
#include "game/summary/records.h"

namespace game {

class SummaryPanel : public GameEventObserver {
 public:
  // Builds the panel (hidden) under `message`; its objects are owned by `owner`.
  SummaryPanel(TFmxObject* owner, TControl* message);

  void OnGameEvent(const GameEvent& e) override;
  // One game tick (the form calls it at the top of its tick).
  void Tick() { counter_.Tick(); }

  const GameSummaryCounter& Counter() const { return counter_; }
  PlayerRecords& Records() { return records_; }
  // What the last ended game beat.
  const RecordsBeaten& Beaten() const { return beaten_; }
  TRectangle* Panel() const { return panel_; }

  // Told a line for the player about the records file.
  std::function<void(const std::string&)> OnNotice;

 private:
  void Fill();

  TFmxObject* owner_;
  TRectangle* panel_ = nullptr;
  TLabel* newRecord_ = nullptr;
  TLabel* newRecordWhich_ = nullptr;
  GameSummaryCounter counter_;
  PlayerRecords records_;
  RecordsBeaten beaten_;
};

}  // namespace game
