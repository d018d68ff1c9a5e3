#include "render/halo_mask.h"

#include <algorithm>
#include <cmath>

namespace render {

std::vector<uint8_t> HaloMask(const std::vector<uint8_t>& coverage, int w, int h, int radius) {
  const int r = std::max(radius, 1), pad = HaloPadding(r), pw = w + 2 * pad, ph = h + 2 * pad;
  std::vector<float> a(size_t(pw) * ph, 0.f), b(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[size_t(y + pad) * pw + x + pad] = coverage[size_t(y) * w + x] / 255.f;
  // Three box blurs of a third of the reach each: close to a Gaussian, gone before the padding's edge.
  const int k = std::max(1, r / 3);
  auto boxPass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        float sum = 0;
        for (int d = -k; d <= k; ++d) {
          const int xx = horizontal ? x + d : x, yy = horizontal ? y : y + d;
          if (xx >= 0 && xx < pw && yy >= 0 && yy < ph) sum += in[size_t(yy) * pw + xx];
        }
        out[size_t(y) * pw + x] = sum / float(2 * k + 1);
      }
  };
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(a, b, true);
    boxPass(b, a, false);
  }
  // Strengthened so that thin strokes still give a visible glow next to them.
  std::vector<uint8_t> out(a.size());
  for (size_t i = 0; i < a.size(); ++i) out[i] = uint8_t(std::lround(std::min(1.f, a[i] * 2.5f) * 255.f));
  return out;
}

}  // namespace render
