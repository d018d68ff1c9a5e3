/*
 * Finds a font file for a requested family and style through fontconfig, opens it with FreeType
 * and turns characters into glyph images for upload. FontLibrary::Get leads from request to file
 * to face to a SizedFont, caching each stage. A SizedFont then rasterises a character on its first
 * use, plain or as a halo, and remembers the result. All sizes of one font file share a single
 * FreeType face, so the size must be selected again before each load.
 */
#include "render/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include "render/halo_mask.h"

namespace render {

class FontFace {
 public:
  FT_Face face = nullptr;
  int currentSize = 0;
  ~FontFace() {
    if (face) FT_Done_Face(face);
  }
  // Skips the FreeType call when the face already has this size. The initial 0 matches no size Get
  // passes, as those start at 1.
  void SetSize(int px) {
    if (currentSize != px) {
      FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
      currentSize = px;
    }
  }
};

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) throw FontError("FreeType could not be initialised");
  ft_ = lib;
}

// Faces must go before the FreeType library, which destroys any still open and would leave
// FontFace freeing them again. Deleting the textures needs the GL context to be current.
FontLibrary::~FontLibrary() {
  sized_.clear();
  faces_.clear();
  for (auto& p : pages_) glDeleteTextures(1, &p.tex);
  if (ft_) FT_Done_FreeType(static_cast<FT_Library>(ft_));
}

std::string FontLibrary::Resolve(const std::string& family, bool bold, bool italic) {
  FcPattern* pat = FcPatternCreate();
  const std::string fam = family.empty() ? "sans-serif" : family;
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  std::string file;
  if (match) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<char*>(f);
    FcPatternDestroy(match);
  }
  if (file.empty()) throw FontError("no font found for family \"" + fam + "\" (is fontconfig configured?)");
  return file;
}

// Makes fontconfig load its configuration now instead of at the first text. A failure is dropped
// here, as Get runs into it again and reports it.
void FontLibrary::WarmUp() {
  try {
    (void)Resolve("", false, false);
  } catch (const FontError&) {
  }
}

SizedFont& FontLibrary::Get(const std::string& family, bool bold, bool italic, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_tuple(family, bold, italic);
  FontFace* face = nullptr;
  auto it = byRequest_.find(key);
  if (it != byRequest_.end()) {
    face = it->second;
  } else {
    // Different families can resolve to the same file, so faces are kept by file and opened once.
    std::string file = Resolve(family, bold, italic);
    auto fit = faces_.find(file);
    if (fit == faces_.end()) {
      auto f = std::make_unique<FontFace>();
      if (FT_New_Face(static_cast<FT_Library>(ft_), file.c_str(), 0, &f->face) != 0 || !f->face)
        throw FontError("cannot open font file \"" + file + "\" for family \"" + family + "\"");
      fit = faces_.emplace(file, std::move(f)).first;
    }
    face = fit->second.get();
    byRequest_[key] = face;
  }
  auto& sf = sized_[{face, pixelSize}];
  if (!sf) {
    sf = std::make_unique<SizedFont>();
    sf->face_ = face;
    sf->lib_ = this;
    sf->pixelSize_ = pixelSize;
    face->SetSize(pixelSize);
    const FT_Size_Metrics& m = face->face->size->metrics;
    // FreeType's metrics are in 64ths of a pixel: 1184 means 18.5.
    sf->ascender_ = float(m.ascender) / 64.f;
    sf->lineHeight_ = float(m.height) / 64.f;
  }
  return *sf;
}

// False means there is nothing to upload, not always a failure: a space has no pixels, yet its
// advance is already in g. The pixels are copied out because the face's next load overwrites its
// bitmap.
bool SizedFont::Load(char32_t cp, GlyphInfo& g, std::vector<uint8_t>& pixels) {
  face_->SetSize(pixelSize_);
  FT_Face f = face_->face;
  if (FT_Load_Char(f, FT_ULong(cp), FT_LOAD_RENDER) != 0) return false;
  const FT_Bitmap& bm = f->glyph->bitmap;
  g.advance = float(f->glyph->advance.x) / 64.f;
  g.bearingX = float(f->glyph->bitmap_left);
  g.bearingY = float(f->glyph->bitmap_top);
  g.width = float(bm.width);
  g.height = float(bm.rows);
  if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  pixels.resize(size_t(bm.width) * bm.rows);
  for (unsigned r = 0; r < bm.rows; ++r) {
    // Rows are stepped by pitch, which may exceed the width through padding; the copy is packed
    // tightly.
    const uint8_t* src = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
    std::copy(src, src + bm.width, pixels.begin() + std::ptrdiff_t(r) * bm.width);
  }
  return true;
}

const GlyphInfo& SizedFont::Glyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo g;
  std::vector<uint8_t> pixels;
  // The entry is stored even when nothing was loaded, so a missing or blank character isn't
  // rasterised again.
  if (Load(cp, g, pixels)) Upload(pixels, int(g.width), int(g.height), g);
  return glyphs_.emplace(cp, g).first->second;
}

const GlyphInfo& SizedFont::Halo(char32_t cp, int radius) {
  radius = std::clamp(radius, 1, 64);
  auto it = halos_.find({cp, radius});
  if (it != halos_.end()) return it->second;
  GlyphInfo g;
  std::vector<uint8_t> pixels;
  if (Load(cp, g, pixels)) {
    const int w = int(g.width), h = int(g.height);
    const std::vector<uint8_t> halo = HaloMask(pixels, w, h, radius);
    const int pad = HaloPadding(radius);
    // The image grows by pad on every side, so its top left corner moves left and up. With a pad
    // of 3, a 10 x 12 glyph becomes 16 x 18, bearingX drops by 3 and bearingY, measured upwards,
    // rises by 3. The advance stays, keeping halo and glyph aligned.
    g.bearingX -= float(pad);
    g.bearingY += float(pad);
    g.width = float(w + 2 * pad);
    g.height = float(h + 2 * pad);
    Upload(halo, int(g.width), int(g.height), g);
  }
  return halos_.emplace(std::make_pair(cp, radius), g).first->second;
}

}  // namespace render
