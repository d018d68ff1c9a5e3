// The shots of both sides: firing, flight, range, hits and their effects.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "game/child_box_index.h"
#include "game/saturating.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"

namespace {

constexpr float kVitesseTir = 1.5f;       // a shot's step per tick, both sides
constexpr float kPorteeTirEnnemi = 40;    // range of an enemy shot
constexpr float kTailleTir = 0.2f;        // a shot sphere's width, height and depth

// Equality of every field, bit for bit: a record holding a NaN still equals itself, so an ended
// shot is always found and removed.
bool memeTir(const TTir& a, const TTir& b) {
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  auto point = [&](TPoint3D p, TPoint3D q) {
    return bits(p.X) == bits(q.X) && bits(p.Y) == bits(q.Y) && bits(p.Z) == bits(q.Z);
  };
  return bits(a.portee) == bits(b.portee) && bits(a.vitesse) == bits(b.vitesse) && a.projectile == b.projectile &&
         point(a.direction, b.direction) && point(a.positionDepart, b.positionDepart);
}

// Removes the first record equal to `tir`, keeping the order of the others.
void retirerTir(std::vector<TTir>& liste, const TTir& tir) {
  for (auto it = liste.begin(); it != liste.end(); ++it) {
    if (memeTir(*it, tir)) {
      liste.erase(it);
      return;
    }
  }
}

// A new shot sphere under the world node, at its start position.
TSphere* nouvelleBalle(TFmxObject* monde, TMaterialSource* materiau, TPoint3D position) {
  auto* balle = TFmxObject::Make<TSphere>(nullptr, monde);
  balle->MaterialSource = materiau;
  balle->SetSize(kTailleTir, kTailleTir, kTailleTir);
  balle->HitTest = false;
  balle->Position = position;
  return balle;
}

// Out of range on X or on Z, strictly; the height is not limited.
bool horsPortee(const TTir& tir, TPoint3D p) {
  const double portee = tir.portee;
  const TPoint3D& d = tir.positionDepart;
  return p.X > d.X + portee || p.X < d.X - portee || p.Z > d.Z + portee || p.Z < d.Z - portee;
}

// One step of every shot that is in `liste` when the walk begins, in list order: move, range, hit.
// An ended shot leaves the list (the first record equal to it, which is never after it), then its
// sphere is freed; the shot that followed it has slid into its place and is the next one walked.
template <class Touche, class Fin>
void parcourirTirs(std::vector<TTir>& liste, Touche touche, Fin fin) {
  size_t i = 0;
  while (i < liste.size()) {
    const TTir tir = liste[i];
    TSphere* balle = tir.projectile;
    balle->Position = balle->Position + tir.direction;
    const bool termine = horsPortee(tir, balle->Position) || touche(tir).collision;
    if (!termine) {
      ++i;
      continue;
    }
    retirerTir(liste, tir);
    fin();
    delete balle;
  }
}

}  // namespace

void TfMain::tirer() {
  if (!tirPossible) return;
  tirPossible = false;  // this press is used up, whether a shot leaves or not
  if (nbBalles <= 0) return;
  TTir tir;
  tir.vitesse = kVitesseTir;
  tir.portee = float(porteeTir);
  tir.positionDepart = NVXPlayerPosition->Position;
  tir.direction = NVXJoystick1->direction() * tir.vitesse;
  tir.projectile = nouvelleBalle(hSol, cmsBalle, tir.positionDepart);
  listeBalles->push_back(tir);
  nbBalles = game::SaturatingSub(nbBalles, 1);
  RaiseEvent({.kind = game::EventKind::PlayerFired, .position = tir.positionDepart});
}

void TfMain::tirEnnemi(TPoint3D direction, TPoint3D positionDepart) {
  // Saucers have no ammunition; the caller has already flagged the shot in flight.
  TTir tir;
  tir.portee = kPorteeTirEnnemi;
  tir.vitesse = kVitesseTir;
  tir.positionDepart = positionDepart;
  tir.direction = direction * tir.vitesse;
  tir.projectile = nouvelleBalle(hSol, cmsBalleEnnemi, positionDepart);
  listeBallesEnnemis->push_back(tir);
  RaiseEvent({.kind = game::EventKind::SaucerFired, .position = positionDepart});
}

void TfMain::gestionBalles() {
  if (listeBalles->empty()) return;
  // Saucers do not move during a tick; a hit only hides one, which the index reads live.
  indexSoucoupes_.Build(dmyEnnemis, true);
  parcoursIndexe_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{parcoursIndexe_};
  parcourirTirs(*listeBalles, [this](const TTir& t) { return collisionBalle(t.projectile); }, [] {});
}

void TfMain::gestionBallesEnnemis() {
  parcourirTirs(
      *listeBallesEnnemis,
      [this](const TTir& t) {
        const TRetourCollision r = collisionBalleEnnemi(t.projectile);
        if (r.collision)
          RaiseEvent({.kind = game::EventKind::ShipHit, .position = NVXPlayerPosition->Position, .value = 10,
                      .source = t.positionDepart});
        return r;
      },
      [this] { tirEnnemiEnCours = false; });
}

TRetourCollision TfMain::collisionBalle(TSphere* balle) {
  const TRetourCollision r =
      parcoursIndexe_ ? indexSoucoupes_.FirstHit(balle) : collisionEnfants(dmyEnnemis, balle);
  if (r.collision) {
    // The saucer's Tag holds its life points.
    TControl3D* soucoupe = r.objet;
    soucoupe->Tag = game::SaturatingSub(soucoupe->Tag, puissanceTir);
    if (soucoupe->Tag <= 0) {
      soucoupe->Visible = false;
      // Hidden, it would stand still anyway; stopping the patrol also takes it off the timer.
      for (TFmxObject* enfant : soucoupe->Children())
        if (auto* patrouille = dynamic_cast<TAnimation*>(enfant)) patrouille->StopAtCurrent();
      nbEnnemisRestants = game::SaturatingSub(nbEnnemisRestants, 1);
      RaiseEvent({.kind = game::EventKind::SaucerDestroyed, .position = soucoupe->Position});
    } else {
      // The hits it can still take at the current power (every hit takes one life point at least).
      const int32_t coup = std::max(puissanceTir, 1);
      RaiseEvent({.kind = game::EventKind::SaucerHit, .position = soucoupe->Position,
                  .value = (soucoupe->Tag + coup - 1) / coup});
    }
  }
  return r;
}

TRetourCollision TfMain::collisionBalleEnnemi(TSphere* balle) {
  const TRetourCollision r = collisionBoites(balle, NVXPlayerPosition->NextPosition());
  if (r.collision) shield = game::SaturatingSub(shield, 10);
  return r;
}
