#pragma once
// The player's local records: the fastest victory and the best accuracy, kept in records.json in
// the game's data folder (xdg_paths.h, or --data-dir), read and written like the settings.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include "game/summary/game_summary.h"

namespace game {

struct Records {
  std::optional<uint64_t> fastestVictoryTicks;  // 10 ms each
  std::optional<double> bestAccuracy;           // percent, to a tenth
  nlohmann::ordered_json unknown = nlohmann::ordered_json::object();  // keys of a later version, kept
  bool operator==(const Records&) const = default;
};

// Which records a game beat.
struct RecordsBeaten {
  bool fastestVictory = false;
  bool bestAccuracy = false;
  bool Any() const { return fastestVictory || bestAccuracy; }
};

// Takes the figures of an ended game into `records` where they beat them (strictly): a victory's
// time, and the accuracy of any game in which at least one shot hit (a 0 % is no record). The first
// such game sets a record.
RecordsBeaten UpdateRecords(Records& records, const GameSummary& game);

// Values that are missing, of the wrong type or impossible (a negative time, an accuracy above 100)
// are left out; unknown keys are kept.
Records RecordsFromJson(const nlohmann::ordered_json& json);
nlohmann::ordered_json RecordsToJson(const Records& records);

struct RecordsLoad {
  Records records;
  std::string notice;    // for the player when the file was set aside
  bool writable = true;  // false when a bad file could not be set aside
};
// The records while the game runs. Each ended game reads the file afresh (another window of the
// game may have set a record meanwhile), and writes it when a record was beaten. Without a folder
// (a headless run not given --data-dir) they live in memory for the run.
class PlayerRecords {
 public:
  void Open(const std::optional<std::string>& folder) { folder_ = folder; }
  // `notice` gets a line for the player when the file was set aside or could not be written.
  RecordsBeaten Take(const GameSummary& game, std::string& notice);
  const Records& Get() const { return records_; }

 private:
  std::optional<std::string> folder_;
  Records records_;
};

std::string RecordsPath(const std::string& folder);
RecordsLoad LoadRecords(const std::string& folder);
bool SaveRecords(const std::string& folder, const Records& records, std::string& error);

}  // namespace game
