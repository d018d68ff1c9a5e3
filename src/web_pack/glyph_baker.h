#pragma once
// Rasterises the printable ASCII glyphs of one font file at a list of pixel sizes, as the desktop
// renderer's font library would at run time.
#include <cstdint>
#include <string>
#include <vector>

namespace webpack {

struct BakedGlyph {
  uint32_t codePoint = 0;
  float advance = 0;
  int32_t bearingX = 0, bearingY = 0;
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> coverage;  // width * height
};

struct BakedSize {
  uint32_t pixelSize = 0;
  float ascender = 0, descender = 0, lineHeight = 0;
  std::vector<BakedGlyph> glyphs;
};

// The glyphs of `file` at each size; throws std::runtime_error when the file cannot be opened.
std::vector<BakedSize> BakeFont(const std::string& file, const std::vector<uint32_t>& pixelSizes);

}  // namespace webpack
