// The space screen's 3D scene: the viewport, the sky, the world node and everything under it.
#include "game/effects_overlay.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"

namespace {

template <class T>
T* Node(TfMain* form, TFmxObject* parent, const char* name, TPoint3D position, float size) {
  T* node = TFmxObject::Make<T>(form, parent, name);
  node->Position = position;
  node->SetSize(size, size, size);
  return node;
}

// A planet or star: a finely divided sphere that the mouse passes through.
TSphere* Globe(TfMain* form, TFmxObject* parent, const char* name, float size, TMaterialSource* material) {
  TSphere* s = Node<TSphere>(form, parent, name, {}, size);
  s->SetSubdivisions(32, 24);
  s->HitTest = false;
  s->MaterialSource = material;
  return s;
}

// A planet's turn about its own Y axis, from 360 down to 0 degrees, looping; enabled on the space
// screen only.
TFloatAnimation* Rotation(TfMain* form, TSphere* sphere, const char* name, float secondsPerTurn) {
  auto* a = TFmxObject::Make<TFloatAnimation>(form, sphere, name);
  a->PropertyName = "RotationAngle.Y";
  a->StartValue = 0;
  a->StopValue = 360;
  a->Inverse = true;
  a->Duration = secondsPerTurn;
  a->Interpolation = TInterpolationType::Linear;
  a->Loop = true;
  return a;
}

}  // namespace

void TfMain::BuildScene() {
  laySpace = Make<TLayout>(this, this, "laySpace");
  laySpace->HitTest = false;  // a frame for its children: the mouse passes through
  laySpace->SetAlign(TAlignLayout::Client);

  NVXViewport3D = Make<TNVXViewport3D>(this, laySpace, "NVXViewport3D");
  NVXViewport3D->SetAlign(TAlignLayout::Client);
  NVXViewport3D->Color = TAlphaColors::Null;
  NVXViewport3D->SetActiveFPS(false);

  // The same sky around the eye, shown in its stead once the eye has left its sphere.
  skyBackdrop_ = Make<TSphere>(this, NVXViewport3D);
  skyBackdrop_->SetSize(1000, 1000, 1000);
  skyBackdrop_->TwoSide = true;
  skyBackdrop_->MaterialSource = tmsSky;
  skyBackdrop_->Visible = false;

  // The sky, seen from inside; the tick keeps it centred on the world node.
  sky = Node<TSphere>(this, NVXViewport3D, "sky", {}, 1000);
  sky->TwoSide = true;
  sky->MaterialSource = tmsSky;

  dmyMonde = Node<TDummy>(this, NVXViewport3D, "dmyMonde", {}, 1);

  // The frame of the whole game world: turned 180 degrees about X, no terrain loaded.
  hSol = Node<TNVXHeightmap>(this, dmyMonde, "hSol", {}, 1);
  hSol->RotationAngle.X = 180;
  hSol->Locked = false;
  hSol->TwoSide = false;
  hSol->MaterialSource = lmsSol;
  hSol->SetFlou(2);
  hSol->SetShowLines(false);
  hSol->SetUseRamp(false);

  // The ship. Its own 180 degrees about X cancel hSol's, so its axes match the world node's.
  NVXPlayerPosition = Make<TNVXPlayerPosition>(this, hSol, "NVXPlayerPosition");
  NVXPlayerPosition->Position = {0, 0, game::kStartZ};
  NVXPlayerPosition->RotationAngle.X = 180;
  NVXPlayerPosition->SetWidth(0.5f);
  NVXPlayerPosition->SetHeight(0.5f);
  NVXPlayerPosition->SetDepth(0.5f);
  NVXPlayerPosition->SetAngleOfView(45);
  NVXPlayerPosition->SetTypePosition(TNVXTypePosition::firstPerson);

  dmyEnnemis = Node<TDummy>(this, hSol, "dmyEnnemis", {}, 1);

  dmyStar = Node<TDummy>(this, hSol, "dmyStar", {-20, 0, 5}, 10);
  star = Globe(this, dmyStar, "star", 10, lmsStar);
  Light2 = Make<TLight>(this, star, "Light2");
  Light2->LightType = TLightType::Point;
  Light2->Color = 0xFFFEE490;
  Light1 = Make<TLight>(this, dmyStar, "Light1");
  Light1->LightType = TLightType::Point;
  Light1->Color = TAlphaColors::White;

  dmyPlaneteGrise = Node<TDummy>(this, hSol, "dmyPlaneteGrise", {-40, 5, 100}, 2);
  planeteGrise = Globe(this, dmyPlaneteGrise, "planeteGrise", 2, lmsPlaneteGrise);

  dmyBluePlanet = Node<TDummy>(this, hSol, "dmyBluePlanet", {20, 20, 35}, 3);
  planetBlue = Globe(this, dmyBluePlanet, "planetBlue", 3, lmsPlanetBlue);

  // The ringed planet, tilted 20 degrees; its ring is a flattened sphere wider than the box.
  dmyAnneauPlanet = Node<TDummy>(this, hSol, "dmyAnneauPlanet", {-150, -15, -120}, 7);
  anneauPlanete = Globe(this, dmyAnneauPlanet, "anneauPlanete", 7, lmsAnneauPlanet);
  anneauPlanete->RotationAngle.Z = 20;
  anneaux = Globe(this, anneauPlanete, "anneaux", 1, lmsAnneaux);
  anneaux->SetSize(11, 0.1f, 11);
  anneaux->SetSubdivisions(50, 16);
  anneaux->Opacity = 0.9f;
  anneaux->TwoSide = true;

  dmyZoneDetection = Node<TDummy>(this, hSol, "dmyZoneDetection", {}, 45);
  dmyBonus = Node<TDummy>(this, hSol, "dmyBonus", {}, 1);

  dmyRedPlanet = Node<TDummy>(this, hSol, "dmyRedPlanet", {-120, 45, 110}, 12);
  redPlanet = Globe(this, dmyRedPlanet, "redPlanet", 12, lmsRedPlanet);

  aniPlaneteGrise = Rotation(this, planeteGrise, "aniPlaneteGrise", 15);
  aniPlanetBleue = Rotation(this, planetBlue, "aniPlanetBleue", 45);
  aniAnneauPlanet = Rotation(this, anneauPlanete, "aniAnneauPlanet", 60);
  aniRedPlanet = Rotation(this, redPlanet, "aniRedPlanet", 25);

  // Bursts, hit flashes and brackets: over the 3D view, under the cockpit.
  Make<game::WorldEffectsLayer>(this, NVXViewport3D, "", *this);
}
