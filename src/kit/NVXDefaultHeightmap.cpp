/*
 * Sums five octaves of hashed lattice noise into one grey level per pixel and packs the square
 * into PNG bytes in memory. EncodePng asks HeightAt for each pixel, and HeightAt blends hashed
 * corner values at finer and finer scales. Nothing is stored between calls, so the same
 * coordinates give the same height.
 */
#include "kit/NVXDefaultHeightmap.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace NVXDefaultHeightmap {
namespace {

// Integer hash of a lattice point to [0, 1): the same hills on every run.
double Lattice(int x, int y, int octave) {
  // Unsigned products wrap modulo 2^32, which is well defined. Dividing the low 24 bits by 2^24
  // keeps the result below 1.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(octave) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return double(h & 0xFFFFFF) / double(0x1000000);
}

// Smooth value noise, periodic over `period` lattice cells so the picture tiles.
double ValueNoise(double x, double y, int period, int octave) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  // The double remainder also wraps negative indexes: with period 4, index -1 gives 3 and index 4
  // gives 0, which joins opposite edges.
  auto at = [&](int i, int j) { return Lattice(((i % period) + period) % period, ((j % period) + period) % period, octave); };
  const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

}  // namespace

uint8_t HeightAt(int x, int y) {
  double sum = 0, weight = 0, amp = 1;
  int period = 4;
  for (int octave = 0; octave < 5; ++octave) {
    const double scale = double(period) / kSize;
    sum += amp * ValueNoise(x * scale, y * scale, period, octave);
    weight += amp;
    amp *= 0.5;
    period *= 2;
  }
  const double v = sum / weight;  // 0..1, mostly 0.25..0.75
  // Spreads the usual middle range over all grey levels: 0.35 becomes 0.25, stored as 64. The
  // clamp keeps rarer extremes within a byte.
  const double stretched = std::clamp((v - 0.2) / 0.6, 0.0, 1.0);
  return uint8_t(std::lround(stretched * 255));
}

std::vector<uint8_t> EncodePng() {
  std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint8_t h = HeightAt(x, y);
      uint8_t* p = &rgba[(size_t(y) * kSize + x) * 4];
      p[0] = p[1] = p[2] = h;
      p[3] = 255;
    }
  std::vector<uint8_t> png;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, kSize, kSize, 4, rgba.data(), kSize * 4);
  return png;
}

}  // namespace NVXDefaultHeightmap
