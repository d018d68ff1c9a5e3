// A sky shell around the camera (drawn without the depth test, and covering the clear under the
// view), meshes left out of the view, and the convex-shell test itself.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include "framework/control.h"
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/mesh_data.h"
#include "framework/viewport3d.h"
#include "gl_fixture.h"
#include "render/convex_shell.h"
#include "render/mesh_cache.h"
#include "render/open_area.h"
#include "render/renderer.h"

using namespace rendertest;

namespace {

constexpr int W = GLEnv::kWidth, H = GLEnv::kHeight;

std::shared_ptr<TBitmap> Plain(TAlphaColor c) {
  auto bmp = std::make_shared<TBitmap>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) bmp->SetPixel(x, y, c);
  return bmp;
}

// Red under a transparent view; a blue sky sphere and a green ball ahead of the camera.
struct SkyScene {
  TForm form;
  TViewport3D* vp;
  TSphere* sky;
  TSphere* ball;
  TTextureMaterialSource* skyMat;
  SkyScene() {
    form.SetClientSize(W, H);
    auto* under = TFmxObject::Make<TRectangle>(&form, &form, "Under");
    under->SetAlign(TAlignLayout::Client);
    under->Fill = TBrush(TBrushKind::Solid, TAlphaColors::Red);
    under->Stroke.Kind = TBrushKind::None;
    vp = TFmxObject::Make<TViewport3D>(&form, &form, "Viewport");
    vp->SetAlign(TAlignLayout::Client);
    vp->Color = TAlphaColors::Null;
    auto* cam = TFmxObject::Make<TCamera>(&form, vp, "Camera");
    vp->Camera = cam;
    vp->UsingDesignCamera = false;
    skyMat = TFmxObject::Make<TTextureMaterialSource>(&form, &form, "SkyMat");
    skyMat->Texture = Plain(0xFF0000FF);
    sky = TFmxObject::Make<TSphere>(&form, vp, "Sky");
    sky->SetSize(100, 100, 100);
    sky->TwoSide = true;
    sky->MaterialSource = skyMat;
    auto* green = TFmxObject::Make<TColorMaterialSource>(&form, &form, "Green");
    green->Color = 0xFF00FF00;
    ball = TFmxObject::Make<TSphere>(&form, vp, "Ball");
    ball->Position = {0, 0, 10};
    ball->SetSize(3, 3, 3);
    ball->MaterialSource = green;
  }
};

class BackdropTest : public RendererTest {};

struct SkyCase {
  const char* name;
  float renderScale;
  TPoint3D skyAt;  // the camera is inside the sky unless it is moved away
  bool cornerIsSky;
};

class SkyAroundTheCamera : public BackdropTest, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(SkyAroundTheCamera, FillsTheViewBehindWhatIsInIt) {
  const SkyCase& c = GetParam();
  SkyScene s;
  s.sky->Position = c.skyAt;
  TBitmap bmp = Render(s.form, c.renderScale);
  RGBA centre = At(bmp, W / 2, H / 2), corner = At(bmp, 3, 3);
  EXPECT_GT(centre.g, 200) << "the ball in front of the sky";
  EXPECT_LT(centre.b, 60);
  if (c.cornerIsSky) {
    EXPECT_GT(corner.b, 200);
    EXPECT_LT(corner.r, 20) << "the colour under the view must not show through the sky";
  } else {
    EXPECT_GT(corner.r, 200) << "outside the sky, the colour under the view shows";
    EXPECT_LT(corner.b, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Render, SkyAroundTheCamera,
                         ::testing::Values(SkyCase{"Inside", 1.f, {0, 0, 0}, true},
                                           SkyCase{"InsideAtHalfScale", 0.5f, {0, 0, 0}, true},
                                           SkyCase{"OffCentre", 1.f, {10, -5, 20}, true},
                                           SkyCase{"CameraOutside", 1.f, {0, 0, 200}, false},
                                           SkyCase{"CameraOutsideAtHalfScale", 0.5f, {0, 0, 200}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackdropTest, MeshReachingIntoTheViewFromOutsideIsDrawn) {
  // The ball's centre lies left of the view's edge (5.5 across at that distance), its side inside it.
  SkyScene s;
  s.sky->Visible = false;
  s.ball->Position = {-6.2f, 0, 10};
  TBitmap bmp = Render(s.form);
  EXPECT_GT(At(bmp, 1, H / 2).g, 200);
  EXPECT_GT(At(bmp, W - 2, H / 2).r, 200);  // the other side: nothing but what is under the view
}

// A sky blown up many times on screen samples the nearest texel of a copy of its texture at twice
// the size. It must show the picture that bilinear filtering of the texture gives (not flipped, not
// shifted), and follow the picture when it changes.
class DoubledSky : public CanvasTestBase {};

TEST_F(DoubledSky, ShowsTheBilinearPictureAndFollowsItsChanges) {
  SkyScene s;
  s.ball->Visible = false;
  auto ramp = std::make_shared<TBitmap>(16, 16);  // red grows to the right, green downwards
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ramp->SetPixel(x, y, 0xFF000040u | uint32_t(8 + 15 * x) << 16 | uint32_t(8 + 15 * y) << 8);
  s.skyMat->Texture = ramp;
  auto paint = [&](render::GLCanvas& c) { s.form.PaintWindow(c); };

  const TBitmap doubled = Draw(paint, TAlphaColors::Black);
  render::GLTexture* tex = res->textures.Get(*ramp, res->frame);
  ASSERT_NE(tex, nullptr);
  ASSERT_NE(tex->doubled, 0u) << "16 texels around the whole sky, over 240 pixels for 45 degrees";
  s.sky->Opacity = 0.999f;  // translucent: drawn after the scene, filtered bilinearly from the texture
  const TBitmap bilinear = Draw(paint, TAlphaColors::Black);
  int worst = 0;
  double sum = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const RGBA a = At(doubled, x, y), b = At(bilinear, x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, d);
      sum += d;
    }
  // Off by a quarter texel at most (the ramp climbs 15 a texel), by an eighth on average; half a
  // texel of shift would already be 7.5.
  EXPECT_LE(worst, 6);
  EXPECT_LT(sum / (W * H), 3.0);

  s.sky->Opacity = 1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ramp->SetPixel(x, y, 0xFFFFFF00u);
  const TBitmap changed = Draw(paint, TAlphaColors::Black);
  const RGBA c = At(changed, W / 2, H / 2);
  EXPECT_GT(c.r, 240);
  EXPECT_GT(c.g, 240);
  EXPECT_LT(c.b, 15) << "the copy is made again from the new picture";
}

TEST(MeshCache, MeasuresTheTextureAreaItsTrianglesCover) {
  // How much a backdrop's texture is blown up is worked out from this area.
  TMeshData sphere = MeshBuilder::Sphere(16, 12);
  EXPECT_NEAR(render::MeshCache::UVArea(sphere), 1.f, 1e-4f) << "a sphere wraps its texture once";
  for (TMeshVertex& v : sphere.Vertices) v.TexCoord *= 0.5f;
  EXPECT_NEAR(render::MeshCache::UVArea(sphere), 0.25f, 1e-4f);
}

TEST(ConvexShell, TellsShellsFromOtherMeshes) {
  const TMeshData sphere = MeshBuilder::Sphere(16, 12);
  render::ConvexShell s = render::ConvexShellOf(sphere);
  ASSERT_FALSE(s.planes.empty());
  EXPECT_TRUE(s.closed);
  EXPECT_TRUE(render::InsideShell(s.planes, {0, 0, 0}, 1e-3f));
  EXPECT_TRUE(render::InsideShell(s.planes, {0.2f, -0.1f, 0.3f}, 1e-3f));
  EXPECT_FALSE(render::InsideShell(s.planes, {0.6f, 0, 0}, 1e-3f));

  // The four sides of a box: convex, but open at both ends.
  TMeshData front, back, sides;
  MeshBuilder::Box(front, back, sides);
  render::ConvexShell open = render::ConvexShellOf(sides);
  EXPECT_FALSE(open.planes.empty());
  EXPECT_FALSE(open.closed);

  // A dent makes the sphere concave.
  TMeshData dented = sphere;
  dented.Vertices[dented.Vertices.size() / 2].Position *= 0.5f;
  EXPECT_TRUE(render::ConvexShellOf(dented).planes.empty());

  // Too many triangles to test: treated as no shell.
  EXPECT_TRUE(render::ConvexShellOf(sphere, 10).planes.empty());
}

}  // namespace

namespace {

// Pixels of a w x h target that the rectangles of OpenArea hold.
std::vector<char> Painted(const std::vector<glm::ivec4>& rects, int w, int h) {
  std::vector<char> px(size_t(w) * h, 0);
  for (const glm::ivec4& r : rects)
    for (int y = r.y; y < r.y + r.w; ++y)
      for (int x = r.x; x < r.x + r.z; ++x) px[size_t(h - 1 - y) * w + x] += 1;  // GL rows to rows from the top
  return px;
}

// A rectangle as the two triangles a picture's opaque run gives.
std::vector<float> Rect(float l, float t, float r, float b) { return {l, t, r, t, r, b, l, t, r, b, l, b}; }

TEST(OpenArea, LeavesOutWhatOpaquePicturesCoverAndNothingElse) {
  const int w = 128, h = 96;
  struct Case {
    const char* name;
    std::vector<float> tris;
    int hiddenX0, hiddenY0, hiddenX1, hiddenY1;  // the cells that must be left out (none when empty)
  };
  const Case cases[] = {
      {"NoOccluders", {}, 0, 0, 0, 0},
      {"OnCells", Rect(32, 32, 96, 64), 32, 32, 96, 64},
      {"OffCells", Rect(20, 20, 100, 70), 32, 32, 96, 64},  // only whole cells inside it
      {"Slanted", {10, 10, 90, 20, 80, 80, 10, 10, 80, 80, 5, 70}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<char> px = Painted(render::OpenArea(c.tris, glm::mat3(1.f), w, h, 32), w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool hidden = x >= c.hiddenX0 && x < c.hiddenX1 && y >= c.hiddenY0 && y < c.hiddenY1;
        ASSERT_EQ(int(px[size_t(y) * w + x]), hidden ? 0 : 1) << c.name << " at " << x << ", " << y;
      }
  }
}

}  // namespace
