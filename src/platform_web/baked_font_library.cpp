// The font library of the web build: the same interface as the desktop's, with glyphs rasterised
// at build time by the host's FreeType (the data file's faces) instead of FreeType and fontconfig
// at run time. A size that was not baked is drawn from the nearest larger one, scaled down.
#include <algorithm>
#include <cmath>
#include "platform_web/web_pack_data.h"
#include "render/font_library.h"
#include "render/halo_mask.h"

namespace render {

class FontFace {
 public:
  const webpack::Face* baked = nullptr;
  // The baked size drawn for a pixel size: the smallest at least as large, else the largest.
  const webpack::FontSize& SizeFor(int pixelSize) const {
    for (const webpack::FontSize& s : baked->sizes)
      if (int(s.pixelSize) >= pixelSize) return s;
    return baked->sizes.back();
  }
};

namespace {

const webpack::Face* FindFace(const std::string& family, bool bold, bool italic) {
  const std::vector<webpack::Face>& faces = webpack::Pack().faces;
  auto find = [&](const std::string& fam, bool b, bool i) -> const webpack::Face* {
    for (const webpack::Face& f : faces)
      if (f.family == fam && f.bold == b && f.italic == i && !f.sizes.empty()) return &f;
    return nullptr;
  };
  // A family that was not baked falls back to the default face, as fontconfig substitutes one.
  for (const webpack::Face* f : {find(family, bold, italic), find("", bold, italic), find("", bold, false),
                                 find("", false, false)})
    if (f) return f;
  return nullptr;
}

const webpack::Glyph* FindGlyph(const webpack::FontSize& s, char32_t cp) {
  auto it = std::lower_bound(s.glyphs.begin(), s.glyphs.end(), uint32_t(cp),
                             [](const webpack::Glyph& g, uint32_t c) { return g.codePoint < c; });
  return it != s.glyphs.end() && it->codePoint == uint32_t(cp) ? &*it : nullptr;
}

}  // namespace

FontLibrary::FontLibrary() { ft_ = nullptr; }  // no FreeType here

FontLibrary::~FontLibrary() {
  sized_.clear();
  faces_.clear();
  for (auto& p : pages_) glDeleteTextures(1, &p.tex);
}

std::string FontLibrary::Resolve(const std::string& family, bool bold, bool italic) {
  const webpack::Face* f = FindFace(family, bold, italic);
  if (!f) {
    const std::string& why = webpack::Pack().error;
    throw FontError("no baked font for family \"" + family + "\"" + (why.empty() ? "" : " (" + why + ")"));
  }
  return f->family + (f->bold ? "/bold" : "") + (f->italic ? "/italic" : "");
}

SizedFont& FontLibrary::Get(const std::string& family, bool bold, bool italic, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_tuple(family, bold, italic);
  FontFace* face = nullptr;
  auto it = byRequest_.find(key);
  if (it != byRequest_.end()) {
    face = it->second;
  } else {
    const std::string name = Resolve(family, bold, italic);
    auto fit = faces_.find(name);
    if (fit == faces_.end()) {
      auto f = std::make_unique<FontFace>();
      f->baked = FindFace(family, bold, italic);
      fit = faces_.emplace(name, std::move(f)).first;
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
    const webpack::FontSize& s = face->SizeFor(pixelSize);
    const float k = float(pixelSize) / float(s.pixelSize);
    sf->ascender_ = s.ascender * k;
    sf->lineHeight_ = s.lineHeight * k;
  }
  return *sf;
}

// The baked glyph's pixels, with its metrics scaled from the baked size to this one; the
// rectangle it is drawn in is scaled too, the pixels are not.
bool SizedFont::Load(char32_t cp, GlyphInfo& g, std::vector<uint8_t>& pixels) {
  const webpack::FontSize& s = face_->SizeFor(pixelSize_);
  const webpack::Glyph* baked = FindGlyph(s, cp);
  if (!baked) baked = FindGlyph(s, U'?');
  if (!baked) return false;
  const float k = float(pixelSize_) / float(s.pixelSize);
  g.advance = baked->advance * k;
  g.bearingX = float(baked->bearingX) * k;
  g.bearingY = float(baked->bearingY) * k;
  g.width = float(baked->width) * k;
  g.height = float(baked->height) * k;
  if (baked->width == 0 || baked->height == 0) return false;
  pixels.assign(baked->coverage, baked->coverage + size_t(baked->width) * baked->height);
  return true;
}

const GlyphInfo& SizedFont::Glyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  GlyphInfo g;
  std::vector<uint8_t> pixels;
  if (Load(cp, g, pixels)) {
    const webpack::FontSize& s = face_->SizeFor(pixelSize_);
    const float k = float(pixelSize_) / float(s.pixelSize);
    Upload(pixels, int(std::lround(g.width / k)), int(std::lround(g.height / k)), g);
  }
  return glyphs_.emplace(cp, g).first->second;
}

const GlyphInfo& SizedFont::Halo(char32_t cp, int radius) {
  radius = std::clamp(radius, 1, 64);
  auto it = halos_.find({cp, radius});
  if (it != halos_.end()) return it->second;
  GlyphInfo g;
  std::vector<uint8_t> pixels;
  if (Load(cp, g, pixels)) {
    // The halo is blurred on the baked pixels, with the radius scaled to their size.
    const webpack::FontSize& s = face_->SizeFor(pixelSize_);
    const float k = float(pixelSize_) / float(s.pixelSize);
    const int w = int(std::lround(g.width / k)), h = int(std::lround(g.height / k));
    const int r = std::max(1, int(std::lround(float(radius) / k)));
    const std::vector<uint8_t> halo = HaloMask(pixels, w, h, r);
    const int pad = HaloPadding(r);
    g.bearingX -= float(pad) * k;
    g.bearingY += float(pad) * k;
    g.width = float(w + 2 * pad) * k;
    g.height = float(h + 2 * pad) * k;
    Upload(halo, w + 2 * pad, h + 2 * pad, g);
  }
  return halos_.emplace(std::make_pair(cp, radius), g).first->second;
}

}  // namespace render
