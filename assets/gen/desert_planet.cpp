// The red planet: rusty plains with dark and bright regions, a winding canyon system, dune seas,
// craters and white polar caps. Broad layers at a quarter of the size, craters at half, dunes and
// detail at full size.
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/craters.h"
#include "assets/gen/field.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"
#include "assets/gen/relief.h"

namespace tavrin::assetgen {

namespace {

glm::vec4 BroadLayers(glm::vec3 d, uint32_t seed) {
  const glm::vec3 warp(Fbm(d * 1.5f, 2, seed + 1), Fbm(d * 1.5f + 6.3f, 2, seed + 2), Fbm(d * 1.5f + 2.1f, 2, seed + 3));
  const float albedo = Fbm((d + warp * 0.3f) * 2.0f, 5, seed + 4);
  const float relief = Fbm(d * 2.5f, 4, seed + 5);
  const float dunes = Fbm(d * 2.2f + 9.0f, 3, seed + 6);
  const float canyons = Fbm((d + warp * 0.25f) * 1.7f, 4, seed + 7);
  return {albedo, relief, dunes, canyons};
}

glm::vec4 SecondLayers(glm::vec3 d, uint32_t seed) {
  const float duneWarp = Fbm(d * 7.0f, 2, seed + 8);
  const float region = Fbm(d * 1.1f + 4.0f, 2, seed + 9);
  return {duneWarp, region, Fbm(d * 5.0f, 3, seed + 10), 0.0f};
}

}  // namespace

Picture PaintDesertPlanet(int w, int h, uint32_t seed) {
  const SphereField broad(w / 4, h / 4, [&](glm::vec3 d) { return BroadLayers(d, seed); });
  const SphereField second(w / 4, h / 4, [&](glm::vec3 d) { return SecondLayers(d, seed); });
  const SphereField craters(w / 2, h / 2, [&](glm::vec3 d) {
    const CraterSample big = Craters(d, 5.0f, 0.3f, seed + 30);
    const CraterSample small = Craters(d, 11.0f, 0.22f, seed + 31);
    return glm::vec4(big.height + small.height, std::max(big.ejecta, small.ejecta), 0.0f, 0.0f);
  });
  const glm::vec3 duneAxis = glm::normalize(glm::vec3(0.6f, 0.3f, -0.74f));
  const SphereGrid grid(w, h);
  std::vector<float> height(static_cast<size_t>(w) * h);
  std::vector<glm::vec3> albedo(height.size());
  ParallelRows(h, [&](int y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      const glm::vec3 d = grid.Dir(x, y);
      const glm::vec4 b = broad.Sample(u, v), s = second.Sample(u, v), cr = craters.Sample(u, v);
      const float lat = std::abs(d.y);
      const float detail = Gradient(d * 40.0f, seed + 20);
      float hgt = 0.02f * b.y + 0.0015f * detail + cr.x;
      // Canyons: where a smooth noise crosses zero, inside one region near the equator.
      const float region = glm::smoothstep(0.0f, 0.25f, s.y) * (1.0f - glm::smoothstep(0.35f, 0.6f, lat));
      const float canyon = (1.0f - glm::smoothstep(0.025f, 0.07f, std::abs(b.w + 0.02f * detail))) * region;
      hgt -= 0.025f * canyon;
      // Dunes: long crests across the wind, wavering; only in the dune seas of the lowlands.
      const float duneSea = glm::smoothstep(-0.05f, 0.25f, b.z) * (1.0f - canyon) * (1.0f - glm::smoothstep(0.6f, 0.8f, lat));
      const float phase = glm::dot(d, duneAxis) * 260.0f + s.x * 9.0f;
      const float wave = 0.5f + 0.5f * std::sin(phase);
      const float crest = wave * wave * wave;
      hgt += 0.0012f * crest * duneSea;

      const float a = b.x + 0.15f * detail;
      glm::vec3 c = Ramp({{-0.9f, Hex(0x4A2416)}, {-0.35f, Hex(0x7E3A22)}, {0.0f, Hex(0xB0582C)}, {0.4f, Hex(0xCB8049)},
                          {0.8f, Hex(0xDDA874)}},
                         a);
      c = glm::mix(c, glm::mix(Hex(0x7A3418), Hex(0xD9955C), crest), duneSea * 0.6f);
      c = glm::mix(c, Hex(0x4C1E10), canyon * 0.75f);
      c = glm::mix(c, Hex(0xE0B48A), cr.y * 0.35f);
      // Polar caps: frost with darker spiralling troughs, a frosty fringe around them.
      const float cap = glm::smoothstep(0.955f, 0.97f, lat + 0.015f * s.z);
      const float fringe = glm::smoothstep(0.91f, 0.955f, lat + 0.015f * s.z) * (1.0f - cap);
      if (cap + fringe > 0.0f) {
        const float troughs =
            glm::smoothstep(0.55f, 0.8f, 0.5f + 0.5f * std::sin(std::atan2(d.z, d.x) * 3.0f + lat * 60.0f + s.z * 4.0f));
        c = glm::mix(c, Hex(0xD8B8A4), fringe * 0.5f);
        // The troughs fade out before the pole, where their spiral arms would meet in a point.
        const float spiral = troughs * 0.6f * (1.0f - glm::smoothstep(0.985f, 0.995f, lat));
        c = glm::mix(c, glm::mix(Hex(0xF4EEE8), Hex(0xC9AC9A), spiral), cap);
      }
      const size_t k = static_cast<size_t>(y) * w + x;
      height[k] = hgt;
      albedo[k] = c;
    }
  });
  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    for (int x = 0; x < w; ++x) {
      const size_t k = static_cast<size_t>(y) * w + x;
      out.Set(x, y, glm::vec4(albedo[k] * ReliefShade(height, w, h, x, y, 2.0f, 0.55f), 1.0f), Dither(x, y));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
