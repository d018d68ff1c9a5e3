/*
 * Turns SDL controller events into calls on the form and keeps the list of open pads that rumble
 * and shutdown walk. A pad joins the list on its added event and leaves it on its removed event,
 * and the form is told of both. Axis and button events reach the form without the pad's id, so
 * several pads act as one.
 */
#include "platform/gamepads.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <iostream>
#include "framework/form.h"

namespace platform {

// The form's names follow SDL's standard layout one for one.
static_assert(int(TPadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(int(TPadAxis::Count) == SDL_CONTROLLER_AXIS_MAX);
static_assert(int(TPadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(TPadButton::Start) == SDL_CONTROLLER_BUTTON_START);

// -32768 / 32767 falls just below -1, so the clamp brings it back to -1.
float PadAxisValue(int16_t raw) { return std::clamp(float(raw) / 32767.f, -1.f, 1.f); }

Gamepads::Gamepads(TForm& form) : form_(form) {
  // Pads already plugged in arrive as "added" events once the subsystem is up.
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) std::cerr << "tavrin: no gamepads: " << SDL_GetError() << "\n";
}

Gamepads::~Gamepads() {
  // Pads are closed while the subsystem is still up.
  for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, but in the removed event it is an instance id, so the id
      // is read from the opened pad and kept for matching.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.instance == id; })) {
        SDL_GameControllerClose(c);  // opened twice: the handle is counted by SDL
        return true;
      }
      pads_.push_back({c, id});
      form_.PadConnection(true);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == e.cdevice.which; });
      if (it == pads_.end()) return true;
      SDL_GameControllerClose(it->controller);
      pads_.erase(it);
      form_.PadConnection(false);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) form_.PadAxis(TPadAxis(e.caxis.axis), PadAxisValue(e.caxis.value));
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < int(TPadButton::Count))
        form_.PadButton(TPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    default:
      return false;
  }
}

void Gamepads::Rumble(float strength, uint32_t milliseconds) {
  // The clamp keeps the product within 16 bits: 0.5 gives 32767, and 2 gives 65535 just as 1 does.
  const auto level = uint16_t(std::clamp(strength, 0.f, 1.f) * 65535.f);
  // A pad without motors answers -1: nothing to do.
  for (const Pad& p : pads_) SDL_GameControllerRumble(p.controller, level, level, milliseconds);
}

}  // namespace platform
