#pragma once
// The parts of the player's settings the window applies: fullscreen, the 3D views' render scale,
// the sound's volumes and mute. Each part is applied when it changes, so that another setting
// changed on the screen does not undo F11, M or a flag of the command line.
#include <functional>
#include <optional>
#include <string>
#include "game/settings/player_settings.h"

namespace audio {
class SoundEngine;
}

namespace app {

class WindowSettings {
 public:
  struct Targets {
    std::function<void(bool on)> setFullscreen;  // the window (nothing when it already is so)
    audio::SoundEngine* sound = nullptr;         // none: a run without sound
  };
  // Applies the settings in force at once (the sound excepted: it starts with them, or with the
  // flags that win over them) and every change after. `renderScaleFlag` (--render-scale) wins over
  // the setting until the setting changes.
  WindowSettings(game::PlayerSettings& settings, Targets targets, std::optional<float> renderScaleFlag);
  ~WindowSettings();
  WindowSettings(const WindowSettings&) = delete;
  WindowSettings& operator=(const WindowSettings&) = delete;

  // The scale the 3D views are drawn at.
  float RenderScale() const { return scale_; }
  // The window went in or out of fullscreen by itself (F11): the setting follows and is saved at
  // once, as closing the settings screen saves. False with the reason when it could not be saved.
  bool FullscreenChanged(bool on, std::string& error);
  // The same for the sound muted or not by M.
  bool MuteChanged(bool muted, std::string& error);

 private:
  void Apply(const game::Settings& s);
  bool Follow(const std::function<void(game::Settings&)>& edit, std::string& error);

  game::PlayerSettings& settings_;
  Targets targets_;
  std::optional<float> scaleFlag_;
  std::optional<game::Settings> applied_;
  float scale_ = 1;
  int listener_ = 0;
};

}  // namespace app
