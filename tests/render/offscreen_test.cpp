// Off-screen contexts: render to a texture through the registered context manager, copy back.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include "framework/context3d.h"
#include "framework/material.h"
#include "framework/mesh_data.h"
#include "gl_fixture.h"
#include "render/renderer.h"

using namespace rendertest;

namespace {

// Each test asks the context manager that the renderer registered for a context over a new
// texture, draws a ball in it between BeginScene and EndScene, then reads the result with
// CopyToBitmap and checks chosen pixels as ARGB values.
class OffscreenTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // A skip or fatal failure in the base SetUp does not stop this one, so it has to be asked for
    // before the manager is looked up.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(TContextManager::Default(), nullptr) << "the renderer registers its context manager";
  }
  // A unit sphere of the given colour 3 units ahead of an unrotated camera, over `clear`.
  void DrawBall(TContext3D& ctx, TAlphaColor clear, TAlphaColor ballColor, float size = 1) {
    TColorMaterialSource mat;
    mat.Color = ballColor;
    TMeshData ball = MeshBuilder::Sphere(24, 16);
    ASSERT_TRUE(ctx.BeginScene());
    ctx.SetProjection(45, 0.1f, 100);
    ctx.SetCameraMatrix(TMatrix3D(1.f));
    ctx.SetLights({});
    ctx.Clear(clear, 1.f);
    // The scale applies first, about the ball's own centre, so `size` changes how much of the
    // picture is covered while the centre stays 3 units ahead.
    TMatrix3D model = glm::scale(glm::translate(TMatrix3D(1.f), {0, 0, 3}), glm::vec3(size));
    ctx.DrawMesh(ball, model, &mat, 1.f, false);
    ctx.EndScene();
  }
};

TEST_F(OffscreenTest, RendersIntoATextureAndCopiesBack) {
  auto ctx = TContextManager::Default()->CreateFromTexture(64, 48, 4, true);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->Width(), 64);
  EXPECT_EQ(ctx->Height(), 48);
  DrawBall(*ctx, TAlphaColors::Black, TAlphaColors::Red);
  TBitmap bmp(64, 48);
  ctx->CopyToBitmap(bmp);
  EXPECT_EQ(bmp.Pixel(32, 24), 0xFFFF0000u);
  EXPECT_EQ(bmp.Pixel(1, 1), 0xFF000000u);
  // Multisampling leaves partly covered pixels on the ball's edge.
  int partial = 0;
  // Row 24 runs through the ball's middle and crosses both edges. Red over black makes the red
  // channel a measure of coverage: near 0 outside, near 255 inside, about 128 where half the
  // samples hit.
  for (int x = 0; x < 64; ++x) {
    uint32_t r = (bmp.Pixel(x, 24) >> 16) & 0xFF;
    if (r > 20 && r < 235) ++partial;
  }
  EXPECT_GT(partial, 0);
}

TEST_F(OffscreenTest, CopyLeavesPixelsOutsideTheTargetAlone) {
  auto ctx = TContextManager::Default()->CreateFromTexture(32, 32, 1, true);
  ASSERT_NE(ctx, nullptr);
  DrawBall(*ctx, TAlphaColors::White, TAlphaColors::Red);
  // The bitmap is larger than the 32 x 32 target, so (40, 10) lies to its right and (10, 35) below
  // it. Both must keep the green fill, while (31, 31) is the last pixel copied.
  TBitmap bmp(48, 40);
  bmp.Clear(0xFF00FF00);
  ctx->CopyToBitmap(bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(bmp.Pixel(31, 31), 0xFFFFFFFFu);
  EXPECT_EQ(bmp.Pixel(40, 10), 0xFF00FF00u);
  EXPECT_EQ(bmp.Pixel(10, 35), 0xFF00FF00u);
}

TEST_F(OffscreenTest, TranslucentPixelsComeBackWithStraightAlpha) {
  auto ctx = TContextManager::Default()->CreateFromTexture(32, 32, 1, true);
  ASSERT_NE(ctx, nullptr);
  DrawBall(*ctx, TAlphaColors::Null, 0x80FF0000, 1.5f);
  TBitmap bmp(32, 32);
  ctx->CopyToBitmap(bmp);
  uint32_t c = bmp.Pixel(16, 16);
  EXPECT_NEAR(int(c >> 24), 128, 3);
  // Premultiplied red would read about 128 here, since 255 * 128 / 255 = 128.
  EXPECT_NEAR(int((c >> 16) & 0xFF), 255, 3);
  EXPECT_EQ(bmp.Pixel(0, 0) >> 24, 0u);
}

TEST_F(OffscreenTest, RowsComeBackTopToBottom) {
  auto ctx = TContextManager::Default()->CreateFromTexture(32, 32, 1, true);
  ASSERT_NE(ctx, nullptr);
  // The scene is built by hand because DrawBall centres its ball, and a centred ball looks the
  // same upside down.
  TColorMaterialSource mat;
  mat.Color = TAlphaColors::Red;
  TMeshData ball = MeshBuilder::Sphere(16, 12);
  ASSERT_TRUE(ctx->BeginScene());
  ctx->SetProjection(45, 0.1f, 100);
  ctx->SetCameraMatrix(TMatrix3D(1.f));
  ctx->Clear(TAlphaColors::Black, 1.f);
  // -Y is up: the ball sits in the upper half of the picture.
  ctx->DrawMesh(ball, glm::translate(TMatrix3D(1.f), {0, -0.6f, 3}), &mat, 1.f, false);
  ctx->EndScene();
  TBitmap bmp(32, 32);
  ctx->CopyToBitmap(bmp);
  // At distance 3 a 45 degree view is about 2.49 units high, so 0.6 units is about 7.7 of the 32
  // rows: the centre moves from 16 up to about 8.
  EXPECT_EQ(bmp.Pixel(16, 8), 0xFFFF0000u);
  EXPECT_EQ(bmp.Pixel(16, 28), 0xFF000000u);
}

TEST_F(OffscreenTest, RejectsSizesItCannotDraw) {
  EXPECT_EQ(TContextManager::Default()->CreateFromTexture(0, 10, 1, true), nullptr);
  EXPECT_EQ(TContextManager::Default()->CreateFromTexture(10, -1, 1, true), nullptr);
  EXPECT_EQ(TContextManager::Default()->CreateFromTexture(1 << 20, 10, 1, true), nullptr);
}

}  // namespace
