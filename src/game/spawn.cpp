// Saucers and bonus boxes: placed at random when a game starts, every draw from the form's
// generator in a fixed order, so a seed gives the same world.
#include "game/bonus_kind.h"
#include "game/uMain.h"

namespace {

// A box's kind by its index: range every 7th, power every 8th, then ammunition off the multiples
// of 3 and shield on them. The same kinds at the same indices every game.
game::BonusKind typeBonus(int i) {
  if (i % 7 == 0) return game::BonusKind::Range;
  if (i % 8 == 0) return game::BonusKind::Power;
  if (i % 3 != 0) return game::BonusKind::Ammunition;
  return game::BonusKind::Shield;
}

}  // namespace

void TfMain::creerEnnemis() {
  for (int n = 0; n < game::kSaucerCount; ++n) {
    auto* soucoupe = Make<TSphere>(nullptr, dmyEnnemis);
    soucoupe->SetSize(1, 0.3f, 1);
    soucoupe->RotationAngle.Z = 180;
    const int a = Random(300);
    const int b = Random(300);
    soucoupe->Position = TPoint3D(float(a - 150), 0, float(b - 150));
    soucoupe->Position.Y = float(Random(50) - 25);
    soucoupe->RotationAngle.Y = float(Random(360));
    soucoupe->Visible = true;
    soucoupe->MaterialSource = lmsEnnemi;
    soucoupe->Tag = 3;  // life points

    auto* toit = Make<TSphere>(nullptr, soucoupe);
    toit->SetSize(0.5f, 0.3f, 0.5f);
    toit->Position = TPoint3D(0, -0.15f, 0);
    toit->Visible = true;
    toit->MaterialSource = lmsEnnemiToit;

    // The patrol: to and fro along one axis, from the spawn coordinate to a random stop, for ever.
    auto* patrouille = Make<TFloatAnimation>(nullptr, soucoupe);
    patrouille->Interpolation = TInterpolationType::Linear;
    patrouille->AutoReverse = true;
    patrouille->Loop = true;
    patrouille->Duration = float(15 + 6 * Random(8));
    if (Random(10) % 2 == 0) {
      patrouille->PropertyName = "Position.X";
      patrouille->StartValue = soucoupe->Position.X;
    } else {
      patrouille->PropertyName = "Position.Z";
      patrouille->StartValue = soucoupe->Position.Z;
    }
    patrouille->StopValue = float(Random(400) - 200);
    patrouille->Start();
  }
}

void TfMain::creerBonus() {
  for (int i = 0; i < game::kBonusBoxCount; ++i) {
    auto* boite = Make<TExtrudedRectangle>(nullptr, dmyBonus);
    boite->SetSize(0.5f, 0.5f, 0.5f);
    const int a = Random(300);
    const int b = Random(300);
    boite->Position = TPoint3D(float(a - 150), 0, float(b - 150));
    boite->Position.Y = float(Random(50) - 25);
    boite->RotationAngle.Y = float(Random(360));
    boite->RotationAngle.X = float(Random(360));
    boite->RotationAngle.Z = float(Random(360));
    boite->Visible = true;

    const game::BonusKind type = typeBonus(i);
    boite->Tag = game::TagOfBonusKind(type);
    TMaterialSource* face = nullptr;
    TMaterialSource* cote = nullptr;
    switch (type) {
      case game::BonusKind::Shield: face = lmsBonusBouclier; cote = lmsBonusBouclierCote; break;
      case game::BonusKind::Ammunition: face = lmsBonusMunitions; cote = lmsBonusMunitionsCote; break;
      case game::BonusKind::Range: face = lmsBonusPorteeTir; cote = lmsBonusPorteetirCote; break;
      case game::BonusKind::Power: face = lmsBonusPuissanceTir; cote = lmsBonusPuissanceTirCote; break;
    }
    boite->MaterialSource = face;
    boite->MaterialBackSource = face;
    boite->MaterialShaftSource = cote;
  }
}

void TfMain::viderScene() {
  // Freeing a saucer frees its dome and its patrol, which leaves the animation timer.
  dmyEnnemis->DeleteChildren();
  dmyBonus->DeleteChildren();
  for (auto* liste : {listeBalles.get(), listeBallesEnnemis.get()}) {
    if (!liste) continue;
    for (const TTir& tir : *liste) delete tir.projectile;
    liste->clear();
  }
}
