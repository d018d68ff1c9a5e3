#pragma once
// The sound of the game in a browser: the desktop's sound engine and OpenAL device (the browser's
// OpenAL plays through Web Audio). Browsers let a page make sound only after the player has pressed
// something. Making the sounds and opening the device take long in a browser (the audio context
// alone a few hundred milliseconds), so both are done before: the sounds one a frame once the menu
// is on screen, then the device, whose audio context the browser holds suspended. The player's first
// press resumes it and hands the device to the engine; until then the game plays on silently. The
// menu's buttons tick under the pointer and M mutes, as on the desktop.
#include <memory>
#include <optional>
#include <string>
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
  // Once a frame after the first: makes the next sound not made yet, then opens the device.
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
  std::unique_ptr<audio::AudioDevice> device_;  // opened ahead, handed to the engine at the first press
  std::string deviceError_;                     // why it could not be opened
  std::optional<audio::VolumeSettings> applied_;
  const TControl* hovered_ = nullptr;  // compared, never followed: it may be gone
  const TControl* pressed_ = nullptr;
};

}  // namespace platform_web
