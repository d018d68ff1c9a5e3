// Fonts through fontconfig, line breaking, UTF-8, and text as drawn by the canvas.
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <fstream>
#include "framework/control.h"
#include "framework/form.h"
#include "gl_fixture.h"
#include "render/font_library.h"
#include "render/gl_canvas.h"
#include "render/halo_mask.h"
#include "render/text_layout.h"

using namespace rendertest;
using render::BreakLines;
using render::DecodeUtf8;
using render::FontLibrary;

namespace {

// One request to the font lookup and a fragment of the file name it should give. Only a fragment
// is compared, so the font directory may differ between machines.
struct FontCase {
  const char* family;
  bool bold, italic;
  const char* fileContains;
};

class FontResolve : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontResolve, PicksTheExpectedFace) {
  const FontCase& c = GetParam();
  std::string file = FontLibrary::Resolve(c.family, c.bold, c.italic);
  EXPECT_NE(file.find(c.fileContains), std::string::npos) << c.family << " -> " << file;
}

// No name generator is passed, so gtest numbers these cases in the order listed; a new case in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Render, FontResolve,
                         ::testing::Values(FontCase{"Courier New", false, false, "LiberationMono-Regular"},
                                           FontCase{"Courier New", true, false, "LiberationMono-Bold"},
                                           FontCase{"Courier New", false, true, "LiberationMono-Italic"},
                                           FontCase{"Courier New", true, true, "LiberationMono-BoldItalic"},
                                           FontCase{"", false, false, "Sans"},
                                           FontCase{"", true, false, "Bold"}));

// The environment variable and the reloaded fontconfig state belong to the whole process, so the
// lookup runs in a child process and the other tests keep their fonts.
TEST(FontResolveDeath, NoFontsGiveOneClearError) {
  // The "threadsafe" style starts the test binary afresh for the child instead of continuing from
  // a bare fork, which matters when libraries have already started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // A fontconfig configuration that knows no font directory at all.
        const char* conf = "/tmp/render_tests_empty_fonts.conf";
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", conf, 1);
        FcInitReinitialize();
        try {
          // If this returns instead of throwing, control reaches exit(0) below and the test fails
          // on the exit code.
          FontLibrary::Resolve("Courier New", false, false);
        } catch (const render::FontError& e) {
          // EXPECT_EXIT matches its pattern against the child's stderr, so the message has to be
          // printed before leaving.
          std::fprintf(stderr, "%s\n", e.what());
          std::exit(3);
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "no font found for family \"Courier New\"");
}

// `width` is in characters, because the test measures each one as 1 unit. It has no effect when
// `wrap` is false: NoWrapKeepsLongLines keeps 11 characters at width 3.
struct BreakCase {
  const char* name;
  const char* text;
  bool wrap;
  float width;
  std::vector<std::string> lines;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, SplitsAsExpected) {
  const BreakCase& c = GetParam();
  std::u32string t = DecodeUtf8(c.text);
  // A constant advance of 1 makes the breaks independent of any font: at width 7, "aaa bbb"
  // measures exactly 7 and still fits, and "ccc" starts the next line.
  auto lines = BreakLines(t, c.wrap, c.width, [](char32_t) { return 1.f; });
  std::vector<std::string> got;
  for (auto& l : lines) {
    std::string s;
    // A line is a half-open range of indices into the decoded text. Narrowing to char is lossless
    // only for ASCII, so the cases must keep to it.
    for (size_t i = l.begin; i < l.end; ++i) s.push_back(char(t[i]));
    got.push_back(s);
    // The width covers just the characters kept: in "ab    cd" the first line measures 2, without
    // the spaces dropped at the break.
    EXPECT_FLOAT_EQ(l.width, float(s.size()));
  }
  EXPECT_EQ(got, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Render, LineBreaking,
    ::testing::Values(BreakCase{"Empty", "", false, 0, {""}},
                      BreakCase{"CrLf", "ab\r\ncd", false, 0, {"ab", "cd"}},
                      BreakCase{"LfAndCr", "a\nb\rc", false, 0, {"a", "b", "c"}},
                      BreakCase{"TrailingBreak", "a\r\n", false, 0, {"a", ""}},
                      BreakCase{"NoWrapKeepsLongLines", "aaa bbb ccc", false, 3, {"aaa bbb ccc"}},
                      BreakCase{"WrapAtSpaces", "aaa bbb ccc", true, 7, {"aaa bbb", "ccc"}},
                      BreakCase{"WrapDropsTrailingSpaces", "ab    cd", true, 3, {"ab", "cd"}},
                      BreakCase{"LongWordIsCut", "abcdefghij", true, 4, {"abcd", "efgh", "ij"}},
                      BreakCase{"WrapAndBreaks", "aa bb\r\ncc dd", true, 3, {"aa", "bb", "cc", "dd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, DecodesAndReplacesInvalidBytes) {
  // Two bytes: 0xC3 gives the bits 00011 and 0xA9 gives 101001, together 0xE9. The `z` also ends
  // the hex escape, which would swallow a following hex digit.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9z"), (std::u32string{U'a', 0xE9, U'z'}));
  EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC"), std::u32string{0x20AC});
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x9A\x80"), std::u32string{0x1F680});
  // 0xFF can never begin a UTF-8 sequence, so it becomes the replacement character U+FFFD.
  EXPECT_EQ(DecodeUtf8("\xFF"), std::u32string{0xFFFD});
  EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));       // truncated
  // These two bytes would decode to 0x2F, which fits in one byte. Each rejected byte is replaced
  // by itself, hence two replacements here and three for the surrogate below, which would be
  // 0xD800.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
}

// Text drawn by the canvas on black: where its ink lands.
class CanvasText : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    if (IsSkipped()) return;
    res = GLEnv::MakeResources();
    canvas = std::make_unique<render::GLCanvas>(*res);
  }
  // With no ink, `minY` stays huge, `maxY` stays -1 and the centre stays at 0, so callers check
  // `count` before they trust a position.
  struct Ink {
    int count = 0;
    double cx = 0, cy = 0;
    int minY = 1 << 30, maxY = -1;
  };
  // Draws one text alone in the window and measures the pixels more than half lit. The settings
  // come by value, so forcing the colour to white leaves the caller's copy unchanged.
  Ink Draw(const std::string& text, TTextSettings t, TRectF r) {
    canvas->SetViewportSize(GLEnv::kWidth, GLEnv::kHeight);
    canvas->BeginFrame(0);
    // Black over the whole window wipes out the previous call's text, which would otherwise count
    // as ink.
    canvas->FillRect({0, 0, float(GLEnv::kWidth), float(GLEnv::kHeight)}, 0, 0, TCornerType::Round,
                     TBrush(TBrushKind::Solid, TAlphaColors::Black), 1);
    t.FontColor = TAlphaColors::White;
    canvas->FillText(r, text, t, 1);
    EXPECT_TRUE(canvas->EndFrame()) << canvas->Error();
    TBitmap bmp = ReadWindow(GLEnv::kWidth, GLEnv::kHeight);
    Ink ink;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (At(bmp, x, y).r > 128) {
          ++ink.count;
          ink.cx += x;
          ink.cy += y;
          ink.minY = std::min(ink.minY, y);
          ink.maxY = std::max(ink.maxY, y);
        }
    if (ink.count) {
      ink.cx /= ink.count;
      ink.cy /= ink.count;
    }
    return ink;
  }
  // Declared before `canvas` so that it is destroyed after it: members go in reverse order, and
  // the canvas is built on these resources.
  std::unique_ptr<render::RenderResources> res;
  std::unique_ptr<render::GLCanvas> canvas;
};

TEST_F(CanvasText, AlignsWithinTheRectangle) {
  TTextSettings t;
  t.Size = 18;
  const TRectF r{20, 20, 300, 220};
  // Indexed by horizontal, then vertical alignment, with 1 for centred. The rectangle's middle is
  // ((20 + 300) / 2, (20 + 220) / 2) = (160, 120), which the centred checks below expect.
  Ink ink[3][3];
  const TTextAlign aligns[3] = {TTextAlign::Leading, TTextAlign::Center, TTextAlign::Trailing};
  for (int h = 0; h < 3; ++h)
    for (int v = 0; v < 3; ++v) {
      t.HorzAlign = aligns[h];
      t.VertAlign = aligns[v];
      ink[h][v] = Draw("Hello", t, r);
      ASSERT_GT(ink[h][v].count, 50);
    }
  EXPECT_LT(ink[0][1].cx, 80);
  EXPECT_NEAR(ink[1][1].cx, 160, 6);
  EXPECT_GT(ink[2][1].cx, 240);
  EXPECT_LT(ink[1][0].cy, 45);
  EXPECT_NEAR(ink[1][1].cy, 120, 6);
  EXPECT_GT(ink[1][2].cy, 195);
  // The extreme rows come from the top and bottom alignments, where text would first spill over
  // the rectangle's 20 to 220 range.
  EXPECT_GE(ink[0][0].minY, 20);
  EXPECT_LE(ink[2][2].maxY, 220);
}

TEST_F(CanvasText, WordWrapAndLineBreaksAddLines) {
  TTextSettings t;
  t.Size = 16;
  t.VertAlign = TTextAlign::Leading;
  const TRectF narrow{10, 10, 110, 230};
  Ink one = Draw("one two three four", t, narrow);
  t.WordWrap = true;
  Ink wrapped = Draw("one two three four", t, narrow);
  t.WordWrap = false;
  Ink broken = Draw("one\r\ntwo\nthree", t, narrow);
  // The unwrapped text stays on one line even though the rectangle is only 100 wide, so its ink
  // height serves as the unit for the other two.
  int lineH = one.maxY - one.minY;
  EXPECT_GT(wrapped.maxY - wrapped.minY, 2 * lineH);
  EXPECT_GT(broken.maxY - broken.minY, 2 * lineH);
}

TEST_F(CanvasText, BoldHasMoreInkThanRegular) {
  TTextSettings t;
  t.Size = 20;
  t.Family = "Courier New";
  Ink regular = Draw("WWWWWW", t, {10, 10, 310, 230});
  // In a fixed-pitch family the bold letters keep the same advance, so the added ink comes from
  // thicker strokes and not from wider text.
  t.Weight = 700;
  Ink bold = Draw("WWWWWW", t, {10, 10, 310, 230});
  EXPECT_GT(bold.count, regular.count * 5 / 4);
}

// A new glyph page is left as the driver made it, which need not be zeros: text drawn turned, so
// filtered half a texel past its glyphs' edges, must look the same over a page full of junk as
// over a page of zeros.
TEST_F(CanvasText, TurnedTextReadsNothingOfThePageBesideItsGlyphs) {
  // Each run gets fresh resources, so no glyph page is carried over from the other run and the
  // page's starting contents are the only thing that differs.
  auto draw = [](bool junk, int& ink) {
    auto fresh = GLEnv::MakeResources();
    // Asking for one glyph makes the page exist, so that there is a texture to fill before the
    // real text needs its glyphs. The text below has no full stop, so overwriting this one does no
    // harm.
    const render::GlyphInfo& dot = fresh->fonts->Get("", false, false, 30).Glyph(U'.');  // opens page 0
    if (junk) {
      const int n = FontLibrary::kPageSize;
      const std::vector<uint8_t> full(size_t(n) * n, 255);
      glBindTexture(GL_TEXTURE_2D, fresh->fonts->PageTexture(dot.page));
      // Rows are `n` single bytes with no padding. The default alignment of 4 would misread them
      // if `n` were not a multiple of 4; it is put back after the upload because it is state of
      // the GL context.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, n, n, GL_RED, GL_UNSIGNED_BYTE, full.data());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    render::GLCanvas c(*fresh);
    c.SetViewportSize(GLEnv::kWidth, GLEnv::kHeight);
    c.BeginFrame(0);
    c.FillRect({0, 0, float(GLEnv::kWidth), float(GLEnv::kHeight)}, 0, 0, TCornerType::Round,
               TBrush(TBrushKind::Solid, TAlphaColors::Black), 1);
    // A tenth of a turn about the middle, and a little larger than the glyphs were rasterised.
    const float a = 0.1f * 3.14159265f, s = 1.3f, cx = GLEnv::kWidth * 0.5f, cy = GLEnv::kHeight * 0.5f;
    // glm indexes by column and then row, so m[0] and m[1] hold the rotation and scale, and m[2]
    // the translation. The angle is 0.1 * pi radians, or 18 degrees, so the slanted edges sample
    // between texels.
    glm::mat3 m(1.f);
    m[0][0] = s * std::cos(a), m[0][1] = s * std::sin(a), m[1][0] = -s * std::sin(a), m[1][1] = s * std::cos(a);
    // The translation is the centre minus its rotated and scaled image, so the centre maps to
    // itself and the text stays in the window.
    m[2][0] = cx - (m[0][0] * cx + m[1][0] * cy), m[2][1] = cy - (m[0][1] * cx + m[1][1] * cy);
    c.SetMatrix(m);
    TTextSettings t;
    t.Size = 22;
    t.FontColor = TAlphaColors::White;
    t.HorzAlign = TTextAlign::Center;
    c.FillText({0, 0, float(GLEnv::kWidth), float(GLEnv::kHeight)}, "Quartz glyph WAVE", t, 1);
    EXPECT_TRUE(c.EndFrame()) << c.Error();
    TBitmap bmp = ReadWindow(GLEnv::kWidth, GLEnv::kHeight);
    ink = 0;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) ink += At(bmp, x, y).r > 128;
    return bmp;
  };
  int zeroInk = 0, junkInk = 0;
  const TBitmap zeros = draw(false, zeroInk), junk = draw(true, junkInk);
  // Two blank pictures would also be equal, so the comparison means something only once ink has
  // been found.
  ASSERT_GT(zeroInk, 300);  // the text is there
  int differing = 0;
  for (int y = 0; y < zeros.Height(); ++y)
    for (int x = 0; x < zeros.Width(); ++x) {
      const RGBA p = At(zeros, x, y), q = At(junk, x, y);
      // Compared exactly, without a tolerance: both runs draw the same geometry, so even a
      // one-step difference comes from what the page held before.
      differing += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  EXPECT_EQ(differing, 0) << "ink " << zeroInk << " over zeros, " << junkInk << " over junk";
}

TEST(HaloMask, PadsBlursAndFadesOutByTheEdge) {
  // A 4 x 6 solid bar with a reach of 6, padded by 7: 18 x 20, full on the bar, fading to nothing
  // by the edges.
  const std::vector<uint8_t> bar(4 * 6, 255);
  const int r = 6, pad = render::HaloPadding(r), w = 4 + 2 * pad, h = 6 + 2 * pad;
  ASSERT_EQ(pad, 7);
  const std::vector<uint8_t> halo = render::HaloMask(bar, 4, 6, r);
  ASSERT_EQ(halo.size(), size_t(w * h));
  // The mask is row by row, `w` bytes to a row. The bar fills columns 7 to 10 and rows 7 to 12 of
  // it.
  auto at = [&](int x, int y) { return int(halo[size_t(y) * w + x]); };
  EXPECT_EQ(at(w / 2, h / 2), 255);
  // Column 3 is 4 texels left of the bar, within the reach of 6; column 6, compared next, touches
  // it.
  EXPECT_GT(at(pad - 4, h / 2), 0) << "reaches past the glyph";
  EXPECT_GT(at(pad - 1, h / 2), at(pad - 4, h / 2)) << "fades with distance";
  // Column 0 is 7 texels from the bar, one past the reach. Anything left here would show as a hard
  // edge where the glow's quad ends.
  for (int y = 0; y < h; ++y) EXPECT_EQ(at(0, y), 0) << "nothing at the padding's edge, row " << y;
  // Columns 6 and 11 mirror each other about the middle of the 18 columns, each one texel outside
  // the bar.
  EXPECT_EQ(at(w / 2 - 3, h / 2), at(w / 2 + 2, h / 2)) << "symmetric";
}

// Glow effects on a black form, always on (not waiting for the pointer).
class LabelGlow : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    form.SetClientSize(GLEnv::kWidth, GLEnv::kHeight);
    // Made before any test adds its control, so it lies beneath them, and the glow's red and blue
    // can be read directly against black.
    auto* back = TFmxObject::Make<TRectangle>(&form, &form, "Back");
    back->SetAlign(TAlignLayout::Client);
    back->Fill = TBrush(TBrushKind::Solid, TAlphaColors::Black);
    back->Stroke.Kind = TBrushKind::None;
  }
  // The control is passed as the effect's parent, which ties the glow to it; the form comes first,
  // as for the other objects here.
  void Glowing(TControl* c) { TFmxObject::Make<TGlowEffect>(&form, c, "Glow")->TriggerOnMouseOver = false; }
  TForm form;
};

// A label has no background: its glow lights the edges of its letters, not its whole rectangle.
TEST_F(LabelGlow, FollowsTheLettersNotTheRectangle) {
  auto* label = TFmxObject::Make<TLabel>(&form, &form, "Label");
  // Much larger than one letter, so there are places inside the rectangle, such as (45, 45), that
  // lie far from any ink.
  label->SetBounds(40, 40, 240, 160);
  label->Text = "I";
  label->TextSettings.Size = 60;
  label->TextSettings.Weight = 700;
  label->TextSettings.FontColor = TAlphaColors::White;
  label->TextSettings.HorzAlign = TTextAlign::Center;
  Glowing(label);
  const TBitmap bmp = Render(form);

  // The letter: white ink, left where it was.
  int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (const RGBA p = At(bmp, x, y); p.r > 220 && p.g > 220 && p.b > 220) {
        // The box around the near-white pixels. Gold has little blue and fails the test above, so
        // the glow does not widen the box.
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // The starting values leave x1 below x0 when no pixel qualifies, and the sample points below
  // would then be meaningless.
  ASSERT_GE(x1, x0) << "the letter is not drawn";
  EXPECT_NEAR((x0 + x1) / 2.0, 160, 6);
  // Gold just beside the letter, fading with distance; nothing far from it inside the rectangle.
  const int midY = (y0 + y1) / 2;
  // Taken relative to the letter's measured right edge, so they do not depend on the exact width
  // the font gives it.
  const RGBA near = At(bmp, x1 + 3, midY), far = At(bmp, x1 + 30, midY), corner = At(bmp, 45, 45);
  EXPECT_GT(near.r, 60);
  // White has equal red and blue, so a white halo, or the letter's own soft edge, would fail this.
  EXPECT_GT(near.r, 2 * near.b) << "gold, not white";
  EXPECT_LT(far.r, 10);
  EXPECT_LT(corner.r, 10) << "the label's rectangle does not glow";
}

// A picture's glow follows its opaque parts: a round button glows round, not square.
TEST_F(LabelGlow, PictureGlowFollowsItsOpaqueParts) {
  auto disc = std::make_shared<TBitmap>(80, 80);  // a white disc of radius 25 in a clear square
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      disc->SetPixel(x, y, (x - 39.5f) * (x - 39.5f) + (y - 39.5f) * (y - 39.5f) < 25.f * 25.f ? 0xFFFFFFFFu : 0u);
  auto* image = TFmxObject::Make<TImage>(&form, &form, "Image");
  // The same 80 x 80 size as the bitmap, so it is drawn one to one and the disc's centre lands at
  // (120 + 40, 80 + 40) = (160, 120).
  image->SetBounds(120, 80, 80, 80);
  image->Bitmap = disc;
  Glowing(image);
  const TBitmap bmp = Render(form);
  // `beside` is 28 from the centre, 3 past the disc's radius of 25. `corner` is 2 pixels outside
  // the picture's rectangle, where a square glow would be bright but the disc is over 30 pixels
  // away.
  const RGBA centre = At(bmp, 160, 120), beside = At(bmp, 160 + 28, 120), corner = At(bmp, 120 - 2, 80 - 2),
             far = At(bmp, 160 + 60, 120);
  EXPECT_GT(centre.b, 220) << "the picture itself, over its glow";
  EXPECT_GT(beside.r, 60) << "gold just outside the disc";
  EXPECT_GT(beside.r, 2 * beside.b);
  EXPECT_LT(corner.r, 10) << "the picture's clear corners do not glow";
  EXPECT_LT(far.r, 10);
}

}  // namespace
