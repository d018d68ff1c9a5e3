#pragma once
// Fonts found by fontconfig and opened with FreeType, with a glyph atlas per face and pixel size.
// Family names go through fontconfig's substitutions ("Courier New" becomes Liberation Mono); an
// empty family asks for the default sans-serif face.
#include <epoxy/gl.h>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace render {

// A font could not be found or opened.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One rasterised glyph: where it is in the atlas and how it sits on the baseline (pixels).
struct GlyphInfo {
  int page = -1;          // atlas page, -1 for a glyph with no pixels (space)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float width = 0, height = 0;
  float bearingX = 0, bearingY = 0;  // left edge and top edge relative to the pen on the baseline
  float advance = 0;
};

class FontFace;

// A face at one pixel size: metrics and glyphs on demand.
class SizedFont {
 public:
  float Ascender() const { return ascender_; }
  float LineHeight() const { return lineHeight_; }
  // The glyph for a code point, rasterised into the atlas on first use.
  const GlyphInfo& Glyph(char32_t cp);
  // A soft halo around the glyph, reaching `radius` pixels past its edges (a glow effect's letters).
  const GlyphInfo& Halo(char32_t cp, int radius);

 private:
  friend class FontLibrary;
  // Loads the glyph's pixels (false when it has none) and its metrics into g.
  bool Load(char32_t cp, GlyphInfo& g, std::vector<uint8_t>& pixels);
  // Puts w x h coverage pixels into the atlas and fills in g's page and texture rectangle.
  void Upload(const std::vector<uint8_t>& pixels, int w, int h, GlyphInfo& g);
  FontFace* face_ = nullptr;
  int pixelSize_ = 0;
  float ascender_ = 0, lineHeight_ = 0;
  std::unordered_map<char32_t, GlyphInfo> glyphs_;
  std::map<std::pair<char32_t, int>, GlyphInfo> halos_;
  class FontLibrary* lib_ = nullptr;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The file fontconfig picks for a family, bold and italic flags; throws FontError when none.
  static std::string Resolve(const std::string& family, bool bold, bool italic);
  // Looks the default face up once, with no GL context and no library needed: fontconfig reads its
  // configuration and font caches on a process's first search, some milliseconds that a thread can
  // spend while the window opens. A failure is left for Get to report.
  static void WarmUp();
  // The face for the given settings at a pixel size (clamped to 1..512); throws FontError.
  SizedFont& Get(const std::string& family, bool bold, bool italic, int pixelSize);
  // Atlas page textures (single channel, alpha in red).
  GLuint PageTexture(int page) const { return pages_[size_t(page)].tex; }
  static constexpr int kPageSize = 1024;

 private:
  friend class SizedFont;
  struct Page {
    GLuint tex = 0;
    int shelfX = 0, shelfY = 0, shelfH = 0;
  };
  // Places a w x h bitmap in an atlas page; returns the page and top-left corner.
  int Place(int w, int h, int& x, int& y);
  void* ft_ = nullptr;  // FT_Library
  std::map<std::string, std::unique_ptr<FontFace>> faces_;                  // by file path and index
  std::map<std::tuple<std::string, bool, bool>, FontFace*> byRequest_;      // family, bold, italic
  std::map<std::pair<FontFace*, int>, std::unique_ptr<SizedFont>> sized_;
  std::vector<Page> pages_;
};

}  // namespace render
