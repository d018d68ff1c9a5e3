#pragma once
// The sound of the windowed game: the audio system started beside the main form, listening to its
// events, following its view once a frame, ticking under the menu's pointer, muted with M.
#include <SDL2/SDL_events.h>
#include <iosfwd>
#include <memory>
#include "audio/audio_system.h"

class TForm;
class TControl;

namespace app {

class GameAudio {
 public:
  // `form` is the game's main form; `err` gets the one line said when there is no sound. With
  // `trace`, every sound started is written to `err` with the device's clock ("audio: NAME SECONDS").
  GameAudio(TForm& form, const audio::VolumeSettings& volumes, std::ostream& err, bool trace);
  ~GameAudio();
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // Once an iteration of the loop, after the clock.
  void Frame(double now);
  // After the form handled an input event.
  void AfterEvent(const SDL_Event& e);
  void ToggleMute() { system_.Engine().ToggleMute(); }
  audio::SoundEngine& Engine() { return system_.Engine(); }

 private:
  TForm& form_;
  audio::AudioSystem system_;
  const TControl* hovered_ = nullptr;  // compared, never followed: it may be gone
  const TControl* pressed_ = nullptr;
  int iterations_ = 0;  // of the main loop
};

}  // namespace app
