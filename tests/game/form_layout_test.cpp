// The form as loaded: every object under its name, with its parent, its place among its siblings
// and the settings the game relies on.
#include <gtest/gtest.h>
#include "framework/animation.h"
#include "game/uMain.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"

namespace {

// Builds a fresh form for each test. The animator is shared by the whole process, so it is reset
// before the form is built and again after the form is gone; animations left by another test would
// otherwise be counted in RunningCount and run by Fire.
class FormLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    TAnimator::Default().Reset();
    form_ = std::make_unique<TfMain>();
  }
  void TearDown() override {
    form_.reset();
    TAnimator::Default().Reset();
  }
  std::vector<std::string> ChildNames(const char* parent) {
    // "fMain" stands for the form itself; other names are searched for below it.
    TFmxObject* p = std::string(parent) == "fMain" ? form_.get() : form_->FindObject(parent);
    std::vector<std::string> names;
    // A missing container returns one marker name, so the comparison fails with a readable message
    // instead of going through a null pointer.
    if (!p) return {"<missing " + std::string(parent) + ">"};
    for (TFmxObject* c : p->Children())
      if (!c->Name.empty()) names.push_back(c->Name);
    return names;
  }
  std::unique_ptr<TfMain> form_;
};

// The named children of each container, in order (unnamed parts such as button captions are skipped).
TEST_F(FormLayout, ChildrenInTheirOrder) {
  using V = std::vector<std::string>;
  // Whole lists are compared, so a named child that is missing, extra or out of place fails its
  // container. A control added to the form needs its name entered here at the right position.
  const std::pair<const char*, V> expected[] = {
      {"fMain",
       {"aniPrincipale", "tmsSky", "lmsSol", "lmsStar", "lmsPlaneteGrise", "lmsPlanetBlue", "lmsAnneauPlanet",
        "lmsAnneaux", "lmsRedPlanet", "lmsEnnemi", "lmsEnnemiToit", "lmsBonusBouclier", "lmsBonusMunitions",
        "lmsBonusPorteeTir", "lmsBonusPuissanceTir", "lmsBonusBouclierCote", "lmsBonusMunitionsCote",
        "lmsBonusPorteetirCote", "lmsBonusPuissanceTirCote", "cmsBalle", "cmsBalleEnnemi", "layMenu", "laySpace", "lblFrameRate"}},
      {"layMenu", {"recFond"}},
      {"recFond", {"aniFond", "Image1", "Layout2", "layBas", "layMenuCorner"}},
      {"Image1", {"aniTitre"}},
      {"Layout2", {"layIHM", "layHowtoplay"}},
      {"layIHM", {"btnPlay", "btnHowToPlay", "btnQuitter"}},
      {"layHowtoplay", {"aniLayHowToPlay", "Rectangle3"}},
      {"Rectangle3", {"Label6", "Line3", "Label7", "Label10", "lblHowToPlay", "layFollowMe", "Label8", "Layout4"}},
      {"layFollowMe", {"Label34", "Label11", "Label15", "Label12"}},
      {"Layout4", {"btnOkCredits", "lblLinkError"}},
      {"laySpace", {"NVXViewport3D", "imgViseur"}},
      {"NVXViewport3D", {"sky", "dmyMonde", "imgTableauBord"}},
      {"dmyMonde", {"hSol"}},
      {"hSol",
       {"NVXPlayerPosition", "dmyEnnemis", "dmyStar", "dmyPlaneteGrise", "dmyBluePlanet", "dmyAnneauPlanet",
        "dmyZoneDetection", "dmyBonus", "dmyRedPlanet"}},
      {"dmyStar", {"star", "Light1"}},
      {"star", {"Light2"}},
      {"dmyPlaneteGrise", {"planeteGrise"}},
      {"planeteGrise", {"aniPlaneteGrise"}},
      {"dmyBluePlanet", {"planetBlue"}},
      {"planetBlue", {"aniPlanetBleue"}},
      {"dmyAnneauPlanet", {"anneauPlanete"}},
      {"anneauPlanete", {"anneaux", "aniAnneauPlanet"}},
      {"dmyRedPlanet", {"redPlanet"}},
      {"redPlanet", {"aniRedPlanet"}},
      {"imgTableauBord", {"layHUD", "recMessage"}},
      {"layHUD", {"layHUD2"}},
      {"layHUD2", {"layJoystick", "screen", "recPostIt"}},
      {"layJoystick", {"NVXJoystick1"}},
      {"screen", {"Label2"}},
      {"Label2", {"FontColorAnimation"}},
      {"recPostIt", {"lblKeys", "Layout1"}},
      {"Layout1", {"Circle1"}},
      {"recMessage", {"lblMessage", "Rectangle1", "recSummary"}},
  };
  // EXPECT rather than ASSERT lets the loop go on, so one run reports each container that differs.
  for (const auto& [parent, names] : expected) EXPECT_EQ(ChildNames(parent), names) << parent;
}

// Constructing the form does not run its create event. This fixes the state in between: the menu
// is still hidden, the space layer is visible, and aniTitre is the single animation the animator
// knows as running.
TEST_F(FormLayout, BeforeTheCreateEventOnlyTheTitleSwings) {
  EXPECT_FALSE(form_->layMenu->Visible());
  EXPECT_TRUE(form_->laySpace->Visible());
  EXPECT_FALSE(form_->layHowtoplay->Visible());
  EXPECT_FALSE(form_->recMessage->Visible());
  EXPECT_TRUE(form_->aniTitre->Running());
  EXPECT_EQ(TAnimator::Default().RunningCount(), 1u);
  EXPECT_EQ(form_->Caption, "Tavrin");
  EXPECT_EQ(form_->WindowState, TWindowState::Maximized);
  EXPECT_EQ(form_->Fill.Color, TAlphaColors::Black);
}

TEST_F(FormLayout, SceneNodesSitWhereTheWorldNeedsThem) {
  struct NodeCase {
    const char* name;
    TPoint3D position;
    TPoint3D size;
  };
  // Positions are relative to the parent node, so star at (0, 0, 0) sits in the middle of dmyStar.
  // The game's collision limits come from such sizes: dmyStar, 10 deep, reaches 5 units from its
  // centre.
  const NodeCase nodes[] = {
      {"sky", {0, 0, 0}, {1000, 1000, 1000}},        {"dmyMonde", {0, 0, 0}, {1, 1, 1}},
      {"dmyEnnemis", {0, 0, 0}, {1, 1, 1}},          {"dmyStar", {-20, 0, 5}, {10, 10, 10}},
      {"star", {0, 0, 0}, {10, 10, 10}},             {"dmyPlaneteGrise", {-40, 5, 100}, {2, 2, 2}},
      {"dmyBluePlanet", {20, 20, 35}, {3, 3, 3}},    {"dmyAnneauPlanet", {-150, -15, -120}, {7, 7, 7}},
      {"anneaux", {0, 0, 0}, {11, 0.1f, 11}},        {"dmyZoneDetection", {0, 0, 0}, {45, 45, 45}},
      {"dmyBonus", {0, 0, 0}, {1, 1, 1}},            {"dmyRedPlanet", {-120, 45, 110}, {12, 12, 12}},
      {"redPlanet", {0, 0, 0}, {12, 12, 12}},        {"NVXPlayerPosition", {0, 0, 50}, {1, 1, 1}},
  };
  for (const NodeCase& c : nodes) {
    auto* n = form_->Find<TControl3D>(c.name);
    // The pointer is used on the next lines, so a missing node has to stop the test here.
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_EQ(n->Position, c.position) << c.name;
    EXPECT_EQ(TPoint3D(n->Width, n->Height, n->Depth), c.size) << c.name;
  }
  // A half turn about X reverses Y and Z, which takes the rig's local (0, 0, 50) to Z = -50 in the
  // world. The rig carries a half turn of its own; together they make a full turn, so the ship
  // stands upright in the world's frame.
  EXPECT_EQ(form_->hSol->RotationAngle.X, 180);
  EXPECT_EQ(form_->NVXPlayerPosition->RotationAngle.X, 180);
  EXPECT_EQ(form_->anneauPlanete->RotationAngle.Z, 20);
  EXPECT_EQ(form_->hSol->Flou(), 2);
  EXPECT_FALSE(form_->hSol->ShowLines());
  EXPECT_FALSE(form_->hSol->UseRamp());
  EXPECT_EQ(form_->hSol->MaterialSource, form_->lmsSol);
  // The rig's collision box is its look-ahead node, 0.5 on each side.
  EXPECT_FLOAT_EQ(form_->NVXPlayerPosition->NextPosition()->Width, 0.5f);
  EXPECT_EQ(form_->NVXPlayerPosition->TypePosition(), TNVXTypePosition::firstPerson);
  EXPECT_FLOAT_EQ(form_->NVXPlayerPosition->AngleOfView(), 45);
  // With no target the camera is not made to aim at a node; its view comes from the rig.
  EXPECT_EQ(form_->NVXPlayerPosition->getCamera()->Target, nullptr);
  // Seen from the world node, the ship sits 50 units along -Z.
  EXPECT_NEAR(form_->NVXPlayerPosition->AbsolutePosition().Z, -50, 1e-4);
  EXPECT_EQ(form_->NVXViewport3D->Color, TAlphaColors::Null);
  EXPECT_FALSE(form_->NVXViewport3D->ActiveFPS());
  for (TSphere* s : {form_->star, form_->planeteGrise, form_->planetBlue, form_->anneauPlanete, form_->redPlanet}) {
    EXPECT_EQ(s->SubdivisionsAxes(), 32) << s->Name;
    EXPECT_FALSE(s->HitTest) << s->Name;
  }
  EXPECT_EQ(form_->anneaux->SubdivisionsAxes(), 50);
  // The ring is only 0.1 thick and can be seen from above and below. The sky is looked at from
  // inside its sphere, so its inner faces must be drawn too.
  EXPECT_TRUE(form_->anneaux->TwoSide);
  EXPECT_TRUE(form_->sky->TwoSide);
  EXPECT_EQ(form_->sky->MaterialSource, form_->tmsSky);
  EXPECT_EQ(form_->Light2->Color, 0xFFFEE490u);
}

// The number beside each animation is the length of one full turn in seconds.
TEST_F(FormLayout, PlanetsTurnAtTheirPeriodsFrom360DownTo0) {
  const std::pair<TFloatAnimation*, float> turns[] = {{form_->aniPlaneteGrise, 15},
                                                      {form_->aniPlanetBleue, 45},
                                                      {form_->aniAnneauPlanet, 60},
                                                      {form_->aniRedPlanet, 25}};
  for (auto [a, seconds] : turns) {
    EXPECT_FLOAT_EQ(a->Duration, seconds) << a->Name;
    EXPECT_TRUE(a->Inverse && a->Loop) << a->Name;
    EXPECT_EQ(a->PropertyName, "RotationAngle.Y") << a->Name;
    // The planets stand still until something starts them, which is why the next step calls Start
    // itself.
    EXPECT_FALSE(a->Running()) << a->Name;
  }
  form_->aniRedPlanet->Start();
  // Start writes the first value at once, before the animator has fired. As the animation is
  // inverted, that value is 360 and not 0.
  EXPECT_FLOAT_EQ(form_->redPlanet->RotationAngle.Y, 360);
  for (int i = 0; i < 250; ++i) TAnimator::Default().Fire();  // 2.5 s of a 25 s turn
  // 2.5 s of 25 s is a tenth of the turn, so 360 - 36 = 324.
  EXPECT_NEAR(form_->redPlanet->RotationAngle.Y, 324, 1e-3);
}

TEST_F(FormLayout, TheTickAnimationNeverWritesTheWindowTag) {
  // 17 is an arbitrary mark: if the animation wrote to Tag while running, the value would not
  // survive to the end of the test.
  form_->Tag = 17;
  int ticks = 0;
  form_->aniPrincipale->OnProcess = [&](TFmxObject*) { ++ticks; };
  form_->aniPrincipale->Start();
  // 40 firings are 0.4 s, more than two rounds of the loop, so the count also shows that a restart
  // of the loop neither drops a tick nor adds one.
  for (int i = 0; i < 40; ++i) TAnimator::Default().Fire();
  EXPECT_TRUE(form_->aniPrincipale->Running());
  EXPECT_EQ(ticks, 41);  // once when started, then once per firing, past its 0.17 s loop
  EXPECT_EQ(form_->Tag, 17);
}

// The joystick acts on the rig and the viewport through these two links, so both must point at the
// form's own objects. Mouse capture has to be off when the form is loaded.
TEST_F(FormLayout, JoystickSteersTheRigFromTheCockpit) {
  TNVXJoystick* j = form_->NVXJoystick1;
  EXPECT_EQ(j->PlayerPosition(), form_->NVXPlayerPosition);
  EXPECT_EQ(j->Viewport3D(), form_->NVXViewport3D);
  EXPECT_EQ(j->JoystickType(), TNVXJoystickType::jtOrientationDeplacement);
  EXPECT_EQ(j->Sensitivity(), 90);
  EXPECT_TRUE(j->ShowIntegrateJoystick());
  EXPECT_FALSE(j->MouseCapture());
  EXPECT_EQ(j->Align(), TAlignLayout::Bottom);
}

TEST_F(FormLayout, LooksOfTheOverlay) {
  // Every blue button carries a centred white caption and the hover glow.
  for (TRectangle* b : {form_->btnPlay, form_->btnHowToPlay, form_->btnQuitter, form_->Rectangle1}) {
    EXPECT_FLOAT_EQ(b->XRadius, 10) << b->Name;
    EXPECT_EQ(b->Fill.Gradient.Points.front().Color, 0xFF03739Eu) << b->Name;
    EXPECT_EQ(b->Stroke.Gradient.Points.back().Color, TAlphaColors::White) << b->Name;
    // The glow and the caption are child objects named after their button, with "Glow" or "Text"
    // added. Renaming a button without its parts breaks these lookups.
    EXPECT_NE(b->Find<TGlowEffect>(b->Name + "Glow"), nullptr) << b->Name;
    auto* caption = b->Find<TLabel>(b->Name + "Text");
    ASSERT_NE(caption, nullptr) << b->Name;
    EXPECT_EQ(caption->TextSettings.FontColor, TAlphaColors::White);
    EXPECT_FALSE(caption->HitTest);  // clicks reach the button
  }
  // The border gradient ends in white for each button, but it starts in blue for btnPlay and in
  // grey for btnQuitter.
  EXPECT_EQ(form_->btnPlay->Stroke.Gradient.Points.front().Color, 0xFF03739Eu);
  EXPECT_EQ(form_->btnQuitter->Stroke.Gradient.Points.front().Color, 0xFF969696u);
  // The search starts at the form and goes down through the layers to the caption inside the
  // button.
  EXPECT_EQ(form_->Find<TLabel>("btnHowToPlayText")->Text, "How to play");
  // Every label of the credits panel but its title glows under the pointer.
  for (TLabel* l : {form_->Label7, form_->Label10, form_->lblHowToPlay, form_->Label34, form_->Label11,
                    form_->Label15, form_->Label12, form_->Label8})
    EXPECT_NE(l->Find<TGlowEffect>(l->Name + "Glow"), nullptr) << l->Name;
  // The title is the exception, so the absence of its glow is checked as well.
  EXPECT_EQ(form_->Label6->Find<TGlowEffect>("Label6Glow"), nullptr);
  EXPECT_EQ(form_->Label2->TextSettings.Family, "Courier New");
  EXPECT_EQ(form_->lblKeys->TextSettings.FontColor, TAlphaColors::Darkgreen);
  EXPECT_EQ(form_->recPostIt->Fill.Color, 0xFFF9ED85u);
}

TEST_F(FormLayout, EveryPictureAndTextureHasItsArt) {
  for (const char* name : {"Image1", "btnOkCredits", "imgTableauBord", "imgViseur"}) {
    auto* img = form_->Find<TImage>(name);
    // The checks go from the control to its bitmap and then to its contents; each ASSERT guards
    // the pointer used after it.
    ASSERT_NE(img, nullptr) << name;
    ASSERT_NE(img->Bitmap, nullptr) << name;
    EXPECT_FALSE(img->Bitmap->IsEmpty()) << name;
  }
  EXPECT_EQ(form_->imgTableauBord->Bitmap->Width(), 1920);
  // Only the cockpit is stretched over its control; the other pictures keep their proportions.
  EXPECT_EQ(form_->imgTableauBord->WrapMode, TImageWrapMode::Stretch);
  for (TImage* img : {form_->Image1, form_->btnOkCredits, form_->imgViseur})
    EXPECT_EQ(img->WrapMode, TImageWrapMode::Fit) << img->Name;
  EXPECT_EQ(form_->tmsSky->Texture->Width(), 2048);
  // The material sources are direct children of the form, so one level is enough. The cast skips
  // the other children, and lmsSol is left out because the ground's material is not required to
  // have a texture here.
  for (TFmxObject* o : form_->Children()) {
    if (auto* m = dynamic_cast<TLightMaterialSource*>(o); m && m != form_->lmsSol) {
      EXPECT_NE(m->Texture, nullptr) << m->Name;
    }
  }
}

}  // namespace
