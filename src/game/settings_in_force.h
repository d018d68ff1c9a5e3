#pragma once
// The player's settings the main form applies itself, each time they change: the key bindings,
// the on-screen joystick's sensitivity, invert pitch (mouse and pad), the pad's dead zone, pausing
// on focus loss and the frame rate's corner. The window applies the rest (fullscreen, render
// scale, the sound's volumes).
#include "game/settings/settings.h"

class TfMain;

namespace game {

void ApplyFormSettings(TfMain& form, const Settings& s);

}  // namespace game
