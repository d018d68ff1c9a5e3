#include "platform_web/web_sound.h"

#include <emscripten.h>
#include <random>
#include <string>
#include "audio/openal_device.h"
#include "audio/synth/sound_bank.h"
#include "framework/form.h"
#include "game/settings/settings.h"
#include "game/sound_view.h"
#include "game/uMain.h"
#include "platform_web/web_page.h"

// The browser's OpenAL holds its audio context suspended when it was made before any press.
EM_JS(void, tavrin_resume_audio, (), {
  if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "suspended")
    AL.currentCtx.audioCtx.resume();
});

// How long the frame's opening of the device took (for the benchmark): Module.tavrinDeviceOpenMs.
EM_JS(void, tavrin_mark_device_open, (double ms), { Module.tavrinDeviceOpenMs = ms; });

namespace platform_web {

WebSound::WebSound(TForm& form) : form_(form), engine_(std::random_device{}()) {
  engine_.SetReport([](const std::string& line) { ShowSoundState(line); });
  if (auto* game = dynamic_cast<TfMain*>(&form_)) game->AddEventObserver(&engine_);
}

WebSound::~WebSound() {
  if (auto* game = dynamic_cast<TfMain*>(&form_)) game->RemoveEventObserver(&engine_);
}

void WebSound::Prepare() {
  if (opened_ || device_ || !deviceError_.empty()) return;
  if (made_ < audio::kSoundCount) {
    bank_[made_] = audio::Synthesise(audio::SoundId(made_));
    ++made_;
    return;
  }
  const double start = emscripten_get_now();
  device_ = audio::OpenOpenAlDevice(bank_, audio::kDeviceVoices, deviceError_);
  tavrin_mark_device_open(emscripten_get_now() - start);
  if (!device_ && deviceError_.empty()) deviceError_ = "no sound device";
  bank_ = {};  // the device has its own copies
}

void WebSound::Gesture() {
  if (opened_) return;
  const double start = emscripten_get_now();
  while (made_ < audio::kSoundCount) Prepare();
  const double made = emscripten_get_now();
  Prepare();  // the device, unless it was opened before
  opened_ = true;
  if (!device_) {
    ShowSoundState(deviceError_ + "; the game plays on without sound");
    return;
  }
  tavrin_resume_audio();  // within the press's handler, as browsers require
  engine_.Attach(std::move(device_));
  MarkSoundOpened(emscripten_get_now() - start, made - start);
}

void WebSound::ApplySettings(const game::Settings& s) {
  const audio::VolumeSettings wanted{.effects = s.effectsVolume, .music = s.musicVolume, .muted = s.mute};
  if (applied_ && wanted.effects == applied_->effects && wanted.music == applied_->music &&
      wanted.muted == applied_->muted)
    return;
  engine_.SetVolumes(wanted);
  applied_ = wanted;
}

void WebSound::Frame(double now) { engine_.Frame(game::ReadSoundView(form_), now); }

void WebSound::AfterPointer(bool leftDown, bool leftUp) {
  const TControl* hovered = form_.Hovered();
  if (hovered != hovered_ && game::SoundsAsClickable(hovered)) engine_.PlayInterface(audio::SoundId::MenuHover);
  hovered_ = hovered;
  if (leftDown) pressed_ = hovered;
  if (leftUp) {
    // A click, as the form counts one: pressed and released on the same control.
    if (hovered == pressed_ && game::SoundsAsClickable(hovered)) engine_.PlayInterface(audio::SoundId::MenuClick);
    pressed_ = nullptr;
  }
}

}  // namespace platform_web
