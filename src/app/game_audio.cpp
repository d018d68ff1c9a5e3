#include "app/game_audio.h"

#include <cstdio>
#include <ostream>
#include "framework/form.h"
#include "game/sound_view.h"
#include "game/uMain.h"

namespace app {

GameAudio::GameAudio(TForm& form, const audio::VolumeSettings& volumes, std::ostream& err, bool trace)
    : form_(form), system_(volumes, [&err](const std::string& line) { err << "tavrin: " << line << std::endl; }) {
  if (auto* game = dynamic_cast<TfMain*>(&form_)) game->AddEventObserver(&system_.Engine());
  if (trace) {
    system_.Engine().SetTrace([&err](audio::SoundId id, double seconds) {
      char clock[32];
      std::snprintf(clock, sizeof clock, "%.4f", seconds);
      err << "audio: " << audio::SoundName(id) << ' ' << clock << '\n';
    });
  }
}

GameAudio::~GameAudio() {
  if (auto* game = dynamic_cast<TfMain*>(&form_)) game->RemoveEventObserver(&system_.Engine());
}

void GameAudio::Frame(double now) {
  // The sounds are made and the device opened once the first frame is on screen: start-up neither
  // waits for them nor shares the cores with them.
  if (++iterations_ == 2) system_.Start();
  system_.Frame(game::ReadSoundView(form_), now);
}

void GameAudio::AfterEvent(const SDL_Event& e) {
  const TControl* hovered = form_.Hovered();
  if (hovered != hovered_ && game::SoundsAsClickable(hovered)) system_.Engine().PlayInterface(audio::SoundId::MenuHover);
  hovered_ = hovered;
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) pressed_ = hovered;
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
    // A click, as the form counts one: pressed and released on the same control.
    if (hovered == pressed_ && game::SoundsAsClickable(hovered)) system_.Engine().PlayInterface(audio::SoundId::MenuClick);
    pressed_ = nullptr;
  }
}

}  // namespace app
