// The game tick: one run per firing of the animation timer while the space screen is shown.
#include "game/dashboard_text.h"
#include "game/uMain.h"
#include "kit/NVXPlayerPosition.h"

namespace {
constexpr float kFiringSeconds = 0.01f;  // the animation timer's step: one tick
}  // namespace

void TfMain::aniPrincipaleProcess(TFmxObject*) {
  summaryPanel->Tick();  // time played
  effects.Advance(kFiringSeconds);
  // The pad acts first, as a key event that came before this firing would have.
  padTick();

  // The dashboard shows the state the previous tick left.
  const std::string& dashboard =
      dashboard_.Text(vitesse, nbBalles, shield, nbEnnemisRestants, game::DecimalSeparator());
  if (Label2->Text != dashboard) Label2->Text = dashboard;

  // The sky stays centred on the world node, the detection zone on the ship (both pairs are siblings).
  sky->Position = dmyMonde->Position;
  dmyZoneDetection->Position = NVXPlayerPosition->Position;

  gestionClavier();
  gestionBalles();
  gestionBallesEnnemis();
  deplacerVaisseau();

  // Shield warning: the text blinks at 20 or less; a running blink goes on undisturbed.
  if (shield <= 20) {
    if (!FontColorAnimation->Running()) FontColorAnimation->Start();
  } else {
    FontColorAnimation->Stop();
    Label2->TextSettings.FontColor = TAlphaColors::White;
  }
  if ((shield <= 20) != shieldWarning_) {
    shieldWarning_ = !shieldWarning_;
    RaiseEvent({.kind = shieldWarning_ ? game::EventKind::ShieldWarningOn : game::EventKind::ShieldWarningOff,
                .position = NVXPlayerPosition->Position});
  }

  // Both ends are tested every tick, in this order, so a victory in the same tick wins. Neither
  // stops the tick: the game goes on under the message.
  if (shield <= 0) {
    lblMessage->Text = "You no longer have a shield.\r\nGame over...";
    recMessage->SetVisible(true);
  }
  if (nbEnnemisRestants == 0) {
    lblMessage->Text = "you killed all the enemies.\r\nGood game, you win !";
    recMessage->SetVisible(true);
  }
  // Each end is reported once, when its message first shows: a defeat that a victory in the same
  // tick overrides is never shown, and nothing replaces a victory.
  const Outcome shown = nbEnnemisRestants == 0 ? Outcome::Victory : shield <= 0 ? Outcome::Defeat : Outcome::None;
  if (shown != Outcome::None && shown != outcome_ && outcome_ != Outcome::Victory) {
    outcome_ = shown;
    RaiseEvent({.kind = shown == Outcome::Victory ? game::EventKind::Victory : game::EventKind::Defeat,
                .position = NVXPlayerPosition->Position});
  }
  suivreCielDeFond();
}
