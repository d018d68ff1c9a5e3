#pragma once
// Small helpers for reading embedded pictures in tests.
#include <cmath>
#include <cstdint>

#include "assets/assets.h"

namespace tavrin::assets::testing {

inline const unsigned char* PixelAt(const Image& img, int x, int y) {
  return img.rgba + (static_cast<size_t>(y) * img.width + x) * 4;
}

inline int Alpha(const Image& img, int x, int y) { return PixelAt(img, x, y)[3]; }

inline double Luminance(const unsigned char* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; }

// Mean absolute difference over all channels between columns a and b.
inline double ColumnDifference(const Image& img, int a, int b) {
  double sum = 0.0;
  for (int y = 0; y < img.height; ++y)
    for (int c = 0; c < 4; ++c) sum += std::abs(PixelAt(img, a, y)[c] - PixelAt(img, b, y)[c]);
  return sum / (img.height * 4.0);
}

}  // namespace tavrin::assets::testing
