#pragma once
// settings.json in the game's configuration folder (xdg_paths.h, or --config-dir).
#include <string>
#include "game/settings/settings.h"

namespace game {

struct SettingsLoad {
  Settings settings;     // the defaults where the file had nothing usable
  std::string notice;    // for the player, once: the file was set aside, or values were clamped
  bool writable = true;  // false when a bad file could not be set aside
};

std::string SettingsPath(const std::string& folder);
SettingsLoad LoadSettings(const std::string& folder);
bool SaveSettings(const std::string& folder, const Settings& settings, std::string& error);

}  // namespace game
