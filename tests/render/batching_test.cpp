// Small shapes of one kind drawn one after another share a draw, and so do texts of one colour:
// the picture is exactly the one drawn shape by shape, and a shape of another kind, another
// colour of text or another matrix starts a new draw.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "framework/canvas.h"
#include "gl_fixture.h"
#include "render/gl_canvas.h"

using namespace rendertest;
using render::GLCanvas;

namespace {

// The dash style keeps its default, so strokes from here differ only in colour and thickness, and
// both may vary within one shared draw.
TStrokeBrush Stroke(TAlphaColor colour, float thickness) {
  TStrokeBrush s;
  s.Kind = TBrushKind::Solid;
  s.Color = colour;
  s.Thickness = thickness;
  s.Cap = TStrokeCap::Round;
  return s;
}

TBrush Solid(TAlphaColor colour) { return TBrush(TBrushKind::Solid, colour); }

// Twelve different colours, some see-through.
TAlphaColor Colour(int i) { return 0x80000000u + uint32_t(i % 3) * 0x3F000000u + uint32_t(i * 0x1F3D5B) % 0xFFFFFF; }

struct BatchCase {
  const char* name;
  // Run twice per test, once for each batching mode, so it must issue the same calls both times
  // and keep no state between runs.
  std::function<void(GLCanvas&)> paint;
  int joined;  // draws saved
};

class Batching : public CanvasTestBase, public ::testing::WithParamInterface<BatchCase> {};

// Paints the case with batching off, then on, over the same background. The unbatched picture is
// the reference, so no stored image is needed; the joined count shows that draws really were
// shared, which equal pictures alone would not prove.
TEST_P(Batching, SameKindSharesADrawAndLooksTheSame) {
  const BatchCase& c = GetParam();
  canvas->SetBatching(false);
  TBitmap single = Draw(c.paint, 0xFF203040);
  EXPECT_EQ(canvas->LastStats().joined, 0);
  canvas->SetBatching(true);
  TBitmap batched = Draw(c.paint, 0xFF203040);
  EXPECT_EQ(canvas->LastStats().joined, c.joined);
  // The comparison has no tolerance: one colour step in one channel counts as a difference. The
  // drawn count takes pixels that are not the background 0x203040, so two blank pictures cannot
  // pass as equal.
  int differ = 0, drawn = 0;
  for (int y = 0; y < GLEnv::kHeight; ++y)
    for (int x = 0; x < GLEnv::kWidth; ++x) {
      const RGBA a = At(single, x, y), b = At(batched, x, y);
      differ += a.r != b.r || a.g != b.g || a.b != b.b;
      drawn += a.r != 0x20 || a.g != 0x30 || a.b != 0x40;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(drawn, 200);  // the shapes are there
}

INSTANTIATE_TEST_SUITE_P(
    Render, Batching,
    ::testing::Values(
        BatchCase{"LinesOverlapping",
                  [](GLCanvas& cv) {
                    // The lines cross and their colours have alphas of 0x80, 0xBF or 0xFE, so
                    // blending them in another order would change the picture. Twelve lines in one
                    // draw save 11.
                    for (int i = 0; i < 12; ++i)
                      cv.DrawLine({10.f + 20 * float(i), 20}, {300.f - 15 * float(i), 200}, Stroke(Colour(i), 1.5f + float(i % 4)),
                                  0.5f + 0.04f * float(i));
                  },
                  11},
        BatchCase{"EllipsesAndTheirOutlines",
                  [](GLCanvas& cv) {
                    for (int i = 0; i < 8; ++i) cv.FillEllipse({10.f + 30 * float(i), 30, 40.f + 33 * float(i), 62.5f}, Solid(Colour(i)), 1);
                    // Outlines are another kind than fills, so they start a second draw: 16 shapes
                    // in 2 draws save 14, seven from each loop.
                    for (int i = 0; i < 8; ++i) cv.DrawEllipse({15.f + 30 * float(i), 100, 60.f + 30 * float(i), 140}, Stroke(Colour(i + 3), 2), 0.8f);
                  },
                  14},
        BatchCase{"RoundedRectangles",
                  [](GLCanvas& cv) {
                    // The corner radius is i, so radii 1 to 9 share one draw despite their
                    // different sizes: 10 shapes in 2 draws save 8.
                    for (int i = 0; i < 10; ++i)
                      cv.FillRect({10.f + 25 * float(i), 10.f + 15 * float(i), 50.f + 25 * float(i), 45.f + 15 * float(i)}, float(i),
                                  float(i), TCornerType::Round, Solid(Colour(i)), 0.9f);
                  },
                  8},  // the first has no corners: a program of its own
        BatchCase{"KindsTakingTurns",
                  [](GLCanvas& cv) {
                    // Only neighbours in drawing order can join. Nothing overlaps here, so sorting
                    // by kind would give the same picture, yet all 12 shapes are expected to stay
                    // separate.
                    for (int i = 0; i < 6; ++i) {
                      cv.FillEllipse({10.f + 40 * float(i), 40, 40.f + 40 * float(i), 70}, Solid(Colour(i)), 1);
                      cv.DrawLine({10.f + 40 * float(i), 90}, {40.f + 40 * float(i), 120}, Stroke(Colour(i + 1), 3), 1);
                    }
                  },
                  0},
        BatchCase{"TurnedLinesUnderOneMatrix",
                  [](GLCanvas& cv) {
                    // A turn of about 37 degrees (cosine 0.8, sine 0.6) and a shift by (120, 10),
                    // given column by column: the first line's end (150, 10) lands on (234, 108).
                    cv.SetMatrix(glm::mat3(0.8f, 0.6f, 0, -0.6f, 0.8f, 0, 120, 10, 1));
                    for (int i = 0; i < 6; ++i)
                      cv.DrawLine({0, 20.f * float(i)}, {150, 20.f * float(i) + 10}, Stroke(Colour(i), 2.5f), 1);
                    // Going back to the identity ends the batch: the last line is of the same kind
                    // but gets its own draw, so only the six turned lines join, saving 5.
                    cv.SetMatrix(glm::mat3(1.f));
                    cv.DrawLine({0, 230}, {300, 230}, Stroke(Colour(7), 2.5f), 1);
                  },
                  5},
        BatchCase{"TextsOfOneColour",
                  [](GLCanvas& cv) {
                    TTextSettings t;
                    t.Size = 14;
                    t.FontColor = 0xFFFF8A6A;
                    // Five different strings, "100" to "248", share a draw because their colour is
                    // the same, saving 4; the white text after them starts a new one.
                    for (int i = 0; i < 5; ++i)
                      cv.FillText({10, 10.f + 30 * float(i), 300, 40.f + 30 * float(i)}, std::to_string(100 + 37 * i), t, 0.9f);
                    t.FontColor = 0xFFFFFFFF;
                    cv.FillText({10, 170, 300, 200}, "another colour", t, 0.9f);
                  },
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
