/*
 * Keeps GL textures for bitmaps in two maps, one for pictures and one for their halos, and
 * refreshes an entry when the bitmap's version differs from the stored one. Get uploads the pixels
 * and derives the tile kinds and darkest colour from them; the result is then drawn through Bind
 * or CopyPicture. Halo builds its mask from the bitmap's alpha, independently of Get. Both stamp
 * the entry with the frame number, which Evict uses to free old ones. Returned pointers refer to
 * map entries, so they last until Evict removes the entry or the cache is destroyed. Everything
 * that touches textures, the destructor included, needs the GL context current.
 */
#include "render/texture_cache.h"

#include <algorithm>
#include "render/halo_mask.h"
#include "render/texture_setup.h"

namespace render {

namespace {
#ifdef TAVRIN_GLES
constexpr GLenum kUploadFormat = GL_RGBA;
#else
constexpr GLenum kUploadFormat = GL_BGRA;
#endif
}  // namespace

TextureCache::~TextureCache() {
  for (auto& [id, t] : textures_) Free(t);
  for (auto& [key, t] : halos_) Free(t);
  if (copyFbo_) glDeleteFramebuffers(1, &copyFbo_);
}

// Zeroes the names but leaves the map entry in place; Evict erases that itself.
void TextureCache::Free(GLTexture& t) {
  glDeleteTextures(1, &t.id);
  if (t.doubled) glDeleteTextures(1, &t.doubled);
  t.id = t.doubled = 0;
}

void TextureCache::ClassifyTiles(const uint8_t* rgba, int w, int h, int tile, std::vector<TileKind>& out,
                                 int& tilesX, int& tilesY) {
  // Rounds up, so a partial tile at the edge counts: 100 pixels with tiles of 32 give (100 + 31) /
  // 32 = 4, the last one 4 pixels wide.
  tilesX = (w + tile - 1) / tile;
  tilesY = (h + tile - 1) / tile;
  out.assign(size_t(tilesX) * tilesY, TileKind::Mixed);
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      // The tile plus its one-pixel border, cut at the picture's edges; the ends are exclusive.
      // Tile 1 of a 100-pixel row covers columns 32 to 63 and scans 31 to 64. An empty tile beside
      // a visible pixel therefore ends up Mixed.
      int x0 = std::max(tx * tile - 1, 0), x1 = std::min((tx + 1) * tile + 1, w);
      int y0 = std::max(ty * tile - 1, 0), y1 = std::min((ty + 1) * tile + 1, h);
      bool anyVisible = false;
      for (int y = y0; y < y1 && !anyVisible; ++y) {
        const uint8_t* row = rgba + (size_t(y) * w) * 4;
        for (int x = x0; x < x1; ++x)
          if (row[x * 4 + 3] != 0) { anyVisible = true; break; }
      }
      if (!anyVisible) {
        out[size_t(ty) * tilesX + tx] = TileKind::Transparent;
        continue;
      }
      // Opaque: every pixel of the tile itself is fully opaque.
      bool opaque = true;
      int ix1 = std::min((tx + 1) * tile, w), iy1 = std::min((ty + 1) * tile, h);
      for (int y = ty * tile; y < iy1 && opaque; ++y) {
        const uint8_t* row = rgba + (size_t(y) * w) * 4;
        for (int x = tx * tile; x < ix1; ++x)
          if (row[x * 4 + 3] != 255) { opaque = false; break; }
      }
      out[size_t(ty) * tilesX + tx] = opaque ? TileKind::Opaque : TileKind::Mixed;
    }
  }
}

// Expects the texture to be bound with storage of the bitmap's size, which Get arranges first. The
// minimum is taken over every pixel, fully transparent ones included.
glm::vec3 TextureCache::UploadPixels(const TBitmap& bmp) {
  const int w = bmp.Width(), h = bmp.Height();
  uint8_t lo[3] = {255, 255, 255};
  auto darkest = [&lo](const uint8_t* rgba, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], rgba[i + size_t(k)]);
  };
#ifdef TAVRIN_GLES
  // OpenGL ES takes no blue-first uploads: the picture goes up as it is, with no copy.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bmp.Data());
  darkest(bmp.Data(), size_t(w) * size_t(h) * 4);
#else
  // Stored blue first, as window framebuffers are: Mesa then keeps the texture in the window's own
  // layout, so a picture copied at its size (CopyPicture) is a plain memory copy in software.
  // In strips of rows through a small buffer: a converted copy of a whole picture would be as large
  // as the picture (16 MB for a planet), and the C library keeps such a block once it is freed.
  constexpr size_t kStripBytes = size_t(1) << 20;
  const size_t rowBytes = size_t(w) * 4;
  // As many whole rows as fit in the strip, but at least one and no more than the picture has. At
  // 1000 pixels wide a row takes 4000 bytes, so 262 rows go up at a time.
  const int rows = std::clamp(int(kStripBytes / rowBytes), 1, h);
  std::vector<uint8_t> strip(rowBytes * size_t(rows));
  for (int y = 0; y < h; y += rows) {
    const int n = std::min(rows, h - y);
    const uint8_t* rgba = bmp.Data() + rowBytes * size_t(y);
    for (size_t i = 0; i < rowBytes * size_t(n); i += 4) {
      strip[i] = rgba[i + 2];
      strip[i + 1] = rgba[i + 1];
      strip[i + 2] = rgba[i];
      strip[i + 3] = rgba[i + 3];
    }
    // Measured on the source rows, because the strip has red and blue swapped and would return
    // them the wrong way round.
    darkest(rgba, rowBytes * size_t(n));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, n, GL_BGRA, GL_UNSIGNED_BYTE, strip.data());
  }
#endif
  return glm::vec3(lo[0], lo[1], lo[2]) / 255.f;
}

void TextureCache::CopyPicture(const GLTexture& t, const std::vector<glm::ivec4>& src, const std::vector<glm::ivec2>& dst,
                               GLuint targetFbo, int targetHeight) {
  if (!copyFbo_) glGenFramebuffers(1, &copyFbo_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo);
  // The scissor test also clips blits, so it is switched off for the copies and put back
  // afterwards.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  // The picture's rows run down the window and up the framebuffer: each copy flips them.
  for (size_t i = 0; i < src.size() && i < dst.size(); ++i) {
    const glm::ivec4& s = src[i];
    const glm::ivec2& d = dst[i];
    // The destination's y runs from high to low, which makes the blit mirror the rows. With a
    // target 600 high, a 50-row piece at d.y = 10 goes from 590 down to 540. Both sides have equal
    // extents, so nothing is scaled.
    glBlitFramebuffer(s.x, s.y, s.z, s.w, d.x, targetHeight - d.y, d.x + (s.z - s.x), targetHeight - d.y - (s.w - s.y),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (scissor) glEnable(GL_SCISSOR_TEST);
  // Binds the target for reading as well as drawing, so copyFbo_ does not stay the read
  // framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
}

GLTexture* TextureCache::Get(const TBitmap& bmp, uint64_t frame) {
  if (bmp.IsEmpty() || !bmp.Data()) return nullptr;
  if (bmp.Width() > MaxTextureSize() || bmp.Height() > MaxTextureSize()) return nullptr;  // more than the GPU can hold
  GLTexture& t = textures_[bmp.Id()];
  t.lastUsedFrame = frame;
  // On a hit nothing is bound, while an upload leaves the texture bound. Callers should rely on
  // Bind, not on this side effect.
  if (t.id && t.version == bmp.Version()) return &t;
  bool sameSize = t.id && t.width == bmp.Width() && t.height == bmp.Height();
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Storage is allocated anew only for a new texture or a changed size; otherwise UploadPixels
  // overwrites the existing level 0. The sampling settings are reset here, so the recorded filter
  // has to be reset with them.
  if (!sameSize) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bmp.Width(), bmp.Height(), 0, kUploadFormat, GL_UNSIGNED_BYTE, nullptr);
    SetSingleLevelSampling(GL_LINEAR);
    t.filter = TexFilter::Bilinear;
  }
  t.darkest = UploadPixels(bmp);
  t.width = bmp.Width();
  t.height = bmp.Height();
  t.version = bmp.Version();
  // The smaller levels still show the old picture; Bind rebuilds them when trilinear filtering is
  // next asked for.
  t.mipmapsValid = false;
  if (t.doubled) {  // made from the old picture: made again on its next use
    glDeleteTextures(1, &t.doubled);
    t.doubled = 0;
  }
  if (t.filter == TexFilter::Trilinear) {
    // Keep the texture complete until mipmaps are rebuilt on the next trilinear bind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    t.filter = TexFilter::Bilinear;
  }
  // Reads the pixels once more, so it has to come before DropResidentPixels below.
  ClassifyTiles(bmp.Data(), t.width, t.height, kTile, t.tiles, t.tilesX, t.tilesY);
  t.allOpaque = std::all_of(t.tiles.begin(), t.tiles.end(), [](TileKind k) { return k == TileKind::Opaque; });
  bmp.DropResidentPixels();  // the texture holds them now
  return &t;
}

// Needs t.id to hold the picture already. On failure t.doubled is 0 and Bind falls back to
// bilinear. The 2D texture binding is not restored, so Bind binds the one it wants afterwards.
bool TextureCache::MakeDoubled(GLTexture& t) {
  const int w = t.width * 2, h = t.height * 2;
  if (w > MaxTextureSize() || h > MaxTextureSize()) return false;
  glGenTextures(1, &t.doubled);
  glBindTexture(GL_TEXTURE_2D, t.doubled);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Affects only later draws from the copy. The smoothing comes from the GL_LINEAR argument of the
  // blit.
  SetSingleLevelSampling(GL_NEAREST);
  // The GPU does the filtering: a bilinear blit from the picture into the copy. The caller's
  // framebuffers and scissor are left as they were.
  GLint prevDraw = 0, prevRead = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prevDraw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLuint fbo[2];
  glGenFramebuffers(2, fbo);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[0]);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo[1]);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.doubled, 0);
  const bool ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                  glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    if (scissor) glEnable(GL_SCISSOR_TEST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(prevRead));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(prevDraw));
  glDeleteFramebuffers(2, fbo);
  if (!ok) {
    glDeleteTextures(1, &t.doubled);
    t.doubled = 0;
  }
  return ok;
}

// t.filter mirrors the sampling parameters last set on t.id, so unchanged ones are not sent again.
// Code that alters them elsewhere must update it too, as Get does. The doubled copy has its own
// fixed parameters and returns before t.filter is looked at.
void TextureCache::Bind(GLTexture& t, TexFilter f) {
  if (f == TexFilter::NearestFromDoubled) {
    if (t.doubled || MakeDoubled(t)) {
      glBindTexture(GL_TEXTURE_2D, t.doubled);
      return;
    }
    f = TexFilter::Bilinear;
  }
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (f == TexFilter::Trilinear && !t.mipmapsValid) {
    // Uploading limits the texture to level 0; without raising that limit the generated levels
    // would never be sampled. 1000 is GL's default, beyond any real level count.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glGenerateMipmap(GL_TEXTURE_2D);
    t.mipmapsValid = true;
  }
  if (f == t.filter) return;
  switch (f) {
    case TexFilter::Nearest:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
    case TexFilter::Bilinear:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case TexFilter::Trilinear:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      // Enlarging has no mipmap modes, so it stays linear.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case TexFilter::NearestFromDoubled:
      break;  // handled above
  }
  t.filter = f;
}

GLTexture* TextureCache::Halo(const TBitmap& bmp, int radius, uint64_t frame) {
  if (bmp.IsEmpty() || !bmp.Data()) return nullptr;
  // Clamped before the lookup, so radii with the same effect share an entry: 0 and 1 do, as do 64
  // and 100.
  radius = std::clamp(radius, 1, 64);
  GLTexture& t = halos_[{bmp.Id(), radius}];
  t.lastUsedFrame = frame;
  if (t.id && t.version == bmp.Version()) return &t;
  std::vector<uint8_t> alpha(size_t(bmp.Width()) * size_t(bmp.Height()));
  // Only alpha, the fourth byte of each pixel, shapes the halo. Once it is copied the bitmap's own
  // pixels can be dropped, before the mask is computed.
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = bmp.Data()[i * 4 + 3];
  bmp.DropResidentPixels();
  const std::vector<uint8_t> halo = HaloMask(alpha, bmp.Width(), bmp.Height(), radius);
  const int pad = HaloPadding(radius);
  t.width = bmp.Width() + 2 * pad;
  t.height = bmp.Height() + 2 * pad;
  t.version = bmp.Version();
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Mask rows are one byte per texel with no padding. With an alignment of 4, a row 101 wide would
  // be read as 104 bytes and the image would slant. The value 4 is put back below for other
  // uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, halo.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  SetSingleLevelSampling(GL_LINEAR);
  return &t;
}

// frame must not be lower than any number given to Get or Halo: the difference is unsigned and
// would wrap to a huge age. With frame 100 and maxAge 60, an entry last used at 40 stays and one
// from 39 goes. Halos age separately from their pictures.
void TextureCache::Evict(uint64_t frame, uint64_t maxAge) {
  for (auto it = halos_.begin(); it != halos_.end();) {
    if (frame - it->second.lastUsedFrame > maxAge) {
      Free(it->second);
      it = halos_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastUsedFrame > maxAge) {
      Free(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
