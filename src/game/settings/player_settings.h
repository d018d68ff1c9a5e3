#pragma once
// The settings in force while the game runs: loaded once from the configuration folder, changed
// by the settings screen, handed to whoever applies them (the form itself, the window, sound,
// input), and saved on request. Without a folder (a headless run not given --config-dir) they
// live in memory only: no user's file is read or written.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "game/settings/settings.h"

namespace game {

class PlayerSettings {
 public:
  using Listener = std::function<void(const Settings&)>;

  // Loads settings.json from `folder` (none: the defaults, in memory only). Returns what the
  // player should be told about the file, once (empty when all went well).
  std::string Open(const std::optional<std::string>& folder);

  const Settings& Get() const { return settings_; }
  // Takes new settings (clamped) and tells every listener at once, so they apply live.
  void Set(Settings settings);

  // Writes the settings when they changed since they were loaded or last saved. True when there
  // was nothing to do or they were written; false with the reason otherwise.
  bool Save(std::string& error);
  const std::optional<std::string>& Folder() const { return folder_; }
  // From now on Save writes nothing: a scripted run reads the player's settings, but what its
  // script (or a recording played as one) sets holds for that run only.
  void LeaveFileUnchanged() { leaveFile_ = true; }

  // Listeners hear every change, in the order they were added; each is also called once at once
  // with the settings in force. The id removes it.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  Settings settings_;
  Settings saved_;
  std::optional<std::string> folder_;
  bool writable_ = true;
  bool leaveFile_ = false;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace game
