#pragma once
// The sound of the game in a browser: the desktop's sound engine and OpenAL device (the browser's
// OpenAL plays through Web Audio). Browsers let a page make sound only after the player has pressed
// something, so the sounds are made and the device opened at the first press; until then the game
// plays on silently. The sounds are made beforehand, one a frame once the menu is on screen, so the
// press itself only opens the device. The menu's buttons tick under the pointer and M mutes, as on
// the desktop.
#include <optional>
#include "audio/sound_engine.h"
#include "audio/synth/sound_bank.h"
#include "audio/volume.h"

namespace game {
struct Settings;
}

class TForm;
class TControl;

namespace platform_web {

class WebSound {
 public:
  explicit WebSound(TForm& form);
  ~WebSound();
  WebSound(const WebSound&) = delete;
  WebSound& operator=(const WebSound&) = delete;

  // Within the handler of a press (key, mouse button, touch): the first one opens the device.
  void Gesture();
  // Once a frame after the first: makes the next sound not made yet.
  void Prepare();
  // Once a frame, after the clock; `now` is real time in seconds.
  void Frame(double now);
  // After the form handled a mouse event; `leftDown`/`leftUp`: the left button changed.
  void AfterPointer(bool leftDown, bool leftUp);
  void ToggleMute() { engine_.ToggleMute(); }
  // The settings' volumes and mute (a listener of the settings in force). After the first call only
  // what changed is applied, so that another setting changed on the screen does not undo M.
  void ApplySettings(const game::Settings& s);

 private:
  TForm& form_;
  audio::SoundEngine engine_;
  bool opened_ = false;
  audio::SoundBank bank_;
  size_t made_ = 0;  // sounds of bank_ made so far, in SoundId order
  std::optional<audio::VolumeSettings> applied_;
  const TControl* hovered_ = nullptr;  // compared, never followed: it may be gone
  const TControl* pressed_ = nullptr;
};

}  // namespace platform_web
