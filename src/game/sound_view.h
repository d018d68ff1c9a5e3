#pragma once
// What the sound of the game follows from frame to frame, read from the main form without changing
// it: the ship's camera as the listener, the ship's speed for the engine, the blink of the shield
// warning for its beep. The model holds no audio code; the audio layer reads this view.
#include "framework/types.h"

class TControl;
class TForm;

namespace game {

struct SoundView {
  bool inSpace = false;  // the space screen is shown (the menu otherwise)
  // The ship's camera in the frame of the world node hSol, the frame of the game's events.
  TPoint3D position{};
  TPoint3D forward{0, 0, 1};
  TPoint3D up{0, -1, 0};
  float speed = 0;     // the ship's speed as a fraction of its limit, 0 to 1, either way
  bool warningRed = false;  // the blinking dashboard text is in its red half
  bool paused = false;      // the game is paused: its sound stands still with it
};

// The view of the game's main form; a form that is not the game's gives the default view.
SoundView ReadSoundView(const TForm& form);

// A button of the menu or the end-of-game message that the menu sounds answer: something the pointer
// can click, shown with everything around it (the form keeps the last control hovered when a screen
// is hidden).
bool SoundsAsClickable(const TControl* c);

}  // namespace game
