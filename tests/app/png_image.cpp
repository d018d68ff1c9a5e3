/*
 * Decodes a picture into 8-bit RGBA rows without padding and averages small squares of it, so
 * checks need not hang on one pixel.
 */
#include "png_image.h"

#include <stb_image.h>

namespace testutil {

bool Image::Load(const std::string& path) {
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) return false;
  rgba.assign(data, data + size_t(width) * size_t(height) * 4);
  stbi_image_free(data);
  return true;
}

double Image::Channel(int x, int y, int channel, int r) const {
  double sum = 0;
  int n = 0;
  for (int yy = y - r; yy <= y + r; ++yy)
    for (int xx = x - r; xx <= x + r; ++xx) {
      // Pixels outside the picture count in neither sum nor n: at corner (0, 0) with r = 3, 16 of
      // 49 remain.
      if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
      sum += rgba[(size_t(yy) * size_t(width) + size_t(xx)) * 4 + size_t(channel)];
      ++n;
    }
  return n ? sum / n : 0;
}

double Image::Luma(int x, int y, int r) const {
  return 0.2126 * Channel(x, y, 0, r) + 0.7152 * Channel(x, y, 1, r) + 0.0722 * Channel(x, y, 2, r);
}

}  // namespace testutil
