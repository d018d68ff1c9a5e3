// The ringed planet: a gas giant of zonal bands whose edges churn with turbulence, a large oval
// storm and small white ovals. Noise is stretched along longitude so features stream with the bands.
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

struct Oval {
  glm::vec3 dir;
  float width, height;  // half extents in radians (longitude, latitude)
  glm::vec3 colour;
};

}  // namespace

Picture PaintGasGiant(int w, int h, uint32_t seed) {
  // A band palette: cream zones and tan to rust belts.
  Rng rng(seed);
  constexpr int kBands = 40;
  std::vector<glm::vec3> palette(kBands);
  const glm::vec3 tones[] = {Hex(0xEFE2C6), Hex(0xD9B98C), Hex(0xC08A5A), Hex(0x9C5E3A), Hex(0xE6CFA6), Hex(0xB7764A)};
  for (int i = 0; i < kBands; ++i) palette[i] = tones[rng.Below(6)] * rng.Range(0.9f, 1.05f);
  std::vector<Oval> ovals;
  ovals.push_back({SphereDir(0.3f, 0.68f), 0.34f, 0.12f, Hex(0xC0552E)});  // the great storm
  for (int i = 0; i < 9; ++i)
    ovals.push_back({SphereDir(rng.Unit(), rng.Range(0.25f, 0.75f)), rng.Range(0.04f, 0.08f), 0.025f, Hex(0xF6EEDD)});

  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      const glm::vec3 d = SphereDir(u, v);
      // Stretched along longitude: sampling with a squeezed x/z and a stretched y.
      const glm::vec3 streak(d.x * 2.0f, d.y * 16.0f, d.z * 2.0f);
      const float turb = Fbm(streak + glm::vec3(0, Fbm(d * 6.0f, 3, seed + 2) * 2.0f, 0), 5, seed + 1);
      float lat = d.y + 0.03f * turb + 0.012f * Fbm(d * 14.0f, 3, seed + 5);
      // Storm ovals swirl the band coordinate around their centres.
      glm::vec3 stormColour(0.0f);
      float stormMix = 0.0f;
      for (const Oval& o : ovals) {
        const glm::vec3 east = glm::normalize(glm::cross(glm::vec3(0, 1, 0), o.dir));
        const glm::vec3 north = glm::cross(o.dir, east);
        const float ex = glm::dot(d - o.dir, east) / o.width, ny = glm::dot(d - o.dir, north) / o.height;
        const float r2 = ex * ex + ny * ny;
        if (glm::dot(d, o.dir) < 0.0f || r2 > 4.0f) continue;
        const float swirl = std::exp(-r2 * 1.2f);
        lat += 0.02f * swirl * std::sin(std::atan2(ny, ex) * 2.0f + r2 * 3.0f);
        const float inside = 1.0f - glm::smoothstep(0.7f, 1.0f, r2);
        const float ring = std::exp(-(r2 - 1.0f) * (r2 - 1.0f) * 12.0f);
        stormColour = o.colour * (0.85f + 0.15f * Gradient(d * 40.0f, seed + 3)) + glm::vec3(0.25f) * ring;
        stormMix = std::max(stormMix, std::max(inside, ring * 0.6f));
      }
      const float bandPos = (lat * 0.5f + 0.5f) * (kBands - 1);
      const int i0 = std::clamp(static_cast<int>(bandPos), 0, kBands - 2);
      const float t = glm::smoothstep(0.3f, 0.7f, bandPos - static_cast<float>(i0));
      glm::vec3 c = glm::mix(palette[i0], palette[i0 + 1], t);
      c *= 0.92f + 0.12f * Fbm(streak * 3.0f, 3, seed + 4);
      c = glm::mix(c, stormColour, stormMix);
      // Darker, bluish-grey polar regions.
      c = glm::mix(c, Hex(0x8C8778), glm::smoothstep(0.8f, 0.97f, std::abs(d.y)) * 0.6f);
      out.Set(x, y, glm::vec4(c, 1.0f), Dither(x, y));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
