// The 2D canvas: shapes, gradients, strokes, pictures and their tiles, glows.
#include <gtest/gtest.h>
#include <functional>
#include "framework/canvas.h"
#include "gl_fixture.h"
#include "render/gl_canvas.h"
#include "render/texture_cache.h"

using namespace rendertest;
using render::GLCanvas;

namespace {

constexpr float W = GLEnv::kWidth, H = GLEnv::kHeight;

class CanvasTest : public CanvasTestBase {
 protected:
  // Draws on a black window and reads it back.
  TBitmap Draw(const std::function<void(GLCanvas&)>& paint) { return CanvasTestBase::Draw(paint, TAlphaColors::Black); }
  static TBrush White() { return TBrush(TBrushKind::Solid, TAlphaColors::White); }
};

// A 100 x 80 white rectangle at (10, 10) with 20 px corners, probed near its top-left corner.
struct CornerCase {
  const char* name;
  TCornerType type;
  bool at13_13, at22_22, at26_26, at14_22;  // white (inside) or black (cut away)
};

class CornerShapes : public CanvasTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerShapes, CutTheCornerAsTheirTypeSays) {
  const CornerCase& c = GetParam();
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.FillRect({10, 10, 110, 90}, 20, 20, c.type, White(), 1); });
  auto inside = [&](int x, int y) { return At(bmp, x, y).r > 200; };
  auto outside = [&](int x, int y) { return At(bmp, x, y).r < 55; };
  auto expect = [&](bool white, int x, int y) {
    if (white)
      EXPECT_TRUE(inside(x, y)) << "(" << x << ", " << y << ") = " << At(bmp, x, y).r;
    else
      EXPECT_TRUE(outside(x, y)) << "(" << x << ", " << y << ") = " << At(bmp, x, y).r;
  };
  expect(c.at13_13, 13, 13);
  expect(c.at22_22, 22, 22);
  expect(c.at26_26, 26, 26);
  expect(c.at14_22, 14, 22);
  // The middle of the rectangle and its mirrored corners behave alike.
  EXPECT_TRUE(inside(60, 50));
  EXPECT_EQ(inside(106, 86), inside(13, 13));
  EXPECT_EQ(inside(98, 78), inside(22, 22));
}

INSTANTIATE_TEST_SUITE_P(Render, CornerShapes,
                         ::testing::Values(CornerCase{"Round", TCornerType::Round, false, true, true, true},
                                           CornerCase{"Bevel", TCornerType::Bevel, false, true, true, false},
                                           CornerCase{"InnerRound", TCornerType::InnerRound, false, false, true,
                                                      false},
                                           CornerCase{"InnerLine", TCornerType::InnerLine, false, false, false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, EdgesAreAntiAliased) {
  // A circle's rim has pixels between the fill and the background.
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.FillEllipse({60, 20, 260, 220}, White(), 1); });
  // Row 50 crosses the rim at x = 88.6, between pixel centres.
  int partial = 0;
  for (int x = 55; x < 160; ++x) {
    int r = At(bmp, x, 50).r;
    if (r > 30 && r < 225) ++partial;
  }
  EXPECT_GE(partial, 1);
  EXPECT_LE(partial, 3);
  EXPECT_GT(At(bmp, 160, 120).r, 250);
  EXPECT_LT(At(bmp, 70, 30).r, 5);  // outside the ellipse, inside its box
}

// Large fills draw their middle apart from the smoothed frame around it: a half-transparent fill
// must come out even across the seams (no pixel blended twice or left out), with smooth edges.
TEST_F(CanvasTest, LargeTranslucentFillsAreEvenAcrossTheirMiddle) {
  struct Case {
    const char* name;
    std::function<void(GLCanvas&)> paint;
  } cases[] = {
      {"rounded rectangle", [](GLCanvas& cv) { cv.FillRect({20.5f, 20.5f, 300.5f, 220.5f}, 16, 16, TCornerType::Round, White(), 0.5f); }},
      {"ellipse", [](GLCanvas& cv) { cv.FillEllipse({20.5f, 20.5f, 300.5f, 220.5f}, White(), 0.5f); }},
  };
  for (const Case& c : cases) {
    TBitmap bmp = Draw(c.paint);
    // Along the middle row and column, across the whole inner part of the shape.
    for (int x = 40; x <= 280; ++x) EXPECT_NEAR(At(bmp, x, 120).r, 128, 2) << c.name << " at x " << x;
    for (int y = 40; y <= 200; ++y) EXPECT_NEAR(At(bmp, 160, y).r, 128, 2) << c.name << " at y " << y;
    // The left edge at mid-height is smoothed: half covered at x = 20 (the edge runs through it).
    EXPECT_NEAR(At(bmp, 20, 120).r, 64, 12) << c.name;
    EXPECT_EQ(At(bmp, 18, 120).r, 0) << c.name;
  }
}

TEST_F(CanvasTest, GradientsRunFromStartToStop) {
  TBrush linear(TBrushKind::Gradient, 0);
  linear.Gradient.Points = {{0xFFFF0000, 0}, {0xFF0000FF, 1}};
  linear.Gradient.StartPosition = {0, 0.5f};
  linear.Gradient.StopPosition = {1, 0.5f};
  TBrush radial = linear;
  radial.Gradient.Style = TGradientStyle::Radial;
  TBitmap bmp = Draw([&](GLCanvas& cv) {
    cv.FillRect({0, 0, 160, 100}, 0, 0, TCornerType::Round, linear, 1);
    cv.FillEllipse({170, 0, 310, 140}, radial, 1);
  });
  RGBA l = At(bmp, 3, 50), m = At(bmp, 80, 50), r = At(bmp, 156, 50);
  EXPECT_GT(l.r, 240);
  EXPECT_LT(l.b, 15);
  EXPECT_NEAR(m.r, 128, 12);
  EXPECT_NEAR(m.b, 128, 12);
  EXPECT_GT(r.b, 240);
  RGBA centre = At(bmp, 240, 70), rim = At(bmp, 240, 4);
  EXPECT_GT(centre.r, 240);
  EXPECT_GT(rim.b, 200);
  EXPECT_LT(rim.r, 55);
}

TEST_F(CanvasTest, StrokesOutlineWithoutFilling) {
  TStrokeBrush s;
  s.Kind = TBrushKind::Solid;
  s.Color = TAlphaColors::White;
  s.Thickness = 4;
  TBitmap bmp = Draw([&](GLCanvas& cv) {
    cv.DrawRect({20, 20, 140, 120}, 10, 10, TCornerType::Round, s, 1);
    cv.DrawEllipse({180, 20, 300, 120}, s, 1);
  });
  EXPECT_GT(At(bmp, 80, 20).r, 240);
  EXPECT_GT(At(bmp, 20, 70).r, 240);
  EXPECT_LT(At(bmp, 80, 70).r, 5);
  EXPECT_GT(At(bmp, 240, 20).r, 240);
  EXPECT_LT(At(bmp, 240, 70).r, 5);
}

struct LineCase {
  const char* name;
  TStrokeDash dash;
  TStrokeCap cap;
  int minGaps;       // gaps along the line
  bool pastTheEnd;   // ink 2 px beyond the end point (round caps)
};

class Lines : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, DashesAndCaps) {
  const LineCase& c = GetParam();
  TStrokeBrush s;
  s.Kind = TBrushKind::Solid;
  s.Color = TAlphaColors::White;
  s.Thickness = 6;
  s.Dash = c.dash;
  s.Cap = c.cap;
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.DrawLine({20, 100}, {300, 100}, s, 1); });
  int gaps = 0;
  bool on = false;
  for (int x = 24; x < 296; ++x) {
    bool ink = At(bmp, x, 100).r > 128;
    if (on && !ink) ++gaps;
    on = ink;
  }
  EXPECT_GE(gaps, c.minGaps);
  if (c.minGaps == 0) {
    EXPECT_EQ(gaps, 0);
  }
  EXPECT_EQ(At(bmp, 302, 100).r > 128, c.pastTheEnd);
  EXPECT_LT(At(bmp, 150, 92).r, 20);  // the line is 6 px thick
}

INSTANTIATE_TEST_SUITE_P(Render, Lines,
                         ::testing::Values(LineCase{"Solid", TStrokeDash::Solid, TStrokeCap::Flat, 0, false},
                                           LineCase{"SolidRound", TStrokeDash::Solid, TStrokeCap::Round, 0, true},
                                           LineCase{"Dash", TStrokeDash::Dash, TStrokeCap::Flat, 8, false},
                                           LineCase{"Dot", TStrokeDash::Dot, TStrokeCap::Round, 15, false},
                                           LineCase{"DashDot", TStrokeDash::DashDot, TStrokeCap::Flat, 10,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, GlowFadesAwayFromTheShape) {
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.DrawGlow({100, 80, 220, 160}, 8, 0xFFFFD700, 0.8f, 1); });
  int near = At(bmp, 98, 120).r, mid = At(bmp, 90, 120).r, far = At(bmp, 40, 120).r;
  EXPECT_GT(near, mid);
  EXPECT_GT(mid, 10);
  EXPECT_LT(far, 3);
}

// Pictures.
std::shared_ptr<TBitmap> Pattern(int w, int h) {
  auto bmp = std::make_shared<TBitmap>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bmp->SetPixel(x, y, 0xFF000000u | uint32_t((x * 37) & 255) << 16 | uint32_t((y * 59) & 255) << 8 | uint32_t((x ^ y) & 255));
  return bmp;
}

TEST_F(CanvasTest, PictureAtItsOwnSizeIsCopiedExactly) {
  // Its opaque runs are copied rather than drawn: right side up, at the right place, and not over
  // the picture's transparent tile (the second case: a 32-pixel hole, where the black shows).
  for (const bool hole : {false, true}) {
    auto pic = Pattern(100, 70);
    if (hole)
      for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x) pic->SetPixel(x, y, 0);
    TBitmap bmp = Draw([&](GLCanvas& cv) { cv.DrawBitmap(*pic, {7, 9, 107, 79}, 1); });
    int wrong = 0;
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 100; ++x) {
        const uint32_t want = (pic->Pixel(x, y) >> 24) ? pic->Pixel(x, y) & 0xFFFFFF : 0;
        if ((bmp.Pixel(x + 7, y + 9) & 0xFFFFFF) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << (hole ? "with a hole" : "whole");
    EXPECT_GT(canvas->LastStats().runsCopied, 0);
  }
}

TEST_F(CanvasTest, PictureAtItsOwnSizeIsDrawnIntoAMultisampledTarget) {
  // GL refuses to copy into a multisampled framebuffer: there the picture must be drawn instead.
  const int w = GLEnv::kWidth, h = GLEnv::kHeight;
  GLuint fbo = 0, colour = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
  auto pic = Pattern(100, 70);
  canvas->SetViewportSize(w, h);
  canvas->BeginFrame(fbo);
  canvas->FillRect({0, 0, float(W), float(H)}, 0, 0, TCornerType::Round, TBrush(TBrushKind::Solid, TAlphaColors::Black), 1);
  canvas->DrawBitmap(*pic, {7, 9, 107, 79}, 1);
  EXPECT_TRUE(canvas->EndFrame()) << canvas->Error();
  EXPECT_EQ(canvas->LastStats().runsCopied, 0);
  // Resolved into the window to be read back.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &colour);
  TBitmap bmp = ReadWindow(w, h);
  int wrong = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 100; ++x)
      if ((bmp.Pixel(x + 7, y + 9) & 0xFFFFFF) != (pic->Pixel(x, y) & 0xFFFFFF)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST_F(CanvasTest, ReducedPictureIsFilteredThroughMipmaps) {
  // One-pixel stripes shrunk eight times: mipmaps average them to grey instead of aliasing.
  auto stripes = std::make_shared<TBitmap>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) stripes->SetPixel(x, y, (x % 2) ? 0xFFFFFFFF : 0xFF000000);
  TBitmap bmp = Draw([&](GLCanvas& cv) { cv.DrawBitmap(*stripes, {10, 10, 42, 42}, 1); });
  for (int y = 14; y < 38; y += 5)
    for (int x = 14; x < 38; x += 3) EXPECT_NEAR(At(bmp, x, y).r, 128, 24) << x << ", " << y;
}

TEST_F(CanvasTest, ChangedPictureIsUploadedAgain) {
  auto pic = std::make_shared<TBitmap>(8, 8);
  pic->Clear(0xFFFF0000);
  TBitmap a = Draw([&](GLCanvas& cv) { cv.DrawBitmap(*pic, {0, 0, 80, 80}, 1); });
  pic->Clear(0xFF00FF00);
  TBitmap b = Draw([&](GLCanvas& cv) { cv.DrawBitmap(*pic, {0, 0, 80, 80}, 1); });
  EXPECT_GT(At(a, 40, 40).r, 250);
  EXPECT_GT(At(b, 40, 40).g, 250);
  EXPECT_LT(At(b, 40, 40).r, 5);
}

TEST_F(CanvasTest, TransparentTilesAreLeftOutAndWhatIsUnderShows) {
  // A 256 x 192 frame: opaque border 40 px wide, transparent middle, a soft inner edge.
  auto frame = std::make_shared<TBitmap>(256, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      int d = std::min({x, y, 255 - x, 191 - y});
      uint32_t a = d < 40 ? 255 : d < 44 ? uint32_t(255 - (d - 40) * 60) : 0;
      frame->SetPixel(x, y, a << 24 | 0x0000FF);
    }
  TBitmap bmp = Draw([&](GLCanvas& cv) {
    cv.FillRect({0, 0, 256, 192}, 0, 0, TCornerType::Round, TBrush(TBrushKind::Solid, 0xFFFF0000), 1);
    cv.DrawBitmap(*frame, {0, 0, 256, 192}, 1);
  });
  const auto& st = canvas->LastStats();
  // Left out: the tiles that, with a one-pixel border, lie in the transparent middle (44 .. 212 x
  // 44 .. 148): 2 of 4 x 3 tiles of 64 px, 8 of 8 x 6 tiles of 32 px.
  const int T = render::TextureCache::kTile;
  auto inside = [&](int lo, int hi) {
    int n = 0;
    for (int t = 0; t * T < hi; ++t) n += t * T - 1 >= lo && (t + 1) * T + 1 <= hi;
    return n;
  };
  EXPECT_EQ(st.tilesDrawn + st.tilesSkipped, ((256 + T - 1) / T) * ((192 + T - 1) / T));
  EXPECT_EQ(st.tilesSkipped, inside(44, 212) * inside(44, 148));
  EXPECT_GT(st.tilesSkipped, 0);
  EXPECT_GT(At(bmp, 20, 20).b, 250);      // the border
  EXPECT_LT(At(bmp, 20, 20).r, 5);
  EXPECT_GT(At(bmp, 128, 96).r, 250);     // the middle shows the red under it
  RGBA soft = At(bmp, 42, 96);            // the soft edge blends
  EXPECT_GT(soft.r, 30);
  EXPECT_GT(soft.b, 30);
}

TEST(TileClassification, BorderPixelsKeepATileVisible) {
  // 4 x 2 tiles of 4 px: only pixel (8, 0) is visible (in tile 2); tile 1 touches it at its edge.
  std::vector<uint8_t> px(16 * 8 * 4, 0);
  px[(0 * 16 + 8) * 4 + 3] = 255;
  // Tile 3 fully opaque.
  for (int y = 0; y < 4; ++y)
    for (int x = 12; x < 16; ++x) px[(size_t(y) * 16 + x) * 4 + 3] = 255;
  std::vector<render::TileKind> tiles;
  int tx = 0, ty = 0;
  render::TextureCache::ClassifyTiles(px.data(), 16, 8, 4, tiles, tx, ty);
  ASSERT_EQ(tx, 4);
  ASSERT_EQ(ty, 2);
  using K = render::TileKind;
  EXPECT_EQ(tiles[0], K::Transparent);
  EXPECT_EQ(tiles[1], K::Mixed);  // its neighbour's pixel is within filtering reach
  EXPECT_EQ(tiles[2], K::Mixed);
  EXPECT_EQ(tiles[3], K::Opaque);
  EXPECT_EQ(tiles[4], K::Transparent);
  EXPECT_EQ(tiles[7], K::Mixed);  // under the opaque tile's bottom row
}

}  // namespace
