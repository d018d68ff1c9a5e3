#pragma once
// Settings to and from the JSON object settings.json holds. Reading never fails on a value: a
// value out of its range is clamped, one of the wrong type or a key name that is not a key gives
// that field its default; keys it does not know are kept in Settings::unknown.
#include <nlohmann/json.hpp>
#include <string>
#include "game/settings/settings.h"

namespace game {

// `json` must be an object. `notes` gets one line per value that was clamped or replaced.
Settings SettingsFromJson(const nlohmann::ordered_json& json, std::string* notes = nullptr);
// The known fields in a fixed order, then the unknown keys as they were read.
nlohmann::ordered_json SettingsToJson(const Settings& settings);

}  // namespace game
