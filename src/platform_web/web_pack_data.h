#pragma once
// The web build's data file, handed over by the page (which fetched and unzipped it before the
// program started) and read once: the pictures the desktop embeds, and the baked glyphs.
#include <cstdint>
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

struct PackData {
  std::vector<tavrin::assets::Image> images;
  std::vector<std::string> imageNames;  // what images[i].name points into
  std::vector<Face> faces;
  std::string error;  // why the data file could not be read ("" when it was)
};

// Parses a data file held in `bytes` (kept by the caller; the pictures are unfiltered in place).
// On a malformed file, `error` says what is wrong and nothing else is filled in.
PackData ParsePack(std::vector<uint8_t>& bytes);

// The page's data file, parsed on first use.
const PackData& Pack();

}  // namespace webpack
