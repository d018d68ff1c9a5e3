/*
 * Keeps two copies of the settings: settings_, in force now, and saved_, the values last loaded or
 * written. Set clamps and replaces only the first, then calls the listeners; Save writes when the
 * two differ.
 */
#include "game/settings/player_settings.h"

#include <algorithm>
#include "game/settings/settings_store.h"

namespace game {

std::string PlayerSettings::Open(const std::optional<std::string>& folder) {
  folder_ = folder;
  SettingsLoad load;
  if (folder_) load = LoadSettings(*folder_);
  writable_ = load.writable;
  saved_ = load.settings;
  Set(load.settings);
  return load.notice;
}

void PlayerSettings::Set(Settings settings) {
  settings.Clamp();
  settings_ = std::move(settings);
  // A copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(settings_);
}

bool PlayerSettings::Save(std::string& error) {
  // These cases come before the writable_ test, so a run that has nothing to write reports no
  // error even when the file could not be set aside.
  if (!folder_ || leaveFile_ || settings_ == saved_) return true;
  if (!writable_) {
    error = "the settings are not saved: " + SettingsPath(*folder_) + " could not be set aside";
    return false;
  }
  if (!SaveSettings(*folder_, settings_, error)) return false;
  // Reached only after a successful write, so a failed save is tried again next time.
  saved_ = settings_;
  return true;
}

int PlayerSettings::AddListener(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  listeners_.back().second(settings_);
  return id;
}

void PlayerSettings::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace game
