#pragma once
// Text drawn with FreeType from a system font that fontconfig picks (Debian's Liberation or DejaVu faces).
#include <string>
#include <vector>

namespace tavrin::assetgen {

// A coverage mask (0..1) of rendered text, tightly cropped.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<float> alpha;
};

// Renders ASCII text with the font that best matches a fontconfig pattern (e.g. "Liberation Sans:bold:italic")
// at the given pixel size. Throws std::runtime_error when no font can be loaded.
TextMask RenderText(const std::string& text, const std::string& fontPattern, int pixelSize);

}  // namespace tavrin::assetgen
