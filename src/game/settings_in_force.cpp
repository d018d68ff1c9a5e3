/*
 * Pushes one Settings value into the main form's fields and controls, overwriting what they held.
 */
#include "game/settings_in_force.h"

#include "game/settings/settings_keys.h"
#include "game/uMain.h"
#include "kit/NVXJoystick.h"

namespace game {

void ApplyFormSettings(TfMain& f, const Settings& s) {
  f.keyBindings = BindingsOf(s.keys);
  f.NVXJoystick1->SetSensitivity(s.joystickSensitivity);
  f.NVXJoystick1->SetInvertPitch(s.invertPitch);
  f.invertPadPitch = s.invertPitch;
  // The setting is in hundredths: 25 gives a dead zone of 0.25.
  f.pad.SetDeadZone(float(s.padDeadZone) / 100.f);
  f.pauseOnFocusLoss = s.pauseOnFocusLoss;
  f.lblFrameRate->SetVisible(s.showFrameRate);
}

}  // namespace game
