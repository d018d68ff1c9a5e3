// The multi-view viewport on the real renderer: views rendered from their cameras into bitmaps of
// the viewport's size, the hidden-node rule, and getBitmapFromView during a paint.
#include <gtest/gtest.h>

#include <memory>
#include "framework/form.h"
#include "framework/material.h"
#include "hidden_gl_window.h"
#include "kit/NVXViewport3D.h"
#include "render/renderer.h"

namespace {

// A node that asks the viewport for a view bitmap while it is being drawn.
class TAskingSphere : public TSphere {
 public:
  using TSphere::TSphere;
  void RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) override {
    TSphere::RenderInternal(ctx, abs, opacity);
    if (vp && cam) asked.push_back(vp->getBitmapFromView(cam));
  }
  TNVXViewport3D* vp = nullptr;
  TCamera* cam = nullptr;
  std::vector<std::shared_ptr<TBitmap>> asked;
};

class ViewportGL : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testgl::HiddenWindowError().empty()) GTEST_SKIP() << testgl::HiddenWindowError();
    std::string err;
    ASSERT_TRUE(renderer.Init(err)) << err;
    form = std::make_unique<TForm>();
    form->SetClientSize(testgl::kWindowWidth, testgl::kWindowHeight);
    vp = TFmxObject::Make<TNVXViewport3D>(form.get(), form.get(), "vp");
    vp->SetBounds(0, 0, 199.5f, 150);  // off-screen target 200 x 150 (halves to even)
    vp->Color = TAlphaColors::Black;
    vp->SetBackgroundColor(0xFF0000FF);  // views cleared to blue
    red.Color = TAlphaColors::Red;
    green.Color = 0xFF00FF00;
    // A red ball at the origin; the view camera 5 units before it, looking along +Z at it.
    ball = TFmxObject::Make<TAskingSphere>(form.get(), vp, "ball");
    ball->MaterialSource = &red;
    cam = TFmxObject::Make<TCamera>(form.get(), vp, "viewCam");
    cam->Position = {0, 0, -5};
  }
  void Frame() { ASSERT_EQ(renderer.RenderFrame(*form, testgl::kWindowWidth, testgl::kWindowHeight, 1.f), ""); }
  static uint32_t Centre(const TBitmap& b) { return b.Pixel(b.Width() / 2, b.Height() / 2); }

  render::Renderer renderer;
  std::unique_ptr<TForm> form;
  TNVXViewport3D* vp = nullptr;
  TAskingSphere* ball = nullptr;
  TCamera* cam = nullptr;
  TColorMaterialSource red, green;
};

}  // namespace

TEST_F(ViewportGL, AViewShowsTheSceneFromItsCameraAtTheViewportSize) {
  TCamera* away = TFmxObject::Make<TCamera>(form.get(), vp, "awayCam");
  away->Position = {0, 0, -5};
  away->RotationAngle.Y = 180;  // looks along -Z, away from the ball
  // A green ball above the red one (-Y is up): it must show in the upper half of the view.
  TSphere* above = TFmxObject::Make<TSphere>(form.get(), vp, "above");
  above->MaterialSource = &green;
  above->Position = {0, -1.5f, 0};
  vp->DoAddView(cam);
  vp->DoAddView(away);
  Frame();
  auto seen = vp->getBitmapFromView(cam), empty = vp->getBitmapFromView(away);
  ASSERT_EQ(seen->Width(), 200);
  ASSERT_EQ(seen->Height(), 150);
  EXPECT_EQ(Centre(*seen), 0xFFFF0000u);
  EXPECT_EQ(seen->Pixel(2, 2), 0xFF0000FFu);
  EXPECT_EQ(seen->Pixel(100, 75 - 54), 0xFF00FF00u);
  EXPECT_EQ(seen->Pixel(100, 75 + 54), 0xFF0000FFu);
  EXPECT_EQ(Centre(*empty), 0xFF0000FFu);
  EXPECT_EQ(empty->Width(), 200);
}

TEST_F(ViewportGL, HiddenChildIsDrawnWithTagZeroAndNotWithTagTwo) {
  // A hidden green ball between the camera and the red one.
  TSphere* hidden = TFmxObject::Make<TSphere>(form.get(), vp, "hidden");
  hidden->MaterialSource = &green;
  hidden->Position = {0, 0, -2};
  hidden->Visible = false;
  vp->DoAddView(cam);
  hidden->Tag = 0;
  Frame();
  EXPECT_EQ(Centre(*vp->getBitmapFromView(cam)), 0xFF00FF00u);
  hidden->Tag = 2;
  Frame();
  EXPECT_EQ(Centre(*vp->getBitmapFromView(cam)), 0xFFFF0000u);
}

TEST_F(ViewportGL, GetBitmapDuringAPaintGivesAFreshEmptyBitmap) {
  vp->DoAddView(cam);
  ball->vp = vp;
  ball->cam = cam;
  Frame();
  const auto stored = vp->getBitmapFromView(cam);
  // Asked once while the views were drawn (fresh and empty); the main painting, drawn later by
  // the renderer, sees the stored one.
  ASSERT_FALSE(ball->asked.empty());
  EXPECT_TRUE(ball->asked.front()->IsEmpty());
  EXPECT_NE(ball->asked.front(), stored);
  EXPECT_FALSE(stored->IsEmpty());
}
