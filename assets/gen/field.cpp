/*
 * Stores a function of direction on a longitude/latitude grid and blends the four cells around a
 * requested point. The constructor fills the cells row by row, and Sample only reads them
 * afterwards. Both must keep the same half-cell offset, or the field would shift against the
 * picture. Width and height must be at least 1.
 */
#include "assets/gen/field.h"

#include <algorithm>
#include <cmath>

#include "assets/gen/noise.h"
#include "assets/gen/picture.h"

namespace tavrin::assetgen {

SphereField::SphereField(int w, int h, const std::function<glm::vec4(glm::vec3)>& fn)
    : w_(w), h_(h), cells_(static_cast<size_t>(w) * h) {
  ParallelRows(h, [&](int y) {
    for (int x = 0; x < w; ++x) cells_[static_cast<size_t>(y) * w + x] = fn(SphereDir((x + 0.5f) / w, (y + 0.5f) / h));
  });
}

glm::vec4 SphereField::Sample(float u, float v) const {
  const float fx = u * w_ - 0.5f, fy = std::clamp(v * h_ - 0.5f, 0.0f, static_cast<float>(h_ - 1));
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  // The remainder keeps the sign of its left side, hence the correction below. With w_ = 4 and u =
  // 0, fx is -0.5, so x0 goes from -1 to 3, x1 is 0 and tx is 0.5: an even blend across the seam.
  int x0 = static_cast<int>(x0f) % w_;
  if (x0 < 0) x0 += w_;
  const int x1 = x0 + 1 == w_ ? 0 : x0 + 1;
  const int y0 = static_cast<int>(y0f), y1 = std::min(h_ - 1, y0 + 1);
  const glm::vec4* r0 = &cells_[static_cast<size_t>(y0) * w_];
  const glm::vec4* r1 = &cells_[static_cast<size_t>(y1) * w_];
  const glm::vec4 top = r0[x0] + (r0[x1] - r0[x0]) * tx;
  const glm::vec4 bottom = r1[x0] + (r1[x1] - r1[x0]) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace tavrin::assetgen
