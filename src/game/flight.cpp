// Ship flight: turning and speed from the held keys, then one step along the heading that stops at
// the first thing it runs into (a saucer, a saucer's fire, the star, a bonus box, a solid planet).
#include <optional>
#include "game/child_box_index.h"
#include "game/saturating.h"
#include "game/uMain.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"

namespace {

constexpr float kVitesseMax = 0.15f;  // speed limit either way, units per tick

// What a bonus box gives, by its Tag, told as the event the pickup raises; an unknown kind gives
// nothing and tells nothing.
std::optional<game::GameEvent> appliquerBonus(TfMain& f, int tag) {
  const std::optional<game::BonusKind> kind = game::BonusKindOfTag(tag);
  if (!kind) return std::nullopt;
  game::GameEvent e{.kind = game::EventKind::BonusTaken, .bonus = *kind};
  int32_t* field = nullptr;
  switch (*kind) {
    case game::BonusKind::Shield:  // only tops up a shield below full, so it can reach 119
      field = &f.shield;
      e.value = 20;
      e.before = f.shield;
      if (f.shield < game::kFullShield) f.shield = game::SaturatingAdd(f.shield, 20);
      break;
    case game::BonusKind::Ammunition:
      field = &f.nbBalles;
      e.value = 30;
      e.before = f.nbBalles;
      f.nbBalles = game::SaturatingAdd(f.nbBalles, 30);
      break;
    case game::BonusKind::Range:  // range of the next shots; those in flight keep theirs
      field = &f.porteeTir;
      e.value = 10;
      e.before = f.porteeTir;
      f.porteeTir = game::SaturatingAdd(f.porteeTir, 10);
      break;
    case game::BonusKind::Power:
      field = &f.puissanceTir;
      e.value = 1;
      e.before = f.puissanceTir;
      f.puissanceTir = game::SaturatingAdd(f.puissanceTir, 1);
      break;
  }
  e.after = *field;
  e.changed = e.after != e.before;
  return e;
}

}  // namespace

void TfMain::gestionClavier() {
  vitesse = NVXJoystick1->OrientationKeyManagement(toucheDroite, toucheGauche, toucheAvancer, toucheReculer, false,
                                                   false, false, false, vitesseTouche, vitesse, kVitesseMax);
  // One step may overshoot the limit by less than a step.
  if (vitesse > kVitesseMax) vitesse = kVitesseMax;
  if (vitesse < -kVitesseMax) vitesse = -kVitesseMax;
  // Fires at most once per press: tirer clears the latch.
  if (toucheTir) tirer();
}

void TfMain::deplacerVaisseau() {
  TDummy* next = NVXPlayerPosition->NextPosition();
  // Negative speed carries the ship along its view.
  next->Position = NVXPlayerPosition->Position - NVXJoystick1->direction() * vitesse;

  // Each container is walked as collisionEnfants walks it (TChildBoxIndex::Scan gives its answer).
  using game::TChildBoxIndex;

  // A saucer in the way costs shield and holds the ship.
  if (const TRetourCollision contact = TChildBoxIndex::Scan(dmyEnnemis, next); contact.collision) {
    vitesse = 0;
    shield = game::SaturatingSub(shield, 1);
    RaiseEvent({.kind = game::EventKind::ShipTouchingSaucer, .position = contact.objet->Position, .value = 1});
    return;
  }

  // A saucer within the detection zone fires, one enemy shot at a time, back along the ship's line
  // of sight. The ship stands still in that tick and keeps its speed.
  if (!tirEnnemiEnCours) {
    const TRetourCollision r = TChildBoxIndex::Scan(dmyEnnemis, dmyZoneDetection);
    if (r.collision) {
      tirEnnemiEnCours = true;
      const TPoint3D vue = NVXPlayerPosition->ToDirectionNode().Normalize();
      tirEnnemi(vue * TPoint3D(1, -1, -1), r.objet->Position);
      return;
    }
  }

  if (collisionBoites(dmyStar, next).collision) {
    arreter();
    return;
  }

  // A bonus box is collected and destroyed; the ship stands still in that tick and keeps its speed.
  const TRetourCollision bonus = TChildBoxIndex::Scan(dmyBonus, next);
  if (bonus.collision) {
    std::optional<game::GameEvent> pris = appliquerBonus(*this, bonus.objet->Tag);
    if (pris) pris->position = bonus.objet->Position;
    delete bonus.objet;
    if (pris) RaiseEvent(*pris);
    return;
  }

  // The red planet is not solid: the ship flies through it.
  for (TDummy* planete : {dmyBluePlanet, dmyAnneauPlanet, dmyPlaneteGrise}) {
    if (collisionBoites(planete, next).collision) {
      arreter();
      return;
    }
  }

  NVXPlayerPosition->Position = next->Position;
}

void TfMain::arreter() {
  // Only a ship that was moving is stopped; one at rest against a body just stays.
  if (vitesse != 0) RaiseEvent({.kind = game::EventKind::ShipBlocked, .position = NVXPlayerPosition->Position});
  vitesse = 0;
}
