#pragma once
// Gamepads through SDL's game-controller API: every pad its mapping database knows (SDL's own, plus
// SDL_GAMECONTROLLERCONFIG) is opened when it is plugged in, also while the game runs, and its
// sticks, triggers and buttons go to the form in the standard layout. Rumble where the pad has it.
#include <SDL2/SDL_events.h>
#include <cstdint>
#include <vector>

class TForm;
struct _SDL_GameController;

namespace platform {

// A stick or trigger's raw value (-32768 .. 32767) as the form's -1 .. 1 (triggers 0 .. 1).
float PadAxisValue(int16_t raw);

class Gamepads {
 public:
  explicit Gamepads(TForm& form);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Hands a controller event to the form; false for any other event.
  bool Handle(const SDL_Event& e);
  // A short rumble of every pad that can (strength 0 .. 1); the others stay still.
  void Rumble(float strength, uint32_t milliseconds);
  size_t Count() const { return pads_.size(); }

 private:
  struct Pad {
    _SDL_GameController* controller;
    int32_t instance;
  };
  TForm& form_;
  bool ready_ = false;
  std::vector<Pad> pads_;
};

}  // namespace platform
