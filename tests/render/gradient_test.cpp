// Large radial gradients drawn as rings of coloured triangles and linear ones as bands, against the
// per-pixel shader; the specialised shape programs on whole-pixel rectangles, coincident stops and
// thick outlines.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "framework/canvas.h"
#include "gl_fixture.h"
#include "render/gl_canvas.h"

using namespace rendertest;
using render::GLCanvas;

namespace {

constexpr float W = GLEnv::kWidth, H = GLEnv::kHeight;

class GradientTest : public CanvasTestBase {
 protected:
  // Draws on a red window and reads it back.
  TBitmap Draw(const std::function<void(GLCanvas&)>& paint) { return CanvasTestBase::Draw(paint, 0xFFFF0000); }
  static TBrush Radial(std::vector<TGradientPoint> points) {
    TBrush b(TBrushKind::Gradient, 0);
    b.Gradient.Style = TGradientStyle::Radial;
    b.Gradient.Points = std::move(points);
    return b;
  }
};

struct RadialCase {
  const char* name;
  std::vector<TGradientPoint> points;
  float opacity;
  double maxOffShare;  // share of pixels allowed off by more than 3 levels (a hard step's rim)
};

class RadialGradients : public GradientTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialGradients, TrianglesMatchThePerPixelShader) {
  const RadialCase& c = GetParam();
  const TBrush brush = Radial(c.points);
  auto paint = [&](GLCanvas& cv) { cv.FillRect({0, 0, W, H}, 0, 0, TCornerType::Round, brush, c.opacity); };
  canvas->SetGradientMeshes(true);
  TBitmap meshes = Draw(paint);
  EXPECT_EQ(canvas->LastStats().gradientMeshes, 1);
  canvas->SetGradientMeshes(false);
  TBitmap shader = Draw(paint);
  EXPECT_EQ(canvas->LastStats().gradientMeshes, 0);
  int off = 0, worst = 0;
  for (int y = 0; y < int(H); ++y)
    for (int x = 0; x < int(W); ++x) {
      RGBA a = At(meshes, x, y), b = At(shader, x, y);
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, d);
      off += d > 3;
    }
  EXPECT_LE(double(off) / (W * H), c.maxOffShare) << "worst difference " << worst;
  // The ends of the ramp where they must be: the centre and a corner.
  RGBA centre = At(shader, int(W) / 2, int(H) / 2), corner = At(shader, 1, 1);
  EXPECT_NEAR(At(meshes, int(W) / 2, int(H) / 2).g, centre.g, 3);
  EXPECT_NEAR(At(meshes, 1, 1).b, corner.b, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Render, RadialGradients,
    ::testing::Values(RadialCase{"TwoStops", {{0xFF0A2A4B, 0}, {0xFF266D98, 1}}, 1.f, 0},
                      RadialCase{"BlackToWhite", {{0xFF000000, 0}, {0xFFFFFFFF, 1}}, 1.f, 0},
                      RadialCase{"StopsInside", {{0xFF00FF00, 0.2f}, {0xFF0000FF, 0.5f}, {0xFFFFFFFF, 0.8f}}, 1.f, 0},
                      RadialCase{"HardStep", {{0xFF00FF00, 0}, {0xFF00FF00, 0.5f}, {0xFF0000FF, 0.5f}}, 1.f, 0.01},
                      RadialCase{"SeeThrough", {{0x8000FF00, 0}, {0xFF0000FF, 1}}, 0.7f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Linear gradients along an axis as bands of coloured triangles, against the per-pixel shader: on
// whole pixels, and with fractional edges (the smoothed frame stays with the shader).
struct LinearCase {
  const char* name;
  TRectF rect;
  TPointF from, to;
  std::vector<TGradientPoint> points;
  float opacity;
};

class LinearGradients : public GradientTest, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearGradients, BandsMatchThePerPixelShader) {
  const LinearCase& c = GetParam();
  TBrush brush(TBrushKind::Gradient, 0);
  brush.Gradient.Points = c.points;
  brush.Gradient.StartPosition = c.from;
  brush.Gradient.StopPosition = c.to;
  auto paint = [&](GLCanvas& cv) { cv.FillRect(c.rect, 0, 0, TCornerType::Round, brush, c.opacity); };
  canvas->SetGradientMeshes(true);
  TBitmap meshes = Draw(paint);
  EXPECT_EQ(canvas->LastStats().gradientMeshes, 1);
  canvas->SetGradientMeshes(false);
  TBitmap shader = Draw(paint);
  EXPECT_EQ(canvas->LastStats().gradientMeshes, 0);
  int worst = 0;
  for (int y = 0; y < int(H); ++y)
    for (int x = 0; x < int(W); ++x) {
      RGBA a = At(meshes, x, y), b = At(shader, x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  EXPECT_LE(worst, 1);
  // The ramp is there: the two ends of the rectangle along the gradient differ.
  const bool alongX = c.to.X != c.from.X;
  RGBA first = At(meshes, int(c.rect.Left) + 3, int(c.rect.Top) + 3);
  RGBA last = alongX ? At(meshes, int(c.rect.Right) - 4, int(c.rect.Top) + 3)
                     : At(meshes, int(c.rect.Left) + 3, int(c.rect.Bottom) - 4);
  EXPECT_GT(std::abs(first.g - last.g) + std::abs(first.b - last.b), 60);
}

INSTANTIATE_TEST_SUITE_P(
    Render, LinearGradients,
    ::testing::Values(
        LinearCase{"AcrossOnWholePixels", {20, 20, 300, 220}, {0, 0}, {1, 0}, {{0xFF00FF00, 0}, {0xFF0000FF, 1}}, 1.f},
        LinearCase{"DownFractionalEdges", {10.4f, 12.7f, 290.3f, 230.6f}, {0, 0}, {0, 1},
                   {{0xFF00FF00, 0}, {0x000000FF, 1}}, 0.8f},
        LinearCase{"UpToClearPartWay", {0, 0, W, 150.5f}, {0, 1}, {0, 0.2f}, {{0xFF20FF20, 0}, {0x0020FF20, 1}},
                   0.6f},
        LinearCase{"BeyondTheWindowFadingOut", {-2.3f, 3.4f, W + 5.2f, 120.6f}, {0, 0}, {0, 1},
                   {{0xFF20FF20, 0}, {0x0020FF20, 1}}, 0.9f},
        LinearCase{"BeyondTheWindowToTheRight", {100.7f, 40.2f, W + 30, 190.8f}, {0, 1}, {0, 0},
                   {{0xFF00FF00, 0}, {0xFF0000FF, 1}}, 0.7f},
        LinearCase{"StopsInside", {30, 30, 290, 210}, {0.1f, 0}, {0.9f, 0},
                   {{0xFF00FF00, 0.2f}, {0xFF0000FF, 0.5f}, {0xFFFFFFFF, 0.8f}}, 1.f},
        LinearCase{"HardStep", {30, 30, 290, 210}, {0, 0}, {1, 0},
                   {{0xFF00FF00, 0}, {0xFF00FF00, 0.5f}, {0xFF0000FF, 0.5f}, {0xFF0000FF, 1}}, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Bands along the window's edges fading inwards (a hit flash): the parts beyond the window and the
// last, partly covered row or column where the fill has faded out entirely cost nothing, so the
// four bands are one draw of coloured triangles, the same picture as each drawn apart.
TEST_F(GradientTest, FadingEdgeBandsAreOneDraw) {
  auto ramp = [](TPointF from, TPointF to) {
    TBrush b(TBrushKind::Gradient, 0);
    b.Gradient.Points = {{0xFFFF1A1A, 0}, {0x00FF1A1A, 1}};
    b.Gradient.StartPosition = from;
    b.Gradient.StopPosition = to;
    return b;
  };
  const float d = 40.4f;  // the inner edges fall between pixels
  auto paint = [&](GLCanvas& cv) {
    cv.FillRect({0, 0, W, d}, 0, 0, TCornerType::Round, ramp({0, 0}, {0, 1}), 0.8f);
    cv.FillRect({0, H - d, W, H}, 0, 0, TCornerType::Round, ramp({0, 1}, {0, 0}), 0.8f);
    cv.FillRect({0, 0, d, H}, 0, 0, TCornerType::Round, ramp({0, 0}, {1, 0}), 0.8f);
    cv.FillRect({W - d, 0, W, H}, 0, 0, TCornerType::Round, ramp({1, 0}, {0, 0}), 0.8f);
  };
  canvas->SetBatching(true);
  TBitmap joined = CanvasTestBase::Draw(paint, 0xFF000000);
  EXPECT_EQ(canvas->LastStats().commands, 2) << "the background and one draw of the four bands";
  EXPECT_EQ(canvas->LastStats().joined, 3);
  canvas->SetBatching(false);
  TBitmap apart = CanvasTestBase::Draw(paint, 0xFF000000);
  canvas->SetBatching(true);
  int worst = 0;
  for (int y = 0; y < int(H); ++y)
    for (int x = 0; x < int(W); ++x) {
      RGBA a = At(joined, x, y), b = At(apart, x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  EXPECT_EQ(worst, 0);
  // Red at the edges, deepest in the corners, nothing in the middle.
  EXPECT_GT(At(joined, int(W) / 2, 0).r, 150);
  EXPECT_GT(At(joined, 0, 0).r, At(joined, int(W) / 2, 0).r);
  EXPECT_LT(At(joined, int(W) / 2, int(d) + 2).r, 5);
  EXPECT_LT(At(joined, int(W) / 2, int(H) / 2).r, 5);
}

TEST_F(GradientTest, ChangedGradientIsDrawnWithItsNewColours) {
  // The menu's background changes its colours at every step of its animation.
  for (TAlphaColor centre : {0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}) {
    TBrush b = Radial({{centre, 0}, {0xFF000000, 1}});
    TBitmap bmp = Draw([&](GLCanvas& cv) { cv.FillRect({0, 0, W, H}, 0, 0, TCornerType::Round, b, 1); });
    RGBA c = At(bmp, int(W) / 2, int(H) / 2);
    EXPECT_NEAR(c.r, int(ColorR(centre) * 255), 3);
    EXPECT_NEAR(c.g, int(ColorG(centre) * 255), 3);
    EXPECT_NEAR(c.b, int(ColorB(centre) * 255), 3);
  }
}

TEST_F(GradientTest, SmallRadialGradientsStayWithThePerPixelShader) {
  TBrush b = Radial({{0xFF00FF00, 0}, {0xFF0000FF, 1}});
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.FillRect({10, 10, 90, 70}, 0, 0, TCornerType::Round, b, 1); });
  EXPECT_EQ(canvas->LastStats().gradientMeshes, 0);
  EXPECT_GT(At(bmp, 50, 40).g, 240);
}

// A linear gradient on a whole-pixel rectangle over red: opaque colours replace it, see-through
// ones blend with it.
struct ExactCase {
  const char* name;
  TAlphaColor left, right;
  float opacity;
  bool redShows;
};

class WholePixelRectangles : public GradientTest, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(WholePixelRectangles, BlendOnlyWhenSeeThrough) {
  const ExactCase& c = GetParam();
  TBrush b(TBrushKind::Gradient, 0);
  b.Gradient.Points = {{c.left, 0}, {c.right, 1}};
  b.Gradient.StartPosition = {0, 0.5f};
  b.Gradient.StopPosition = {1, 0.5f};
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.FillRect({20, 20, 220, 120}, 0, 0, TCornerType::Round, b, c.opacity); });
  RGBA inside = At(bmp, 21, 70), edge = At(bmp, 20, 20), outside = At(bmp, 19, 19);
  EXPECT_EQ(inside.r > 60, c.redShows) << inside.r;
  EXPECT_LT(inside.r, 200);
  EXPECT_GT(inside.b, 60);
  // Whole pixels: the corner pixel is fully in, its diagonal neighbour fully out.
  EXPECT_EQ(edge.r > 60, c.redShows) << edge.r;
  EXPECT_GT(outside.r, 250);
  EXPECT_LT(outside.b, 5);
}

INSTANTIATE_TEST_SUITE_P(Render, WholePixelRectangles,
                         ::testing::Values(ExactCase{"Opaque", 0xFF0000FF, 0xFF00FF00, 1.f, false},
                                           ExactCase{"SeeThroughStops", 0x800000FF, 0x8000FF00, 1.f, true},
                                           ExactCase{"SeeThroughOpacity", 0xFF0000FF, 0xFF00FF00, 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GradientTest, CoincidentStopsSwitchColourAtOnce) {
  TBrush b(TBrushKind::Gradient, 0);
  b.Gradient.Points = {{0xFF00FF00, 0}, {0xFF00FF00, 0.5f}, {0xFF0000FF, 0.5f}, {0xFF0000FF, 1}};
  b.Gradient.StartPosition = {0, 0.5f};
  b.Gradient.StopPosition = {1, 0.5f};
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.FillEllipse({0, 0, 200, 200}, b, 1); });
  RGBA l = At(bmp, 96, 100), r = At(bmp, 104, 100);
  EXPECT_GT(l.g, 250);
  EXPECT_LT(l.b, 5);
  EXPECT_GT(r.b, 250);
  EXPECT_LT(r.g, 5);
}

// Thick outlines: lit all along their middle line, the inside left as it was.
struct OutlineCase {
  const char* name;
  bool ellipse;
  float radius;  // corners of a rectangle
};

class ThickOutlines : public GradientTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(ThickOutlines, CoverTheirRingAndNotTheMiddle) {
  const OutlineCase& c = GetParam();
  TStrokeBrush s;
  s.Kind = TBrushKind::Solid;
  s.Color = TAlphaColors::White;
  s.Thickness = 16;
  const TRectF r{40, 20, 280, 220};  // middle line of the outline
  TBitmap bmp = Draw([&](GLCanvas& cv) {
    if (c.ellipse)
      cv.DrawEllipse(r, s, 1);
    else
      cv.DrawRect(r, c.radius, c.radius, TCornerType::Round, s, 1);
  });
  const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2, a = r.Width() / 2, bb = r.Height() / 2;
  // Points of the middle line all around (for a rectangle, the corner's arc), and a ring just
  // inside the inner edge that must stay red.
  for (int k = 0; k < 32; ++k) {
    float t = float(k) / 32.f * 6.2831853f;
    glm::vec2 on, in;
    if (c.ellipse) {
      on = {cx + a * std::cos(t), cy + bb * std::sin(t)};
      in = {cx + (a - 14) * std::cos(t), cy + (bb - 14) * std::sin(t)};
    } else {
      // The corner arcs: centre inset by the radius, the middle line at the radius.
      glm::vec2 corner(std::cos(t) > 0 ? r.Right - c.radius : r.Left + c.radius,
                       std::sin(t) > 0 ? r.Bottom - c.radius : r.Top + c.radius);
      glm::vec2 d(std::abs(std::cos(t)), std::abs(std::sin(t)));
      glm::vec2 sgn(std::cos(t) > 0 ? 1.f : -1.f, std::sin(t) > 0 ? 1.f : -1.f);
      on = corner + sgn * d * c.radius;
      in = corner + sgn * d * (c.radius - 14);
    }
    EXPECT_GT(At(bmp, int(on.x), int(on.y)).b, 200) << "on the line at step " << k;
    EXPECT_LT(At(bmp, int(in.x), int(in.y)).b, 40) << "inside at step " << k;
  }
  EXPECT_GT(At(bmp, int(cx), int(cy)).r, 250);
}

INSTANTIATE_TEST_SUITE_P(Render, ThickOutlines,
                         ::testing::Values(OutlineCase{"Ellipse", true, 0}, OutlineCase{"RoundCorners", false, 40},
                                           OutlineCase{"SmallCorners", false, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
