// The kit showcase without a window: the walker keeps to the ground as it walks and turns, the
// grid lines toggle, the pictures in pictures show the views, and a bad file falls back.
#include <gtest/gtest.h>

#include <cmath>
#include "framework/animation.h"
#include "framework/canvas.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"
#include "kit_demo/KitDemoForm.h"

namespace {

class KitDemo : public ::testing::Test {
 protected:
  void SetUp() override { TAnimator::Default().Reset(); }
  void TearDown() override {
    form.reset();
    TAnimator::Default().Reset();
  }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) TAnimator::Default().Fire();
  }
  // The walker's height above the ground under it, in the terrain's frame.
  float Clearance() const {
    const TPoint3D p = rig->Position;
    const float meshY = terrain->GetHeight({p.X, 0, p.Z}) / terrain->MiseAEchelle();
    return p.Y - (terrain->MeshMatrix() * glm::vec4(0, meshY, 0, 1)).y;
  }
  void Make(const std::string& file = "") {
    form = MakeKitDemoForm(file);
    rig = form->Find<TNVXPlayerPosition>("NVXPlayerPosition");
    terrain = form->Find<TNVXHeightmap>("terrain");
    vp = form->Find<TNVXViewport3D>("NVXViewport3D");
    ASSERT_TRUE(rig && terrain && vp);
  }
  std::unique_ptr<TForm> form;
  TNVXPlayerPosition* rig = nullptr;
  TNVXHeightmap* terrain = nullptr;
  TNVXViewport3D* vp = nullptr;
};

}  // namespace

TEST_F(KitDemo, TheWalkerFollowsTheGroundAsItWalksAndTurns) {
  Make();
  EXPECT_EQ(terrain->SubdivisionsX(), 256);
  EXPECT_EQ(vp->Camera, rig->getCamera());
  const TPoint3D start = rig->Position;
  form->KeyDown(vk::Up, 0);
  Ticks(100);
  form->KeyUp(vk::Up, 0);
  EXPECT_GT(std::hypot(rig->Position.X - start.X, rig->Position.Z - start.Z), 10.f);
  EXPECT_NEAR(Clearance(), 1.2f, 1e-3f);
  const float heading = rig->RotationAngle.Y;
  form->KeyDown(0, U'd');
  Ticks(30);
  form->KeyUp(0, U'd');
  EXPECT_GT(rig->RotationAngle.Y, heading);
  form->KeyDown(0, U'Z');
  Ticks(400);  // long enough to reach the edge: it stays on the terrain
  form->KeyUp(0, U'Z');
  EXPECT_LE(std::fabs(rig->Position.X), 50.f);
  EXPECT_LE(std::fabs(rig->Position.Z), 50.f);
  EXPECT_NEAR(Clearance(), 1.2f, 1e-3f);
}

TEST_F(KitDemo, GridLinesToggleAndPicturesShowTheViews) {
  Make();
  EXPECT_FALSE(terrain->ShowLines());
  form->KeyDown(0, U'l');
  EXPECT_TRUE(terrain->ShowLines());
  form->KeyDown(0, U'L');
  EXPECT_FALSE(terrain->ShowLines());
  EXPECT_EQ(vp->ViewCount(), 2);
  for (const char* name : {"imgAbove", "imgCorner"}) {
    auto* img = form->Find<TImage>(name);
    ASSERT_TRUE(img) << name;
    const char* cam = std::string(name) == "imgAbove" ? "camAbove" : "camCorner";
    EXPECT_EQ(img->Bitmap, vp->getBitmapFromView(form->Find<TCamera>(cam))) << name;
  }
  EXPECT_TRUE(vp->ActiveFPS());
  TNullCanvas canvas;
  form->PaintWindow(canvas);  // headless: no off-screen context, nothing to render, no crash
}

TEST_F(KitDemo, AFileThatCannotBeLoadedFallsBackToTheBuiltInTerrain) {
  Make("/nonexistent/terrain.png");
  EXPECT_EQ(terrain->SubdivisionsX(), 256);
  auto* help = form->Find<TLabel>("lblHelp");
  ASSERT_TRUE(help);
  EXPECT_NE(help->Text.find("built-in"), std::string::npos);
}
