// The grey planet: an airless rocky world, cratered at every scale, with darker lava plains.
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/craters.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"
#include "assets/gen/relief.h"

namespace tavrin::assetgen {

// Works in two passes over the rows. Shading gets the whole height field, so each height must be
// written before the first pixel is shaded.
Picture PaintGreyPlanet(int w, int h, uint32_t seed) {
  std::vector<float> height(static_cast<size_t>(w) * h), albedo(height.size());
  ParallelRows(h, [&](int y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec3 d = SphereDir((x + 0.5f) / w, (y + 0.5f) / h);
      const float plains = Fbm(d * 1.6f, 5, seed + 1);
      const float maria = glm::smoothstep(0.05f, 0.35f, plains);
      float hgt = 0.02f * Fbm(d * 4.0f, 5, seed + 2) - 0.01f * maria;
      float ejecta = 0.0f;
      // Pairs of grid scale and density. Craters returns heights divided by the scale, so each
      // doubling halves both the width and the depth of the craters. On full maria the first
      // density falls from 0.3 to 0.15.
      const float scales[][2] = {{3.0f, 0.3f}, {6.0f, 0.28f}, {12.0f, 0.22f}, {24.0f, 0.18f}};
      for (int i = 0; i < 4; ++i) {
        // Fewer craters survive on the younger plains.
        const CraterSample c = Craters(d, scales[i][0], scales[i][1] * (1.0f - 0.5f * maria), seed + 10 + i);
        hgt += c.height;
        // Heights add up, but overlapping ejecta keeps the brightest value so that it stays within
        // its range.
        ejecta = std::max(ejecta, c.ejecta);
      }
      const size_t k = static_cast<size_t>(y) * w + x;
      height[k] = hgt;
      // Full maria without ejecta comes to 0.6 - 0.24 = 0.36, before the fine noise.
      albedo[k] = 0.6f - 0.24f * maria + 0.06f * Fbm(d * 20.0f, 3, seed + 3) + 0.22f * ejecta;
    }
  });
  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    for (int x = 0; x < w; ++x) {
      const size_t k = static_cast<size_t>(y) * w + x;
      const float shade = ReliefShade(height, w, h, x, y, 3.5f, 0.65f);
      // Albedo counts twice: it picks the tint here and scales the brightness below.
      const glm::vec3 tint = glm::mix(Hex(0x8E8A86), Hex(0xA8ABB0), albedo[k]);
      out.Set(x, y, glm::vec4(tint * albedo[k] * 1.45f * shade, 1.0f), Dither(x, y));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
