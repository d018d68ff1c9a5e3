// What is drawn over both screens, added after everything the form describes so that it neither
// moves nor covers any of it: the frame rate in the top left corner.
#include <cmath>
#include "game/entry.h"
#include "game/form_looks.h"
#include "game/uMain.h"

void TfMain::BuildOverlay() {
  lblFrameRate = game::MakeLabel(this, this, "lblFrameRate", "", TAlphaColors::White, 14, game::kWeightBold);
  lblFrameRate->TextSettings.Family = "Courier New";
  lblFrameRate->SetBounds(10, 6, 160, 22);  // no alignment: it takes no room from the screens
  lblFrameRate->SetVisible(false);
}

namespace game {

PlayerSettings* SettingsOf(TForm& form) {
  auto* f = dynamic_cast<TfMain*>(&form);
  return f ? &f->playerSettings : nullptr;
}

void ShowFrameRate(TForm& form, double framesPerSecond) {
  auto* f = dynamic_cast<TfMain*>(&form);
  if (f) f->lblFrameRate->Text = std::to_string(std::lround(framesPerSecond)) + " fps";
}

}  // namespace game
