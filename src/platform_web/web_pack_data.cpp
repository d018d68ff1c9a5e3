#include "platform_web/web_pack_data.h"

#include <algorithm>
#include "platform_web/web_pack_format.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The data file the page's loader unzipped (Module.tavrinPack), copied into the program's memory
// and then let go by the page.
EM_JS(int, tavrin_pack_size, (), { return Module.tavrinPack ? Module.tavrinPack.length : -1; });
EM_JS(void, tavrin_pack_take, (uint8_t* dst), {
  HEAPU8.set(Module.tavrinPack, dst);
  Module.tavrinPack = null;
});
#endif

namespace webpack {

namespace {

void ReadImages(Reader& r, PackData& out) {
  const uint32_t count = r.U32();
  for (uint32_t i = 0; i < count; ++i) {
    out.imageNames.push_back(r.Str());
    const uint32_t w = r.U32(), h = r.U32();
    if (w == 0 || h == 0 || w > 16384 || h > 16384) throw PackError("a picture of the data file has a bad size");
    uint8_t* px = const_cast<uint8_t*>(r.Bytes(size_t(w) * h * 4));
    UnfilterRows(px, w, h);
    out.images.push_back({nullptr, int(w), int(h), px});
  }
  for (size_t i = 0; i < out.images.size(); ++i) out.images[i].name = out.imageNames[i].c_str();
}

void ReadFaces(Reader& r, PackData& out) {
  const uint32_t faces = r.U32();
  for (uint32_t f = 0; f < faces; ++f) {
    Face face;
    face.family = r.Str();
    face.bold = r.U8() != 0;
    face.italic = r.U8() != 0;
    const uint32_t sizes = r.U32();
    for (uint32_t s = 0; s < sizes; ++s) {
      FontSize size;
      size.pixelSize = r.U32();
      size.ascender = r.F32();
      size.descender = r.F32();
      size.lineHeight = r.F32();
      const uint32_t glyphs = r.U32();
      for (uint32_t g = 0; g < glyphs; ++g) {
        Glyph glyph;
        glyph.codePoint = r.U32();
        glyph.advance = r.F32();
        glyph.bearingX = r.I32();
        glyph.bearingY = r.I32();
        glyph.width = r.U32();
        glyph.height = r.U32();
        if (glyph.width > 1024 || glyph.height > 1024) throw PackError("a glyph of the data file has a bad size");
        glyph.coverage = r.Bytes(size_t(glyph.width) * glyph.height);
        size.glyphs.push_back(glyph);
      }
      std::sort(size.glyphs.begin(), size.glyphs.end(),
                [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
      face.sizes.push_back(std::move(size));
    }
    std::sort(face.sizes.begin(), face.sizes.end(),
              [](const FontSize& a, const FontSize& b) { return a.pixelSize < b.pixelSize; });
    out.faces.push_back(std::move(face));
  }
}

}  // namespace

PackData ParsePack(std::vector<uint8_t>& bytes) {
  PackData out;
  try {
    Reader r(bytes.data(), bytes.size());
    const uint8_t* magic = r.Bytes(4);
    if (!std::equal(magic, magic + 4, std::begin(kMagic))) throw PackError("this is not a Tavrin data file");
    if (r.U32() != kVersion) throw PackError("the data file is of another version of the game");
    ReadImages(r, out);
    ReadFaces(r, out);
    if (!r.AtEnd()) throw PackError("the data file has bytes after its end");
  } catch (const PackError& e) {
    out = PackData{};
    out.error = e.what();
  }
  return out;
}

const PackData& Pack() {
  static std::vector<uint8_t> bytes;
  static const PackData data = [] {
#ifdef __EMSCRIPTEN__
    const int size = tavrin_pack_size();
    if (size < 0) {
      PackData missing;
      missing.error = "the page did not load the data file";
      return missing;
    }
    bytes.resize(size_t(size));
    tavrin_pack_take(bytes.data());
#endif
    return ParsePack(bytes);
  }();
  return data;
}

}  // namespace webpack
