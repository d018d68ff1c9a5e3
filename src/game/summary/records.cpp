/*
 * Measures ended games against the stored records and converts those to and from JSON. Take drives
 * it: with a folder it reloads the file, compares, then saves if something was beaten. Without
 * one, the same comparison runs on the records in memory.
 */
#include "game/summary/records.h"

#include <cmath>
#include "game/settings/json_file.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Accuracy is kept and compared to a tenth of a percent, so a record is not beaten by a rounding.
double Tenths(double percent) { return std::round(percent * 10) / 10; }

}  // namespace

RecordsBeaten UpdateRecords(Records& records, const GameSummary& game) {
  RecordsBeaten beaten;
  if (game.victory && (!records.fastestVictoryTicks || game.ticks < *records.fastestVictoryTicks)) {
    records.fastestVictoryTicks = game.ticks;
    beaten.fastestVictory = true;
  }
  // Rounded before comparing, as the stored value is: 2 hits in 3 shots become 66.7, and a second
  // such game does not beat it.
  const double accuracy = Tenths(game.Accuracy());
  if (game.hits > 0 && (!records.bestAccuracy || accuracy > *records.bestAccuracy)) {
    records.bestAccuracy = accuracy;
    beaten.bestAccuracy = true;
  }
  return beaten;
}

Records RecordsFromJson(const Json& json) {
  Records r;
  if (!json.is_object()) return r;
  // Starts as a copy of the whole object; the known keys are erased below, usable or not, so what
  // remains is what this code does not know.
  r.unknown = json;
  if (auto it = r.unknown.find("fastestVictorySeconds"); it != r.unknown.end()) {
    // The upper bound keeps the tick count well inside the integer's range. Seconds are rounded to
    // the nearest tick, so 125.3 gives 12530.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() < 1e9)
      r.fastestVictoryTicks = uint64_t(std::llround(it->get<double>() * 100));
    r.unknown.erase(it);
  }
  if (auto it = r.unknown.find("bestAccuracy"); it != r.unknown.end()) {
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 100) r.bestAccuracy = Tenths(it->get<double>());
    r.unknown.erase(it);
  }
  return r;
}

Json RecordsToJson(const Records& r) {
  Json out = Json::object();
  if (r.fastestVictoryTicks) out["fastestVictorySeconds"] = double(*r.fastestVictoryTicks) / 100;
  if (r.bestAccuracy) out["bestAccuracy"] = *r.bestAccuracy;
  // Known keys are written first and win over an unknown one of the same name.
  for (auto it = r.unknown.begin(); it != r.unknown.end(); ++it)
    if (!out.contains(it.key())) out[it.key()] = *it;
  return out;
}

RecordsBeaten PlayerRecords::Take(const GameSummary& game, std::string& notice) {
  bool writable = true;
  if (folder_) {
    RecordsLoad load = LoadRecords(*folder_);
    notice = std::move(load.notice);
    writable = load.writable;
    // What the file gave replaces the records in memory, so the comparison runs against the file's
    // latest state.
    records_ = std::move(load.records);
  }
  const RecordsBeaten beaten = UpdateRecords(records_, game);
  // When a bad file could not be set aside, nothing is written over it; the beaten record is still
  // returned and stays in memory until the next load.
  if (folder_ && beaten.Any() && writable) {
    std::string error;
    if (!SaveRecords(*folder_, records_, error)) notice += (notice.empty() ? "" : "\n") + ("The records are not saved: " + error);
  }
  return beaten;
}

std::string RecordsPath(const std::string& folder) { return folder + "/records.json"; }

RecordsLoad LoadRecords(const std::string& folder) {
  RecordsLoad load;
  JsonFileRead read = ReadJsonFile(RecordsPath(folder), "records");
  load.notice = std::move(read.notice);
  load.writable = read.writable;
  if (read.object) load.records = RecordsFromJson(*read.object);
  return load;
}

bool SaveRecords(const std::string& folder, const Records& records, std::string& error) {
  return WriteJsonFile(RecordsPath(folder), RecordsToJson(records), error);
}

}  // namespace game
