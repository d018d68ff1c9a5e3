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
    // Made without pixels, which the driver need not clear: a megabyte of zeros sent up cost more
    // than the first screen's glyphs. Each glyph goes up with the frame of zeros that filtering at
    // its edges reads (Upload), and nothing else of a page is ever sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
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
  // The glyph and a frame of one zero texel around it, within the page: a glyph drawn scaled or
  // between pixels is filtered half a texel past its edges. Place leaves that texel free on the
  // right and below (and the frames of neighbours write the same zeros there).
  const int x0 = std::max(x - 1, 0), y0 = std::max(y - 1, 0);
  const int fw = std::min(x + w + 1, FontLibrary::kPageSize) - x0, fh = std::min(y + h + 1, FontLibrary::kPageSize) - y0;
  std::vector<uint8_t> framed(size_t(fw) * size_t(fh), 0);
  for (int row = 0; row < h; ++row)
    std::copy_n(pixels.begin() + ptrdiff_t(row) * w, w, framed.begin() + ptrdiff_t(row + y - y0) * fw + (x - x0));
  glBindTexture(GL_TEXTURE_2D, lib_->pages_[size_t(page)].tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, GLsizei(fw), GLsizei(fh), GL_RED, GL_UNSIGNED_BYTE, framed.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const float s = 1.f / float(FontLibrary::kPageSize);
  g.page = page;
  g.u0 = float(x) * s;
  g.v0 = float(y) * s;
  g.u1 = float(x + w) * s;
  g.v1 = float(y + h) * s;
}

}  // namespace render
