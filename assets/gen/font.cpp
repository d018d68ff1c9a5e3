/*
 * Turns a string into a cropped coverage mask. Fontconfig first resolves the pattern to a font
 * file, then FreeType loads it and renders one glyph after another along a baseline. Each bitmap
 * is kept with its pen position while a bounding box grows around the ink. Only when that box is
 * final can the mask be sized and the glyphs copied in.
 */
#include "assets/gen/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace tavrin::assetgen {

namespace {

// Loads a configuration of its own and destroys it before returning, so no fontconfig state
// outlives the call. An unparsable pattern and a failed match both leave path empty and end in the
// same exception.
std::string FindFontFile(const std::string& pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) throw std::runtime_error("fontconfig could not load its configuration");
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  std::string path;
  if (pat != nullptr) {
    // Both substitutions must come before the match: they apply the configured rules and fill in
    // the properties the pattern leaves open.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    FcChar8* file = nullptr;
    // The file string belongs to match, so it is copied into path before the pattern is destroyed.
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
      path = reinterpret_cast<const char*>(file);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  if (path.empty()) throw std::runtime_error("no font matches \"" + pattern + "\"");
  return path;
}

// A glyph's own copy of its bitmap, needed because the face reuses one slot for each glyph it
// loads. left and top run from the pen to the bitmap's top left corner, with top counted upwards.
struct Glyph {
  int left, top, w, h;
  std::vector<unsigned char> bits;
};

}  // namespace

TextMask RenderText(const std::string& text, const std::string& fontPattern, int pixelSize) {
  const std::string file = FindFontFile(fontPattern);
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType failed to start");
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libGuard(lib, &FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot load font " + file);
  // Declared after libGuard so that it is destroyed first: a face has to be released before its
  // library.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceGuard(face, &FT_Done_Face);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));

  // Lay out glyphs on a baseline, then copy them into a cropped mask.
  std::vector<std::pair<int, Glyph>> placed;
  int penX = 0;
  FT_UInt prev = 0;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (unsigned char ch : text) {
    const FT_UInt index = FT_Get_Char_Index(face, ch);
    if (prev != 0 && index != 0 && FT_HAS_KERNING(face)) {
      FT_Vector k;
      FT_Get_Kerning(face, prev, index, FT_KERNING_DEFAULT, &k);
      // FreeType gives these distances in 1/64 pixel, so a kerning of -128 moves the pen back by
      // 2.
      penX += static_cast<int>(k.x >> 6);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    Glyph gl{g->bitmap_left, g->bitmap_top, static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), {}};
    gl.bits.resize(static_cast<size_t>(gl.w) * gl.h);
    // Source rows are pitch bytes apart, which can be more than the width; the copy is packed.
    for (int y = 0; y < gl.h; ++y)
      for (int x = 0; x < gl.w; ++x) gl.bits[static_cast<size_t>(y) * gl.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    // A space has no ink: it moves the pen but must not stretch the box.
    if (gl.w > 0 && gl.h > 0) {
      minX = std::min(minX, penX + gl.left);
      maxX = std::max(maxX, penX + gl.left + gl.w);
      minY = std::min(minY, -gl.top);
      maxY = std::max(maxY, -gl.top + gl.h);
    }
    placed.emplace_back(penX, std::move(gl));
    penX += static_cast<int>(g->advance.x >> 6);
    prev = index;
  }
  TextMask out;
  // The limits still hold their starting values when nothing was drawn, so empty or blank text
  // returns a 0 x 0 mask.
  if (minX > maxX) return out;
  out.width = maxX - minX;
  out.height = maxY - minY;
  out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0.0f);
  for (const auto& [x0, gl] : placed)
    for (int y = 0; y < gl.h; ++y)
      for (int x = 0; x < gl.w; ++x) {
        const int ox = x0 + gl.left + x - minX, oy = -gl.top + y - minY;
        float& a = out.alpha[static_cast<size_t>(oy) * out.width + ox];
        // Slanted or kerned glyphs can overlap, and the maximum keeps a later one's empty corner
        // from erasing its neighbour.
        a = std::max(a, gl.bits[static_cast<size_t>(y) * gl.w + x] / 255.0f);
      }
  return out;
}

}  // namespace tavrin::assetgen
