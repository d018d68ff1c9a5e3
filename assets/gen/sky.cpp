// The sky: seen from inside a sphere, mapped by longitude and latitude. Everything is placed on the
// sphere itself (3D noise on the view direction, stars as directions), so there is no seam and no
// pinching at the poles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/field.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

constexpr float kPi = 3.14159265f;

struct SkyFrame {
  glm::vec3 bandNormal;  // the galactic plane's normal
  glm::vec3 coreDir;     // where the band is brightest
};

// The broad layers in direction d: galaxy glow, how close to the band's core, and two nebulae.
glm::vec4 BroadLayers(glm::vec3 d, const SkyFrame& f, uint32_t seed) {
  const glm::vec3 warp(Fbm(d * 2.0f, 2, seed + 11), Fbm(d * 2.0f + 5.2f, 2, seed + 12), Fbm(d * 2.0f + 9.7f, 2, seed + 13));
  const glm::vec3 dw = d + warp * 0.2f;
  const float b = glm::dot(dw, f.bandNormal) + 0.05f * Fbm(d * 5.0f, 2, seed + 14);
  const float band = std::exp(-b * b / (2.0f * 0.17f * 0.17f));
  const float core = std::exp(-b * b / (2.0f * 0.055f * 0.055f));
  const float toCore = std::pow(0.5f + 0.5f * glm::dot(d, f.coreDir), 3.0f);
  const float clouds = 0.5f + 0.5f * Fbm(dw * 3.5f, 5, seed + 15);
  const float glow = (band * 0.4f + core * 0.7f) * (0.3f + 0.7f * toCore) * clouds * clouds;
  const float n1 = glm::smoothstep(0.1f, 0.7f, Fbm(dw * 1.6f + 3.0f, 4, seed + 21));
  const float n2 = glm::smoothstep(0.15f, 0.75f, Fbm(dw * 1.9f - 4.0f, 4, seed + 22));
  return {glow, core * (0.4f + 0.6f * toCore), n1, n2};
}

// The fine layers: dark dust lanes and wisps that break up the glow.
glm::vec4 FineLayers(glm::vec3 d, uint32_t seed) {
  return {Ridged(d * 5.0f, 4, seed + 16), 0.5f + 0.5f * Fbm(d * 10.0f, 3, seed + 23), 0.0f, 0.0f};
}

glm::vec3 Background(glm::vec4 broad, glm::vec4 fine) {
  const float lanes = 1.0f - 0.9f * glm::smoothstep(0.4f, 0.75f, fine.x) * glm::smoothstep(0.05f, 0.5f, broad.y);
  const float wisps = 0.55f + 0.45f * fine.y;
  glm::vec3 c = Hex(0x02030A);
  c += broad.x * lanes * wisps * glm::mix(Hex(0x8EA3D8), Hex(0xF5D6A8), broad.y) * 1.1f;
  c += broad.z * wisps * Hex(0x7A2C8C) * 0.35f;
  c += broad.w * wisps * Hex(0x1E6A86) * 0.3f;
  return c;
}

glm::vec3 StarColour(float t) {
  return Ramp({{0.0f, Hex(0xFFB470)}, {0.25f, Hex(0xFFE2B8)}, {0.55f, Hex(0xFFFBF2)}, {0.8f, Hex(0xD6E2FF)},
               {1.0f, Hex(0xA9C1FF)}},
              t);
}

// Adds a star as a small Gaussian in angle, evaluated at each pixel's direction.
void Splat(std::vector<glm::vec3>& light, int w, int h, glm::vec3 dir, glm::vec3 colour, float sigmaTexels) {
  const float texel = kPi / h;  // angle per row (and per column at the equator)
  const float sigma = sigmaTexels * texel;
  const float reach = sigma * 3.5f;
  const float lat = std::asin(std::clamp(dir.y, -1.0f, 1.0f));
  const float lon = std::atan2(dir.z, dir.x);
  const int y0 = std::max(0, static_cast<int>((0.5f - (lat + reach) / kPi) * h) - 1);
  const int y1 = std::min(h - 1, static_cast<int>((0.5f - (lat - reach) / kPi) * h) + 1);
  // Columns to visit: the star's angular reach widens by 1/cos(latitude) towards the poles.
  const float cosEdge = std::cos(std::min(kPi / 2, std::abs(lat) + reach));
  int halfW = w;
  if (cosEdge > 1e-3f) halfW = static_cast<int>(reach / (2.0f * kPi * cosEdge) * w) + 2;
  const bool wholeRow = 2 * halfW + 1 >= w;
  const int xc = static_cast<int>(std::floor((lon < 0 ? lon + 2 * kPi : lon) / (2 * kPi) * w));
  for (int y = y0; y <= y1; ++y)
    for (int i = wholeRow ? 0 : -halfW; i <= (wholeRow ? w - 1 : halfW); ++i) {
      const int x = wholeRow ? i : ((xc + i) % w + w) % w;
      const glm::vec3 p = SphereDir((x + 0.5f) / w, (y + 0.5f) / h);
      const float ang = std::acos(std::clamp(glm::dot(p, dir), -1.0f, 1.0f));
      if (ang > reach) continue;
      light[static_cast<size_t>(y) * w + x] += colour * std::exp(-ang * ang / (2.0f * sigma * sigma));
    }
}

}  // namespace

Picture PaintSky(int w, int h, uint32_t seed) {
  const SkyFrame frame{glm::normalize(glm::vec3(0.25f, 0.9f, 0.35f)), glm::normalize(glm::vec3(0.8f, -0.15f, -0.55f))};
  // The diffuse light changes slowly: its layers are drawn at a quarter and a half of the size and
  // filtered up.
  const SphereField broad(w / 4, h / 4, [&](glm::vec3 d) { return BroadLayers(d, frame, seed); });
  const SphereField fine(w / 2, h / 2, [&](glm::vec3 d) { return FineLayers(d, seed); });
  const SphereGrid grid(w, h);
  std::vector<glm::vec3> light(static_cast<size_t>(w) * h);
  ParallelRows(h, [&](int y) {
    const float v = (y + 0.5f) / h;
    const float cosLat = std::cos((0.5f - v) * kPi);
    for (int x = 0; x < w; ++x) {
      const glm::vec3 d = grid.Dir(x, y);
      const float u = (x + 0.5f) / w;
      glm::vec3 c = Background(broad.Sample(u, v), fine.Sample(u, v));
      // Unresolved faint stars: more of them in the band; fewer per pixel towards the poles, where a
      // pixel covers less of the sky.
      const uint32_t hsh = Hash3(x, y, 7, seed);
      const float b = glm::dot(d, frame.bandNormal);
      const float density = (0.012f + 0.05f * std::exp(-b * b / (2.0f * 0.12f * 0.12f))) * cosLat;
      if (Unit(hsh) < density) c += StarColour(Unit(Hash(hsh))) * (0.03f + 0.07f * Unit(Hash(hsh ^ 0xA5u)));
      light[static_cast<size_t>(y) * w + x] = c;
    }
  });

  // Resolved stars: a steep brightness distribution (many faint, few bright), with an extra share
  // crowding the galactic band.
  Rng rng(seed * 2654435761u + 1);
  for (int i = 0; i < 18000; ++i) {
    glm::vec3 d = rng.OnSphere();
    if (i >= 10000) {
      const float b = glm::dot(d, frame.bandNormal);
      if (rng.Unit() > std::exp(-b * b / (2.0f * 0.15f * 0.15f))) continue;
    }
    const float m = rng.Unit();
    // The sky sphere magnifies each texel several times on screen: most stars must stay faint
    // points, and only a few may be bright enough to bloom.
    const float bright = 0.05f + 0.4f * std::pow(m, 5.0f) + 2.0f * std::pow(m, 40.0f);
    const glm::vec3 colour = StarColour(rng.Unit());
    Splat(light, w, h, d, colour * bright, 0.4f + 0.35f * std::pow(m, 12.0f));
    if (m > 0.995f) Splat(light, w, h, d, colour * 0.06f, 3.0f);  // a soft halo for the brightest
  }

  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec3 c = light[static_cast<size_t>(y) * w + x];
      // A soft shoulder keeps bright star cores from clipping to flat white discs.
      const glm::vec3 t = glm::vec3(1.0f) - glm::exp(-c * 1.15f);
      out.Set(x, y, glm::vec4(t, 1.0f), Dither(x, y));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
