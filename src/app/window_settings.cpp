/*
 * Passes changed settings on to the window, the sound and the render scale. The listener calls
 * Apply, which compares the new settings with applied_, the last ones it saw. FullscreenChanged
 * and MuteChanged go the other way, through Follow, which edits a copy, sets it if it differs and
 * saves.
 */
#include "app/window_settings.h"

#include "audio/sound_engine.h"

namespace app {

WindowSettings::WindowSettings(game::PlayerSettings& settings, Targets targets, std::optional<float> renderScaleFlag)
    : settings_(settings), targets_(std::move(targets)), scaleFlag_(renderScaleFlag) {
  // Full scale by default, also on a software renderer: there, stretching a smaller 3D view over
  // the window costs as much as the pixels it saves (measured by bench/game/screens).
  scale_ = scaleFlag_.value_or(1.f);
  listener_ = settings_.AddListener([this](const game::Settings& s) { Apply(s); });
}

WindowSettings::~WindowSettings() { settings_.RemoveListener(listener_); }

void WindowSettings::Apply(const game::Settings& s) {
  const bool first = !applied_;
  // With a flag of 0.5 and a saved scale of 1, the scale stays 0.5 until the setting itself
  // changes, say to 0.75.
  if (first ? !scaleFlag_ : s.renderScale != applied_->renderScale) scale_ = s.renderScale;
  if (!first && targets_.sound) {
    // Starting from the engine's current volumes keeps a value set by a flag when another one
    // changes.
    audio::VolumeSettings v = targets_.sound->Volumes();
    const bool effects = s.effectsVolume != applied_->effectsVolume, music = s.musicVolume != applied_->musicVolume,
               mute = s.mute != applied_->mute;
    if (effects) v.effects = s.effectsVolume;
    if (music) v.music = s.musicVolume;
    if (mute) v.muted = s.mute;
    if (effects || music || mute) targets_.sound->SetVolumes(v);
  }
  if ((first || s.fullscreen != applied_->fullscreen) && targets_.setFullscreen) targets_.setFullscreen(s.fullscreen);
  // Stored last, since the comparisons above need the previous settings.
  applied_ = s;
}

bool WindowSettings::FullscreenChanged(bool on, std::string& error) {
  return Follow([on](game::Settings& s) { s.fullscreen = on; }, error);
}

bool WindowSettings::MuteChanged(bool muted, std::string& error) {
  return Follow([muted](game::Settings& s) { s.mute = muted; }, error);
}

bool WindowSettings::Follow(const std::function<void(game::Settings&)>& edit, std::string& error) {
  game::Settings s = settings_.Get();
  edit(s);
  if (s != settings_.Get()) settings_.Set(std::move(s));
  return settings_.Save(error);
}

}  // namespace app
