// The gear in the menu's top right corner and the settings screen it opens. Both sit in a layer
// over the whole menu (aligned to its contents), so the menu's own objects keep their places.
#include "game/form_looks.h"
#include "game/uMain.h"

void TfMain::BuildSettingsScreen() {
  layMenuCorner = Make<TLayout>(this, recFond, "layMenuCorner");
  layMenuCorner->HitTest = false;  // a frame for its children: the mouse passes through
  layMenuCorner->SetAlign(TAlignLayout::Contents);

  layGearRow = Make<TLayout>(this, layMenuCorner, "layGearRow");
  layGearRow->HitTest = false;
  layGearRow->SetHeight(60);
  layGearRow->Margins = {0, 16, 16, 0};
  layGearRow->SetAlign(TAlignLayout::Top);

  btnSettings = game::MakeBlueButton(this, layGearRow, "btnSettings", "\u2699", 0xFF969696);
  btnSettings->SetWidth(60);
  btnSettings->SetAlign(TAlignLayout::Right);
  btnSettings->XRadius = btnSettings->YRadius = 30;
  if (auto* gear = Find<TLabel>("btnSettingsText")) {
    gear->TextSettings.Size = 36;
    gear->TextSettings.Italic = false;
  }

  settingsScreen = std::make_unique<game::SettingsScreen>(this, layMenuCorner, playerSettings);
  settingsScreen->OnError = [this](const std::string& e) {
    if (notifyPlayer) notifyPlayer(e);
  };
  // The keyboard's focus does not stay on buttons the screen covers or took away.
  settingsScreen->OnShownChanged = [this] { dropUnreachableFocus(); };
  btnSettings->OnClick = [this](TFmxObject*) {
    if (settingsScreen->Shown()) settingsScreen->Close();
    else settingsScreen->Show();
  };
}
