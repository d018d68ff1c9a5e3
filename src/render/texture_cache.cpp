#include "render/texture_cache.h"

#include <algorithm>

namespace render {

TextureCache::~TextureCache() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
}

void TextureCache::ClassifyTiles(const uint8_t* rgba, int w, int h, int tile, std::vector<TileKind>& out,
                                 int& tilesX, int& tilesY) {
  tilesX = (w + tile - 1) / tile;
  tilesY = (h + tile - 1) / tile;
  out.assign(size_t(tilesX) * tilesY, TileKind::Mixed);
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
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

GLTexture* TextureCache::Get(const TBitmap& bmp, uint64_t frame) {
  if (bmp.IsEmpty() || !bmp.Data()) return nullptr;
  static GLint maxSize = 0;
  if (maxSize == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (bmp.Width() > maxSize || bmp.Height() > maxSize) return nullptr;  // more than the GPU can hold
  GLTexture& t = textures_[bmp.Id()];
  t.lastUsedFrame = frame;
  if (t.id && t.version == bmp.Version()) return &t;
  bool sameSize = t.id && t.width == bmp.Width() && t.height == bmp.Height();
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (sameSize) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bmp.Width(), bmp.Height(), GL_RGBA, GL_UNSIGNED_BYTE, bmp.Data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bmp.Width(), bmp.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bmp.Data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    t.filter = TexFilter::Bilinear;
  }
  t.width = bmp.Width();
  t.height = bmp.Height();
  t.version = bmp.Version();
  t.mipmapsValid = false;
  if (t.filter == TexFilter::Trilinear) {
    // Keep the texture complete until mipmaps are rebuilt on the next trilinear bind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    t.filter = TexFilter::Bilinear;
  }
  ClassifyTiles(bmp.Data(), t.width, t.height, kTile, t.tiles, t.tilesX, t.tilesY);
  t.allOpaque = std::all_of(t.tiles.begin(), t.tiles.end(), [](TileKind k) { return k == TileKind::Opaque; });
  return &t;
}

void TextureCache::Bind(GLTexture& t, TexFilter f) {
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (f == TexFilter::Trilinear && !t.mipmapsValid) {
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
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
  }
  t.filter = f;
}

void TextureCache::Evict(uint64_t frame, uint64_t maxAge) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastUsedFrame > maxAge) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
