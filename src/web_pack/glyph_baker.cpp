/*
 * Renders the printable ASCII characters of one font with FreeType, at each requested pixel size,
 * into coverage bitmaps with their metrics in pixels. One face serves all sizes and is resized in
 * turn. Failing to start FreeType or open the font throws.
 */
#include "web_pack/glyph_baker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace webpack {

std::vector<BakedSize> BakeFont(const std::string& file, const std::vector<uint32_t>& pixelSizes) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType could not be initialised");
  const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libGuard(lib, FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0 || !face) throw std::runtime_error("cannot open font " + file);
  // Declared after libGuard and so destroyed first: the face must go before its library, also when
  // an exception is thrown.
  const std::unique_ptr<FT_FaceRec_, FT_Error (*)(FT_Face)> faceGuard(face, FT_Done_Face);
  std::vector<BakedSize> out;
  for (uint32_t px : pixelSizes) {
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
    BakedSize s;
    s.pixelSize = px;
    // FreeType gives these metrics in 1/64 pixel: 832 becomes 13.
    s.ascender = float(face->size->metrics.ascender) / 64.f;
    s.descender = float(face->size->metrics.descender) / 64.f;
    s.lineHeight = float(face->size->metrics.height) / 64.f;
    for (uint32_t cp = 32; cp < 127; ++cp) {
      // A character that fails to load is skipped, so find glyphs by codePoint, not by position.
      if (FT_Load_Char(face, FT_ULong(cp), FT_LOAD_RENDER) != 0) continue;
      // Refers to the face's single glyph slot, which the next load overwrites; hence the copy
      // below.
      const FT_Bitmap& bm = face->glyph->bitmap;
      BakedGlyph g;
      g.codePoint = cp;
      g.advance = float(face->glyph->advance.x) / 64.f;
      g.bearingX = face->glyph->bitmap_left;
      g.bearingY = face->glyph->bitmap_top;
      // A space has no pixels but still gets an entry, for its advance.
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
        g.width = bm.width;
        g.height = bm.rows;
        g.coverage.resize(size_t(bm.width) * bm.rows);
        for (unsigned r = 0; r < bm.rows; ++r) {
          // Source rows are pitch bytes apart, which can exceed the width; the copy is packed
          // without gaps.
          const uint8_t* src = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
          std::copy(src, src + bm.width, g.coverage.begin() + std::ptrdiff_t(r) * bm.width);
        }
      }
      s.glyphs.push_back(std::move(g));
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace webpack
