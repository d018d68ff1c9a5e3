// The canvas: text laid out in a rectangle and drawn from the glyph atlas.
#include <algorithm>
#include <cmath>
#include "render/gl_canvas.h"
#include "render/gl_canvas_commands.h"
#include "render/text_layout.h"

namespace render {

// Lays text out in a rectangle and records it as textured quads. Plain text and glows share
// DrawGlyphs, where a halo radius of 0 means the letters themselves. Fonts are rasterised at their
// size on screen while lines are laid out in local units, so glyph measures are divided by the
// matrix's scale k. Quads are gathered by atlas page, and each page becomes a command or extends
// the previous one.
void GLCanvas::FillText(const TRectF& r, const std::string& utf8, const TTextSettings& t, float opacity) {
  DrawGlyphs(r, utf8, t, t.FontColor, 0, opacity);
}

void GLCanvas::DrawTextGlow(const TRectF& r, const std::string& utf8, const TTextSettings& t, TAlphaColor color,
                            float softness, float opacity) {
  // A few pixels around the letters: 2 with no softness, 7 at full softness, at one pixel a unit.
  const float k = std::sqrt(std::abs(Det2(matrix_)));
  // Softness 0.5 at scale 2 gives (2 + 2.5) * 2 = 9 pixels. The minimum of 1 matters at tiny
  // scales, as DrawGlyphs takes 0 for plain text.
  const int radius = std::max(1, int(std::lround((2.f + 5.f * std::clamp(softness, 0.f, 1.f)) * k)));
  DrawGlyphs(r, utf8, t, color, radius, opacity);
}

void GLCanvas::DrawGlyphs(const TRectF& r, const std::string& utf8, const TTextSettings& t, TAlphaColor color,
                          int haloRadius, float opacity) {
  if (opacity <= 0 || utf8.empty() || ColorA(color) <= 0 || t.Size <= 0) return;
  float k = std::sqrt(std::abs(Det2(matrix_)));
  // Everything below divides by k, so a collapsed matrix draws nothing.
  if (k < 1e-6f) return;
  SizedFont* font = nullptr;
  try {
    font = &res_.fonts->Get(t.Family, t.Weight >= 600, t.Italic, int(std::lround(t.Size * k)));
  } catch (const FontError& e) {
    // The text is left out, and the stored message makes EndFrame return false.
    if (error_.empty()) error_ = e.what();
    return;
  }
  std::u32string text = DecodeUtf8(utf8);
  auto advance = [&](char32_t cp) { return font->Glyph(cp).advance / k; };
  std::vector<TextLine> lines = BreakLines(text, t.WordWrap, r.Width(), advance);
  const float lineH = font->LineHeight() / k, asc = font->Ascender() / k;
  const float total = lineH * float(lines.size());
  float top = r.Top;
  // Text taller than the rectangle spills out equally at both ends: 60 in a height of 40 starts 10
  // above the top.
  if (t.VertAlign == TTextAlign::Center) top = r.Top + (r.Height() - total) * 0.5f;
  if (t.VertAlign == TTextAlign::Trailing) top = r.Bottom - total;
  // Glyphs on whole pixels when the text is not rotated or mirrored: crisp as rasterised.
  const bool snap = AxisAligned() && matrix_[0][0] > 0 && matrix_[1][1] > 0;
  std::vector<std::vector<float>> pages;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& ln = lines[li];
    float x = r.Left;
    if (t.HorzAlign == TTextAlign::Center) x = r.Left + (r.Width() - ln.width) * 0.5f;
    if (t.HorzAlign == TTextAlign::Trailing) x = r.Right - ln.width;
    float baseline = top + asc + lineH * float(li);
    for (size_t i = ln.begin; i < ln.end; ++i) {
      const GlyphInfo& g = haloRadius > 0 ? font->Halo(text[i], haloRadius) : font->Glyph(text[i]);
      // A glyph without a page has nothing to draw but still moves the pen.
      if (g.page >= 0) {
        if (pages.size() <= size_t(g.page)) pages.resize(size_t(g.page) + 1);
        float gx = x + g.bearingX / k, gy = baseline - g.bearingY / k;
        if (snap) {
          glm::vec2 p = Apply(matrix_, gx, gy);
          // The position is now in window pixels and the size is the glyph's own, one texel to a
          // pixel, so the command gets an identity matrix.
          p = glm::round(p);
          PushRect(pages[size_t(g.page)], p.x, p.y, p.x + g.width, p.y + g.height, g.u0, g.v0, g.u1, g.v1);
        } else {
          PushRect(pages[size_t(g.page)], gx, gy, gx + g.width / k, gy + g.height / k, g.u0, g.v0, g.u1, g.v1);
        }
      }
      x += g.advance / k;
    }
  }
  for (size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].empty()) continue;
    Cmd c;
    c.kind = Cmd::Kind::Quads;
    c.matrix = snap ? glm::mat3(1.f) : matrix_;
    c.tex = res_.fonts->PageTexture(int(p));
    c.mode = QuadMode::Glyphs;
    c.blend = true;
    c.color = ColorToVec4(color);
    c.opacity = std::min(opacity, 1.f);
    c.first = verts_.size() / 4;
    c.count = GLsizei(pages[p].size() / 4);
    verts_.insert(verts_.end(), pages[p].begin(), pages[p].end());
    // Right after another text of the same page and colour: the same draw.
    if (batching_ && !cmds_.empty()) {
      Cmd& last = cmds_.back();
      // The vertices must also follow on directly, since a command covers a single unbroken range.
      // Snapped texts all carry the identity matrix, so they can join even when recorded under
      // different offsets.
      if (last.kind == Cmd::Kind::Quads && !last.picture && last.tex == c.tex && last.mode == c.mode && last.blend &&
          last.color == c.color && last.opacity == c.opacity && last.matrix == c.matrix &&
          last.first + size_t(last.count) == c.first) {
        last.count += c.count;
        ++building_.joined;
        continue;
      }
    }
    cmds_.push_back(std::move(c));
  }
}

}  // namespace render
