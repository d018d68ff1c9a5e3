#pragma once
// A game just started (Play) on an emptied scene, with the gameplay routines within reach, so that a
// test can set up exactly the saucers, boxes and shots it needs and run one routine at a time.
#include <gtest/gtest.h>
#include <memory>
#include "framework/animation.h"
#include "game/entry.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"

// The form's private gameplay routines, for the tests.
class TfMainTestAccess {
 public:
  static void gestionClavier(TfMain& f) { f.gestionClavier(); }
  static void deplacerVaisseau(TfMain& f) { f.deplacerVaisseau(); }
  static void tirer(TfMain& f) { f.tirer(); }
  static void tirEnnemi(TfMain& f, TPoint3D d, TPoint3D p) { f.tirEnnemi(d, p); }
  static void gestionBalles(TfMain& f) { f.gestionBalles(); }
  static void gestionBallesEnnemis(TfMain& f) { f.gestionBallesEnnemis(); }
  static TRetourCollision collisionBalle(TfMain& f, TSphere* s) { return f.collisionBalle(s); }
  static TRetourCollision collisionBalleEnnemi(TfMain& f, TSphere* s) { return f.collisionBalleEnnemi(s); }
  static void creerEnnemis(TfMain& f) { f.creerEnnemis(); }
  static void creerBonus(TfMain& f) { f.creerBonus(); }
  static void viderScene(TfMain& f) { f.viderScene(); }
  static void afficherEcran(TfMain& f, uint8_t e) { f.afficherEcran(e); }
};

class GameplayTest : public ::testing::Test {
 protected:
  using A = TfMainTestAccess;

  void SetUp() override {
    TAnimator::Default().Reset();
    form_ = game::CreateMainForm({.seed = 99});
    form_->SetClientSize(1280, 720);
    F().btnPlayClick(nullptr);
    A::viderScene(F());
    F().tirEnnemiEnCours = false;
  }
  void TearDown() override {
    form_.reset();
    TAnimator::Default().Reset();
  }

  TfMain& F() { return static_cast<TfMain&>(*form_); }
  TNVXPlayerPosition& Rig() { return *F().NVXPlayerPosition; }
  TPoint3D Direction() { return F().NVXJoystick1->direction(); }

  // A still saucer (no patrol) as the game makes them: 1 x 0.3 x 1, three life points.
  TSphere* Saucer(TPoint3D at) {
    auto* s = TFmxObject::Make<TSphere>(nullptr, F().dmyEnnemis);
    s->SetSize(1, 0.3f, 1);
    s->Position = at;
    s->Tag = 3;
    return s;
  }
  // A bonus box of kind `tag`, 0.5 on each side.
  TExtrudedRectangle* Box(TPoint3D at, int tag) {
    auto* b = TFmxObject::Make<TExtrudedRectangle>(nullptr, F().dmyBonus);
    b->SetSize(0.5f, 0.5f, 0.5f);
    b->Position = at;
    b->Tag = tag;
    return b;
  }
  // A shot record put in flight directly, with its sphere under the world node.
  TTir Shot(std::vector<TTir>& list, TPoint3D start, TPoint3D step, float range) {
    TTir t;
    t.portee = range;
    t.vitesse = 1.5f;
    t.positionDepart = start;
    t.direction = step;
    t.projectile = TFmxObject::Make<TSphere>(nullptr, F().hSol);
    t.projectile->SetSize(0.2f, 0.2f, 0.2f);
    t.projectile->Position = start;
    list.push_back(t);
    return t;
  }

  std::unique_ptr<TForm> form_;
};
