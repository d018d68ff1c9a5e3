#pragma once
// GPU copies of TBitmaps, keyed by the bitmap's Id and re-uploaded when its Version changes.
// Each upload also records which 32x32 tiles are fully transparent, fully opaque or mixed, so that
// an overlay picture draws only what can be seen and blends only what needs blending.
#include <epoxy/gl.h>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>
#include <glm/glm.hpp>
#include "framework/bitmap.h"

namespace render {

// How a texture is sampled for one draw. NearestFromDoubled samples the nearest texel of a copy
// at twice the size, made once by bilinear filtering: for a picture blown up several times on
// screen it shows the same image within a quarter texel, at the cost of a nearest fetch, which a
// software rasteriser pays for far less than a bilinear one.
enum class TexFilter { Nearest, Bilinear, Trilinear, NearestFromDoubled };

// Classification of one tile of a picture.
enum class TileKind : uint8_t { Transparent, Opaque, Mixed };

struct GLTexture {
  GLuint id = 0;
  GLuint doubled = 0;  // the copy at twice the size, made on first use by NearestFromDoubled
  int width = 0, height = 0;
  uint64_t version = 0;
  bool mipmapsValid = false;
  TexFilter filter = TexFilter::Bilinear;
  int tilesX = 0, tilesY = 0;
  std::vector<TileKind> tiles;  // row-major, tilesX * tilesY
  bool allOpaque = false;
  glm::vec3 darkest{0};  // the smallest red, green and blue of any texel (each on its own), 0..1
  uint64_t lastUsedFrame = 0;
  TileKind Tile(int tx, int ty) const { return tiles[size_t(ty) * tilesX + tx]; }
};

class TextureCache {
 public:
  static constexpr int kTile = 32;
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for bmp, uploaded or refreshed as needed; nullptr for an empty bitmap.
  GLTexture* Get(const TBitmap& bmp, uint64_t frame);
  // Binds the texture to the current unit with the given filtering (building mipmaps or the
  // doubled copy if asked; bilinear when the doubled copy would exceed the GPU's limit).
  static void Bind(GLTexture& t, TexFilter f);
  // Copies texel rectangles src[i] (x0, y0, x1, y1, rows from the picture's top) of t unscaled to
  // the pixels whose top-left corner is dst[i] (window pixels, rows down) in framebuffer targetFbo,
  // targetHeight pixels high, which is left bound. The cheapest way to draw a picture at its size.
  void CopyPicture(const GLTexture& t, const std::vector<glm::ivec4>& src, const std::vector<glm::ivec2>& dst,
                          GLuint targetFbo, int targetHeight);

  // The glow halo of a picture (halo_mask.h) reaching `radius` texels, as a single-channel mask
  // padded by HaloPadding(radius); made on first use and again when the picture changes. nullptr for
  // an empty bitmap.
  GLTexture* Halo(const TBitmap& bmp, int radius, uint64_t frame);
  // Frees textures not used during the last `maxAge` frames.
  void Evict(uint64_t frame, uint64_t maxAge);
  size_t Size() const { return textures_.size(); }

  // Classifies the tiles of an RGBA picture (exposed for tests). A tile counts as transparent only
  // when it and a one-pixel border around it are fully transparent, so bilinear filtering at its
  // edges never reaches a visible pixel.
  static void ClassifyTiles(const uint8_t* rgba, int w, int h, int tile, std::vector<TileKind>& out,
                            int& tilesX, int& tilesY);

 private:
  // Fills the bound texture's level 0 with the picture's pixels (reordered blue first, but on OpenGL
  // ES); returns the smallest red, green and blue of any pixel, found on the way.
  static glm::vec3 UploadPixels(const TBitmap& bmp);
  static bool MakeDoubled(GLTexture& t);
  static void Free(GLTexture& t);
  std::unordered_map<uint64_t, GLTexture> textures_;
  std::map<std::pair<uint64_t, int>, GLTexture> halos_;  // by bitmap id and radius
  GLuint copyFbo_ = 0;  // reads the picture CopyPicture copies from
};

}  // namespace render
