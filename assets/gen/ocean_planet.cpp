// The blue planet: deep and shallow seas, continents whose colour follows height, latitude and
// moisture, polar ice and swirling clouds. The broad layers are drawn at a quarter of the size and
// the fine detail at full size.
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/field.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"
#include "assets/gen/relief.h"

namespace tavrin::assetgen {

namespace {

constexpr float kSeaBias = 0.1f;  // raises the sea so that about a third of the surface is land

glm::vec4 BroadLayers(glm::vec3 d, uint32_t seed) {
  const glm::vec3 warp(Fbm(d * 1.2f, 3, seed + 1), Fbm(d * 1.2f + 7.1f, 3, seed + 2), Fbm(d * 1.2f + 3.3f, 3, seed + 3));
  const float land = Fbm((d + warp * 0.35f) * 1.6f, 5, seed + 4);
  // Clouds: a stronger warp curls them into swirls and storm spirals.
  const glm::vec3 cwarp(Fbm(d * 2.0f + 1.7f, 2, seed + 5), Fbm(d * 2.0f + 8.4f, 2, seed + 6), Fbm(d * 2.0f + 4.9f, 2, seed + 7));
  const float clouds = Fbm((d + cwarp * 0.5f) * 2.4f, 4, seed + 8);
  const float moisture = Fbm(d * 2.2f + 11.0f, 3, seed + 9);
  return {land, clouds, moisture, Fbm(d * 6.0f, 2, seed + 10)};
}

glm::vec3 LandColour(float e, float lat, float moist, float jitter) {
  const float temp = 1.0f - lat * 1.1f - e * 0.6f + 0.1f * jitter;
  const glm::vec3 grass = glm::mix(Hex(0x5B8034), Hex(0x3F6A2A), glm::smoothstep(-0.2f, 0.3f, moist));
  const glm::vec3 jungle = Hex(0x2C5A1F);
  const glm::vec3 desert = glm::mix(Hex(0xC9A56C), Hex(0xB58A55), jitter * 0.5f + 0.5f);
  const glm::vec3 tundra = Hex(0x7B7A62);
  glm::vec3 c = grass;
  c = glm::mix(c, jungle, glm::smoothstep(0.55f, 0.7f, temp) * glm::smoothstep(0.0f, 0.25f, moist));
  c = glm::mix(c, desert, glm::smoothstep(0.45f, 0.6f, temp) * (1.0f - glm::smoothstep(-0.25f, -0.05f, moist)));
  c = glm::mix(c, tundra, 1.0f - glm::smoothstep(0.15f, 0.3f, temp));
  c = glm::mix(c, Hex(0x6E6459), glm::smoothstep(0.3f, 0.42f, e));    // bare rock on the mountains
  c = glm::mix(c, Hex(0xF1F3F5), glm::smoothstep(0.5f, 0.58f, e));    // snow on the peaks
  c = glm::mix(Hex(0xCDBB8C), c, glm::smoothstep(0.0f, 0.018f, e));    // beaches
  return c;
}

}  // namespace

Picture PaintOceanPlanet(int w, int h, uint32_t seed) {
  const SphereField broad(w / 4, h / 4, [&](glm::vec3 d) { return BroadLayers(d, seed); });
  const SphereGrid grid(w, h);
  std::vector<float> height(static_cast<size_t>(w) * h), cloud(height.size());
  std::vector<glm::vec2> climate(height.size());  // moisture and a colour jitter, for the second pass
  ParallelRows(h, [&](int y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      const glm::vec3 d = grid.Dir(x, y);
      const glm::vec4 b = broad.Sample(u, v);
      const size_t k = static_cast<size_t>(y) * w + x;
      climate[k] = glm::vec2(b.z, b.w);
      height[k] = b.x + 0.045f * Fbm(d * 48.0f, 2, seed + 20) - kSeaBias;
      // More cloud over the equator and the stormy middle latitudes, less in the subtropics.
      const float lat = std::abs(d.y);
      const float belt = 0.12f * std::cos(lat * 9.0f);
      cloud[k] = b.y + 0.16f * Gradient(d * 32.0f + b.y * 2.0f, seed + 21) + belt;
    }
  });
  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec3 d = grid.Dir(x, y);
      const size_t k = static_cast<size_t>(y) * w + x;
      const glm::vec2 b(climate[k]);
      const float e = height[k];
      const float lat = std::abs(d.y);
      glm::vec3 c;
      if (e < 0.0f) {
        const float depth = -e;
        c = Ramp({{0.0f, Hex(0x3AAFC0)}, {0.03f, Hex(0x1B7C9E)}, {0.12f, Hex(0x0E4A82)}, {0.35f, Hex(0x082A62)},
                  {0.7f, Hex(0x051B48)}},
                 depth);
      } else {
        c = LandColour(e, lat, b.x, b.y);
        c *= ReliefShade(height, w, h, x, y, 1.2f, 0.5f);
      }
      // Polar ice over land and sea alike, with a ragged edge.
      const float ice = glm::smoothstep(0.94f, 0.965f, lat + 0.025f * b.y + 0.1f * std::max(0.0f, e));
      c = glm::mix(c, Hex(0xE6EEF4), ice);
      const float cover = glm::smoothstep(0.05f, 0.55f, cloud[k]);
      c = glm::mix(c, Hex(0xF7F9FB), cover * 0.93f);
      out.Set(x, y, glm::vec4(c, 1.0f), Dither(x, y));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
