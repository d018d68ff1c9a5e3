// The glyph atlas shared by both font libraries (FreeType's on the desktop, the baked one on the
// web): glyphs are packed on shelves in single-channel pages, a new page when the last one is full.
#include <algorithm>
#include <vector>
#include "render/font_library.h"
#include "render/texture_setup.h"

namespace render {

int FontLibrary::Place(int w, int h, int& x, int& y) {
  const int pad = 1;
  auto fits = [&](Page& p) {
    if (p.shelfX + w + pad > kPageSize) {  // next shelf
      p.shelfY += p.shelfH + pad;
      p.shelfX = 0;
      p.shelfH = 0;
    }
    return p.shelfY + h + pad <= kPageSize && w + pad <= kPageSize;
  };
  if (pages_.empty() || !fits(pages_.back())) {
    if (w + pad > kPageSize || h + pad > kPageSize) return -1;
    Page p;
    glGenTextures(1, &p.tex);
    glBindTexture(GL_TEXTURE_2D, p.tex);
    std::vector<uint8_t> zero(size_t(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    SetSingleLevelSampling(GL_LINEAR);
    pages_.push_back(p);
  }
  Page& p = pages_.back();
  x = p.shelfX;
  y = p.shelfY;
  p.shelfX += w + pad;
  p.shelfH = std::max(p.shelfH, h);
  return int(pages_.size()) - 1;
}

void SizedFont::Upload(const std::vector<uint8_t>& pixels, int w, int h, GlyphInfo& g) {
  int x = 0, y = 0;
  const int page = lib_->Place(w, h, x, y);
  if (page < 0) return;
  glBindTexture(GL_TEXTURE_2D, lib_->pages_[size_t(page)].tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, GLsizei(w), GLsizei(h), GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const float s = 1.f / float(FontLibrary::kPageSize);
  g.page = page;
  g.u0 = float(x) * s;
  g.v0 = float(y) * s;
  g.u1 = float(x + w) * s;
  g.v1 = float(y + h) * s;
}

}  // namespace render
