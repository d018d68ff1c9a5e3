#pragma once
// The web build's data files, handed over by the page, which unzips them off its thread: the first
// (the baked glyphs and the menu's pictures, and the names and sizes of all others) before the
// program starts, the second (the space screen's textures) while the menu already shows. The
// second file's pixels are put in place a slice a frame, so that no frame of the menu pays for all.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "assets/assets.h"

namespace webpack {

struct Glyph {
  uint32_t codePoint = 0;
  float advance = 0;
  int32_t bearingX = 0, bearingY = 0;
  uint32_t width = 0, height = 0;
  const uint8_t* coverage = nullptr;  // width * height, inside the data file's bytes
};

struct FontSize {
  uint32_t pixelSize = 0;
  float ascender = 0, descender = 0, lineHeight = 0;
  std::vector<Glyph> glyphs;  // by code point
};

struct Face {
  std::string family;
  bool bold = false, italic = false;
  std::vector<FontSize> sizes;  // rising pixel sizes
};

// The pictures whose pixels come from the second file: their place among the art's pixels, and how
// far those are filled.
struct ArtFill {
  struct Picture {
    size_t offset = 0;
    uint32_t width = 0, height = 0;
  };
  // Every such picture's pixels, one after another (the images point here). Not cleared: nothing
  // reads a picture before its rows are in, and untouched memory costs the start nothing.
  std::unique_ptr<uint8_t[]> pixels;
  size_t size = 0;  // of pixels
  std::vector<Picture> pictures;
  uint64_t id = 0;              // the second file's id, as the first names it
  size_t copied = 0;            // bytes of pixels taken from the file so far
  size_t picture = 0, row = 0;  // the next row to unfilter
  bool Done() const { return picture == pictures.size(); }
};

struct PackData {
  std::vector<tavrin::assets::Image> images;
  std::vector<std::string> imageNames;  // what images[i].name points into
  std::vector<Face> faces;
  ArtFill art;
  std::string error;  // why the data file could not be read ("" when it was)
};

// Parses the first data file held in `bytes` (kept by the caller; its pictures are unfiltered in
// place; those of the second file get zeroed room in `art`). On a malformed file, `error` says
// what is wrong and nothing else is filled in.
PackData ParsePack(std::vector<uint8_t>& bytes);

// Whether the second file (`fileSize` bytes, starting with `header`, kArtHeaderSize bytes) is the
// one the first names: "" when it is, else what is wrong.
std::string CheckArtHeader(const ArtFill& art, const uint8_t* header, size_t fileSize);

// Fills `dst` with `n` bytes of the second file's pixels (the bytes after its header) from `from` on.
using ArtCopy = std::function<void(uint8_t* dst, size_t from, size_t n)>;
// Takes up to `budget` more bytes of the art's pixels and unfilters every row now complete. True
// when all the art is in place.
bool StepArt(ArtFill& art, size_t budget, const ArtCopy& copy);

// The page's first data file, parsed on first use.
const PackData& Pack();

enum class ArtState { Loading, Ready, Failed };
// Once a frame: moves up to `budget` bytes of the page's second file into place once the page has
// it. `error` says why when it failed (the file could not be loaded, or is not this build's).
ArtState PumpArt(size_t budget, std::string& error);

}  // namespace webpack
