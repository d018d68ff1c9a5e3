/*
 * Loads the game's pictures and glyphs from two files the page has fetched, and owns the memory
 * they live in. The first file is parsed once, when Pack or PumpArt is first called; its images
 * and glyphs point into that buffer, or into an art buffer that starts out unfilled. PumpArt then
 * fills the art buffer from the second file in slices, checking the header before the first, until
 * StepArt reports it whole. An art failure is permanent.
 */
#include "platform_web/web_pack_data.h"

#include <algorithm>
#include <cstdlib>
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
// The second file (Module.tavrinArt), once the page has it: its size, -1 before, -2 when it failed
// (Module.tavrinArtError says why).
EM_JS(double, tavrin_art_size, (), {
  if (Module.tavrinArtError) return -2;
  return Module.tavrinArt ? Module.tavrinArt.length : -1;
});
EM_JS(char*, tavrin_art_error, (), {
  const text = String(Module.tavrinArtError);
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, tavrin_art_copy, (uint8_t* dst, double from, double n), {
  HEAPU8.set(Module.tavrinArt.subarray(from, from + n), dst);
});
EM_JS(void, tavrin_art_release, (), {
  Module.tavrinArt = null;
  if (Module.tavrinPhases) Module.tavrinPhases.artReady = performance.now();
});
#endif

namespace webpack {

namespace {

// Pixels in the data file are unfiltered in place and pointed to there. Those in the art file get
// consecutive offsets, a 2 by 2 picture taking 16 bytes and the next starting at 16, and their
// pointers are set once the total is known.
void ReadImages(Reader& r, PackData& out, uint64_t artSize) {
  const uint32_t count = r.U32();
  std::vector<size_t> inArt;  // which images take their pixels from the second file
  size_t artUsed = 0;
  for (uint32_t i = 0; i < count; ++i) {
    out.imageNames.push_back(r.Str());
    const uint32_t w = r.U32(), h = r.U32();
    // At the limit a picture takes 16384 * 16384 * 4 = 2^30 bytes, which still fits a 32-bit
    // size_t.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) throw PackError("a picture of the data file has a bad size");
    const uint8_t where = r.U8();
    const size_t bytes = size_t(w) * h * 4;
    if (where == 1) {
      inArt.push_back(out.images.size());
      out.art.pictures.push_back({artUsed, w, h});
      artUsed += bytes;
      // Checked at every step: with artSize at most 2^31, artUsed stays below 2^32 and cannot
      // wrap.
      if (artUsed > artSize) throw PackError("the data file's pictures do not fit the art file it names");
      out.images.push_back({nullptr, int(w), int(h), nullptr});
      continue;
    }
    if (where != 0) throw PackError("a picture of the data file is in no known place");
    uint8_t* px = const_cast<uint8_t*>(r.Bytes(bytes));
    UnfilterRows(px, w, h);
    out.images.push_back({nullptr, int(w), int(h), px});
  }
  if (artUsed != artSize) throw PackError("the data file's pictures do not fit the art file it names");
  out.art.pixels.reset(new uint8_t[artUsed]);
  out.art.size = artUsed;
  for (size_t i = 0; i < inArt.size(); ++i) out.images[inArt[i]].rgba = out.art.pixels.get() + out.art.pictures[i].offset;
  // Taken after the last name is in, since adding names may move the strings the pointers lead
  // into.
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
        // One byte a pixel, so 10 by 12 reads 120 bytes; a glyph with no width or height reads
        // none.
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

// The result points into bytes, so the caller must keep the vector alive and unresized as long as
// the result is used. After a PackError the half-built result is dropped and just the message is
// returned.
PackData ParsePack(std::vector<uint8_t>& bytes) {
  PackData out;
  try {
    Reader r(bytes.data(), bytes.size());
    const uint8_t* magic = r.Bytes(4);
    if (!std::equal(magic, magic + 4, std::begin(kMagic))) throw PackError("this is not a Tavrin data file");
    if (r.U32() != kVersion) throw PackError("the data file is of another version of the game");
    out.art.id = r.U64();
    const uint64_t artSize = r.U64();
    if (artSize > (uint64_t(1) << 31)) throw PackError("the data file names an art file too large");
    ReadImages(r, out, artSize);
    ReadFaces(r, out);
    if (!r.AtEnd()) throw PackError("the data file has bytes after its end");
  } catch (const PackError& e) {
    out = PackData{};
    out.error = e.what();
  }
  return out;
}

// Returns an empty string when the art fits the pack. The size must match exactly, header
// included, so a cut or padded file is refused before its pixels are used.
std::string CheckArtHeader(const ArtFill& art, const uint8_t* header, size_t fileSize) {
  Reader r(header, kArtHeaderSize);
  const uint8_t* magic = r.Bytes(4);
  if (!std::equal(magic, magic + 4, std::begin(kArtMagic))) return "the art file is not a Tavrin art file";
  if (r.U32() != kVersion || r.U64() != art.id || fileSize != kArtHeaderSize + art.size)
    return "the art file is not of this version of the game (reload the page)";
  return {};
}

// With rows of 8 bytes and a budget of 12, the first call unfilters one row and leaves 4 bytes
// waiting; the second completes the next row at 16. A budget larger than what is left is cut down
// to it, so SIZE_MAX takes everything at once.
bool StepArt(ArtFill& art, size_t budget, const ArtCopy& copy) {
  const size_t n = std::min(budget, art.size - art.copied);
  if (n > 0) copy(art.pixels.get() + art.copied, art.copied, n);
  art.copied += n;
  // Every row now whole is unfiltered; a row cut by the slice waits for the next.
  while (!art.Done()) {
    const ArtFill::Picture& p = art.pictures[art.picture];
    const size_t rowBytes = size_t(p.width) * 4, end = p.offset + (art.row + 1) * rowBytes;
    if (end > art.copied) break;
    UnfilterRows(art.pixels.get() + end - rowBytes, p.width, 1);
    if (++art.row == p.height) {
      ++art.picture;
      art.row = 0;
    }
  }
  return art.Done();
}

namespace {

// The buffer is static because the parsed data points into it. A failed load is kept too, so later
// calls return the same error.
PackData& PagePack() {
  static std::vector<uint8_t> bytes;
  static PackData data = [] {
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

}  // namespace

const PackData& Pack() { return PagePack(); }

// The call that fails writes the message; later calls return Failed and leave error as it was.
ArtState PumpArt(size_t budget, std::string& error) {
  static bool failed = false, checked = false;
  if (failed) return ArtState::Failed;
  ArtFill& art = PagePack().art;
  // Asked before the size, which reads -1 again once the page's copy is released.
  if (art.Done()) return ArtState::Ready;
#ifdef __EMSCRIPTEN__
  const double size = tavrin_art_size();
  if (size == -1) return ArtState::Loading;
  if (size == -2) {
    char* text = tavrin_art_error();
    error = text;
    std::free(text);
    failed = true;
    return ArtState::Failed;
  }
  if (!checked) {
    uint8_t header[kArtHeaderSize] = {};
    if (size >= double(kArtHeaderSize)) tavrin_art_copy(header, 0, double(kArtHeaderSize));
    error = size >= double(kArtHeaderSize) ? CheckArtHeader(art, header, size_t(size))
                                          : "the art file is truncated";
    if (!error.empty()) {
      failed = true;
      return ArtState::Failed;
    }
    checked = true;
  }
  // Offsets in the art buffer start at the first pixel, while the file has its header in front.
  const bool done = StepArt(art, budget, [](uint8_t* dst, size_t from, size_t n) {
    tavrin_art_copy(dst, double(kArtHeaderSize + from), double(n));
  });
  if (done) tavrin_art_release();
  return done ? ArtState::Ready : ArtState::Loading;
#else
  (void)budget;
  (void)checked;
  error = "no page to load the art from";
  failed = true;
  return ArtState::Failed;
#endif
}

}  // namespace webpack
