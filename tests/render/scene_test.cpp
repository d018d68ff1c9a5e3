// The test scene drawn through the Renderer facade, checked pixel by pixel with tolerances, and the
// camera convention of the 3D pass.
#include <gtest/gtest.h>
#include <cstdlib>
#include "framework/control.h"
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/viewport3d.h"
#include "gl_fixture.h"
#include "render/renderer.h"

using namespace rendertest;

namespace {

constexpr int W = GLEnv::kWidth, H = GLEnv::kHeight;

// A fine checker of two light colours: visible texture, the same mean brightness everywhere.
std::shared_ptr<TBitmap> Checker() {
  auto bmp = std::make_shared<TBitmap>(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) bmp->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFFFFFFF : 0xFFB0B0FF);
  return bmp;
}

// The scene of the rendering test: a lit textured sphere (left), a two-sided translucent sphere
// (right), a rounded rectangle with a vertical gradient and a label over it (bottom left).
struct TestScene {
  TForm form;
  TViewport3D* vp;
  TSphere* lit;
  TSphere* glass;
  TRectangle* rect;
  TLabel* label;
  TestScene() {
    vp = AddStage(form, 0xFF2040A0);
    auto* light = TFmxObject::Make<TLight>(&form, vp, "Light");
    light->Position = {-6, 0, -3};
    auto* texMat = TFmxObject::Make<TLightMaterialSource>(&form, &form, "TexMat");
    texMat->Texture = Checker();
    texMat->Specular = 0xFF000000;
    auto* glassMat = TFmxObject::Make<TLightMaterialSource>(&form, &form, "GlassMat");
    glassMat->Diffuse = 0xFF00FF00;
    glassMat->Specular = 0xFF000000;
    lit = TFmxObject::Make<TSphere>(&form, vp, "Lit");
    lit->Position = {-1.2f, 0, 0};
    lit->SetSize(2, 2, 2);
    lit->MaterialSource = texMat;
    lit->SetSubdivisions(32, 24);
    glass = TFmxObject::Make<TSphere>(&form, vp, "Glass");
    glass->Position = {1.3f, 0, 0};
    glass->SetSize(2, 2, 2);
    glass->MaterialSource = glassMat;
    glass->TwoSide = true;
    glass->Opacity = 0.5f;
    // A small red ball far behind the glass sphere, seen through it.
    auto* redMat = TFmxObject::Make<TColorMaterialSource>(&form, &form, "RedMat");
    redMat->Color = TAlphaColors::Red;
    auto* behind = TFmxObject::Make<TSphere>(&form, vp, "Behind");
    behind->Position = {1.8f, -0.6f, 3};
    behind->MaterialSource = redMat;
    rect = TFmxObject::Make<TRectangle>(&form, vp, "Panel");
    rect->SetBounds(10, 170, 140, 60);
    rect->XRadius = rect->YRadius = 12;
    rect->Fill.Kind = TBrushKind::Gradient;
    rect->Fill.Gradient = TGradient::Vertical(0xFF0000FF, 0xFFFFFF00);  // blue at the bottom, yellow on top
    rect->Stroke.Kind = TBrushKind::None;
    label = TFmxObject::Make<TLabel>(&form, vp, "Caption");
    label->SetBounds(10, 180, 140, 40);
    label->Text = "TAVRIN";
    label->TextSettings.Size = 22;
    label->TextSettings.Weight = 700;
    label->TextSettings.FontColor = TAlphaColors::White;
    label->TextSettings.HorzAlign = TTextAlign::Center;
  }
};

class SceneTest : public RendererTest {};

TEST_F(SceneTest, TestSceneLooksRight) {
  TestScene s;
  TBitmap bmp = Render(s.form);
  std::string err;
  EXPECT_TRUE(render::WritePng("/tmp/render_test_scene.png", bmp, err)) << err;

  // The lit sphere: centre (102, 120), radius about 48 px; the light is on its left.
  double left = MeanLuma(bmp, 70, 110, 85, 130), right = MeanLuma(bmp, 120, 110, 135, 130);
  EXPECT_GT(left, right + 40) << "left (lit) " << left << ", right (dark) " << right;
  // Its texture shows: the checker's two colours differ in blue.
  int minB = 255, maxB = 0;
  for (int x = 70; x < 100; ++x) {
    RGBA c = At(bmp, x, 120);
    minB = std::min(minB, c.b);
    maxB = std::max(maxB, c.b);
  }
  EXPECT_GT(maxB - minB, 30) << "no texture detail on the lit sphere";

  // The translucent sphere (centre about (223, 120)): green over the blue background, which shows
  // through.
  RGBA bg = At(bmp, 300, 20), glass = At(bmp, 223, 120);
  EXPECT_GT(glass.g, bg.g + 40);
  EXPECT_GT(glass.b, 20);
  EXPECT_LT(glass.b, bg.b - 40);

  // The red ball behind it shows through the glass (about (218, 101)), tinted green.
  RGBA seen = At(bmp, 218, 101);
  EXPECT_GT(seen.r, 50);
  EXPECT_GT(seen.g, bg.g + 20);

  // The rectangle's gradient: yellow on top, blue at the bottom (sampled beside the label).
  RGBA top = At(bmp, 30, 174), bottom = At(bmp, 30, 226);
  EXPECT_GT(top.r, bottom.r + 120);
  EXPECT_GT(bottom.b, top.b + 120);
  // Its rounded corner leaves the background at the very corner.
  RGBA corner = At(bmp, 11, 171);
  EXPECT_NEAR(corner.b, bg.b, 40);

  // The label: white pixels in the middle of the rectangle.
  int white = 0;
  for (int y = 185; y < 215; ++y)
    for (int x = 30; x < 130; ++x) {
      RGBA c = At(bmp, x, y);
      if (c.r > 220 && c.g > 220 && c.b > 220) ++white;
    }
  EXPECT_GT(white, 60);
}

// A lit material's opacity is that of its most opaque colour: a glowing ball whose diffuse and
// emissive colours are transparent but whose ambient colour is opaque shows in its ambient colour;
// with every colour transparent, nothing shows.
TEST_F(SceneTest, LitMaterialIsAsOpaqueAsItsMostOpaqueColour) {
  TestScene s;
  auto* starMat = TFmxObject::Make<TLightMaterialSource>(&s.form, &s.form, "StarMat");
  starMat->Diffuse = 0x00FCEDAD;
  starMat->Ambient = 0xFFFCF39E;
  starMat->Emissive = 0x00FBE06B;
  s.lit->MaterialSource = starMat;
  const RGBA bg = At(Render(s.form), 300, 20);
  RGBA star = At(Render(s.form), 102, 120);
  EXPECT_GT(star.r, 200);
  EXPECT_GT(star.g, 200);
  EXPECT_GT(star.r, bg.r + 100);
  starMat->Ambient = 0x00FCF39E;
  star = At(Render(s.form), 102, 120);
  EXPECT_NEAR(star.r, bg.r, 8);
  EXPECT_NEAR(star.b, bg.b, 8);
}

// A lit material whose emissive colour with its ambient light on the darkest texel already reaches
// full white comes out white at every pixel, lit side or not; one whose darkest texels fall short
// keeps them a shade off white.
TEST_F(SceneTest, EmissiveGlowSaturatesOnlyWhereEveryTexelReachesWhite) {
  struct Case {
    const char* name;
    TAlphaColor emissive;
    TAlphaColor dark;  // the checker's darker colour
    bool allWhite;
  };
  for (const Case& c : {Case{"white glow", 0xFFFFFFFF, 0xFF000000, true},
                        Case{"snow glow over light texels", 0xFFFFFAFA, 0xFFB0B0B0, true},
                        Case{"snow glow over black texels", 0xFFFFFAFA, 0xFF000000, false}}) {
    SCOPED_TRACE(c.name);
    TestScene s;
    auto tex = std::make_shared<TBitmap>(64, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFFFFFFF : c.dark);
    auto* hull = TFmxObject::Make<TLightMaterialSource>(&s.form, &s.form, "Hull");
    hull->Texture = tex;
    hull->Emissive = c.emissive;
    s.lit->MaterialSource = hull;
    const TBitmap bmp = Render(s.form);
    int offWhite = 0;
    for (int y = 100; y < 140; ++y)
      for (int x = 80; x < 125; ++x) {
        const RGBA p = At(bmp, x, y);
        EXPECT_EQ(p.r, 255);
        if (p.g < 255 || p.b < 255) ++offWhite;
      }
    if (c.allWhite)
      EXPECT_EQ(offWhite, 0);
    else
      EXPECT_GT(offWhite, 100);
  }
}

TEST_F(SceneTest, TwoSidedTranslucentSphereShowsItsInside) {
  TestScene s;
  RGBA twoSided = At(Render(s.form), 223, 120);
  s.glass->TwoSide = false;
  RGBA oneSided = At(Render(s.form), 223, 120);
  // The inside adds a second green layer over the background.
  EXPECT_GT(twoSided.g, oneSided.g + 10);
  EXPECT_LT(twoSided.b, oneSided.b - 10);
}

TEST_F(SceneTest, HalfRenderScaleKeepsThePictureAndTheOverlaySharp) {
  TestScene s;
  TBitmap full = Render(s.form, 1.f), half = Render(s.form, 0.5f);
  // The 3D view is close to the full-size one away from edges.
  EXPECT_NEAR(MeanLuma(half, 70, 110, 85, 130), MeanLuma(full, 70, 110, 85, 130), 12);
  EXPECT_NEAR(MeanLuma(half, 260, 20, 300, 40), MeanLuma(full, 260, 20, 300, 40), 3);
  // Not mirrored: the red ball behind the glass is above the middle in both.
  EXPECT_GT(At(half, 218, 101).r, At(half, 218, 139).r + 20);
  // The 2D overlay is drawn at full resolution: the label's pixels are the same.
  int differ = 0;
  for (int y = 180; y < 220; ++y)
    for (int x = 20; x < 140; ++x) {
      RGBA a = At(full, x, y), b = At(half, x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6) ++differ;
    }
  EXPECT_EQ(differ, 0);
}

TEST_F(SceneTest, TransparentViewportColourShowsWhatIsUnder) {
  for (float scale : {1.f, 0.5f}) {
    TForm form;
    form.SetClientSize(W, H);
    form.Fill = TBrush(TBrushKind::Solid, 0xFFFF0000);
    auto* vp = TFmxObject::Make<TViewport3D>(&form, &form);
    vp->SetAlign(TAlignLayout::Client);
    vp->Color = TAlphaColors::Null;
    auto* mat = TFmxObject::Make<TColorMaterialSource>(&form, &form);
    mat->Color = 0xFF00FF00;
    auto* ball = TFmxObject::Make<TSphere>(&form, vp);
    ball->SetSize(4, 4, 4);
    ball->MaterialSource = mat;
    TBitmap bmp = Render(form, scale);
    RGBA corner = At(bmp, 5, 5), centre = At(bmp, W / 2, H / 2);
    EXPECT_GT(corner.r, 240) << "scale " << scale;
    EXPECT_LT(corner.g, 15) << "scale " << scale;
    EXPECT_GT(centre.g, 240) << "scale " << scale;
    EXPECT_LT(centre.r, 15) << "scale " << scale;
  }
}

TEST_F(SceneTest, OpaquePictureOverTheViewHidesItAndTheRestShows) {
  // A picture over the 3D view: opaque left half, transparent right half.
  for (float scale : {1.f, 0.5f}) {
    TForm form;
    form.SetClientSize(W, H);
    auto* vp = TFmxObject::Make<TViewport3D>(&form, &form);
    vp->SetAlign(TAlignLayout::Client);
    vp->Color = TAlphaColors::Black;
    auto* mat = TFmxObject::Make<TColorMaterialSource>(&form, &form);
    mat->Color = 0xFF00FF00;
    auto* ball = TFmxObject::Make<TSphere>(&form, vp);
    ball->SetSize(12, 12, 12);
    ball->MaterialSource = mat;
    auto* img = TFmxObject::Make<TImage>(&form, vp);
    img->SetAlign(TAlignLayout::Client);
    img->Bitmap = std::make_shared<TBitmap>(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W / 2; ++x) img->Bitmap->SetPixel(x, y, 0xFF0000FF);
    TBitmap bmp = Render(form, scale);
    EXPECT_EQ(bmp.Pixel(W / 4, H / 2) & 0xFFFFFF, 0x0000FFu) << "scale " << scale;
    EXPECT_EQ(bmp.Pixel(W / 2 - 1, H / 2) & 0xFFFFFF, 0x0000FFu) << "scale " << scale;
    EXPECT_EQ(bmp.Pixel(3 * W / 4, H / 2) & 0xFFFFFF, 0x00FF00u) << "scale " << scale;
    EXPECT_EQ(bmp.Pixel(W / 2 + 1, H / 2) & 0xFFFFFF, 0x00FF00u) << "scale " << scale;
  }
}

TEST_F(SceneTest, HighDpiScaleMapsFormUnitsToMorePixels) {
  TForm form;
  form.SetClientSize(W / 2, H / 2);
  auto* r = TFmxObject::Make<TRectangle>(&form, &form);
  r->SetBounds(10, 10, 40, 30);
  r->Fill = TBrush(TBrushKind::Solid, TAlphaColors::White);
  r->Stroke.Kind = TBrushKind::None;
  ASSERT_EQ(renderer.RenderFrame(form, W, H, 1.f, 2.f), "");
  TBitmap bmp;
  ASSERT_TRUE(renderer.ReadPixels(bmp));
  EXPECT_EQ(bmp.Pixel(21, 21) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(bmp.Pixel(99, 79) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(bmp.Pixel(101, 60) & 0xFFFFFF, 0u);
  EXPECT_EQ(bmp.Pixel(60, 81) & 0xFFFFFF, 0u);
}

TEST(WritePng, SaysWhyAFileCannotBeWritten) {
  TBitmap bmp(4, 4);
  std::string err;
  EXPECT_FALSE(render::WritePng("/nonexistent-dir/shot.png", bmp, err));
  EXPECT_NE(err.find("/nonexistent-dir/shot.png"), std::string::npos) << err;
  err.clear();
  EXPECT_FALSE(render::WritePng("/tmp/render_tests_empty.png", TBitmap(), err));
  EXPECT_NE(err.find("empty"), std::string::npos) << err;
  err.clear();
  EXPECT_TRUE(render::WritePng("/tmp/render_tests_small.png", bmp, err)) << err;
  EXPECT_EQ(err, "");
}

// Where an object in front of the camera lands on the screen.
struct ConventionCase {
  const char* name;
  TPoint3D cameraRotation;
  TPoint3D object;
  int expectX;  // -1 left half, 0 centre, 1 right half
  int expectY;  // -1 upper half, 0 centre, 1 lower half
};

class CameraConvention : public SceneTest, public ::testing::WithParamInterface<ConventionCase> {};

TEST_P(CameraConvention, ObjectLandsWhereTheConventionSays) {
  const ConventionCase& c = GetParam();
  TForm form;
  form.SetClientSize(W, H);
  auto* vp = TFmxObject::Make<TViewport3D>(&form, &form);
  vp->SetAlign(TAlignLayout::Client);
  vp->Color = TAlphaColors::Black;
  auto* cam = TFmxObject::Make<TCamera>(&form, vp);
  cam->RotationAngle = c.cameraRotation;
  vp->Camera = cam;
  vp->UsingDesignCamera = false;
  auto* mat = TFmxObject::Make<TColorMaterialSource>(&form, &form);
  mat->Color = TAlphaColors::Red;
  auto* ball = TFmxObject::Make<TSphere>(&form, vp);
  ball->Position = c.object;
  ball->MaterialSource = mat;
  TBitmap bmp = Render(form);
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (At(bmp, x, y).r > 128) {
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
  ASSERT_GT(n, 50) << "the object is not on the screen";
  const double cx = sx / n - W / 2.0, cy = sy / n - H / 2.0;
  auto check = [](int expect, double v, const char* axis) {
    if (expect == 0)
      EXPECT_NEAR(v, 0, 2.0) << axis;
    else if (expect < 0)
      EXPECT_LT(v, -20) << axis;
    else
      EXPECT_GT(v, 20) << axis;
  };
  check(c.expectX, cx, "x");
  check(c.expectY, cy, "y");
}

INSTANTIATE_TEST_SUITE_P(
    Render, CameraConvention,
    ::testing::Values(ConventionCase{"AheadIsCentre", {0, 0, 0}, {0, 0, 5}, 0, 0},
                      ConventionCase{"MinusYIsUp", {0, 0, 0}, {0, -1.5f, 5}, 0, -1},
                      ConventionCase{"PlusXIsRight", {0, 0, 0}, {1.5f, 0, 5}, 1, 0},
                      ConventionCase{"PlusYIsDown", {0, 0, 0}, {0, 1.5f, 5}, 0, 1},
                      // Turned about Y by 180 degrees the camera looks along -Z, and +X is on its left.
                      ConventionCase{"TurnedAround", {0, 180, 0}, {1.5f, 0, -5}, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
