#pragma once
// A player's JSON file (settings, records): read with every failure turned into one line for the
// player, a file that cannot be used set aside as NAME.bad (never deleted), written atomically.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

struct JsonFileRead {
  std::optional<nlohmann::ordered_json> object;  // none when the file is missing or was set aside
  std::string notice;     // for the player, when the file could not be used; empty otherwise
  bool writable = true;   // false when a bad file could not be set aside: writing would lose it
};

// Reads the JSON object in `path`. A file that cannot be read, is larger than a player's file can
// be, is not JSON or holds no object is renamed to `path` + ".bad"; `what` names it in the notice
// ("settings").
JsonFileRead ReadJsonFile(const std::string& path, const char* what);

// Writes `object` to `path` atomically (the old file stays whole until the new one is complete on
// disk), making the folder first. False with the reason in `error`.
bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& object, std::string& error);

}  // namespace game
