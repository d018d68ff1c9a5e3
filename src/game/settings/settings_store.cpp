/*
 * Maps settings.json to Settings and back through the shared JSON file helpers, handing the
 * reader's notice and writable flag on to the caller.
 */
#include "game/settings/settings_store.h"

#include "game/settings/json_file.h"
#include "game/settings/settings_json.h"

namespace game {

std::string SettingsPath(const std::string& folder) { return folder + "/settings.json"; }

SettingsLoad LoadSettings(const std::string& folder) {
  SettingsLoad load;
  const std::string path = SettingsPath(folder);
  JsonFileRead read = ReadJsonFile(path, "settings");
  load.notice = std::move(read.notice);
  load.writable = read.writable;
  if (read.object) {
    std::string notes;
    load.settings = SettingsFromJson(*read.object, &notes);
    // Conversion notes replace the reader's notice instead of joining it; when no object was read,
    // that notice stands and the settings keep their defaults.
    if (!notes.empty()) load.notice = "Some values of " + path + " could not be used as they were:\n" + notes;
    if (!load.notice.empty() && load.notice.back() == '\n') load.notice.pop_back();
  }
  return load;
}

bool SaveSettings(const std::string& folder, const Settings& settings, std::string& error) {
  return WriteJsonFile(SettingsPath(folder), SettingsToJson(settings), error);
}

}  // namespace game
