// The ring texture. The ring is a sphere squashed into a thin disc, mapped by longitude (u) and
// latitude (v). Seen from above or below, a point at latitude v lies at sin(pi * v) of the disc's
// radius from its centre, so the bands are a function of that radius: the same on both faces
// (symmetric about v = 0.5), transparent inside the planet.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

constexpr float kPlanetEdge = 7.0f / 11.0f;  // the planet's radius as a share of the ring's

// Density (alpha) and colour shade of the rings at radius share r (0 centre .. 1 rim).
glm::vec2 RingProfile(float r, uint32_t seed) {
  if (r < 0.7f || r > 0.985f) return {0.0f, 0.0f};
  // Fine ringlets: a 1D fractal sum along the radius.
  float ringlets = 0.0f, amp = 0.5f;
  for (int i = 0; i < 5; ++i) {
    ringlets += amp * Gradient(glm::vec3(r * 140.0f * static_cast<float>(1 << i), 0.5f, 0.5f), seed + i);
    amp *= 0.5f;
  }
  float density;
  if (r < 0.76f) density = 0.22f;        // faint inner ring
  else if (r < 0.865f) density = 0.9f;   // broad bright ring
  else if (r < 0.885f) density = 0.05f;  // the wide dark gap
  else density = 0.65f;                  // outer ring
  density += 0.6f * ringlets;
  density *= glm::smoothstep(0.7f, 0.72f, r) * (1.0f - glm::smoothstep(0.975f, 0.985f, r));
  density *= 1.0f - 0.9f * std::exp(-((r - 0.955f) / 0.0035f) * ((r - 0.955f) / 0.0035f));  // a narrow gap near the rim
  const float shade = 0.75f + 0.25f * glm::smoothstep(0.76f, 0.86f, r) + 0.15f * ringlets;
  return {glm::clamp(density, 0.0f, 1.0f), shade};
}

}  // namespace

Picture PaintRings(int w, int h, uint32_t seed) {
  static_assert(kPlanetEdge < 0.7f, "the rings start outside the planet");
  Picture out(w, h);
  // The lower half mirrors the upper half exactly: both faces of the disc look the same.
  for (int y = 0; y < (h + 1) / 2; ++y) {
    const float v = (y + 0.5f) / h;
    const float r = std::sin(3.14159265f * v);
    const glm::vec2 p = RingProfile(r, seed);
    const glm::vec3 base = glm::mix(Hex(0x8F8578), Hex(0xE6D5B8), p.y);
    for (int x = 0; x < w; ++x) {
      // A slight clumping around the ring, periodic in longitude.
      const float a = (x + 0.5f) / w * 6.2831853f;
      const float clump = 1.0f + 0.06f * Gradient(glm::vec3(std::cos(a) * 3.0f, std::sin(a) * 3.0f, r * 30.0f), seed + 9);
      // Colour is kept where the ring is clear too, so filtering at band edges does not darken them.
      out.Set(x, y, glm::vec4(base * clump, p.x * clump), p.x > 0.0f ? Dither(x, y) : 0.0f);
    }
    std::copy(out.At(0, y), out.At(0, y) + static_cast<size_t>(w) * 4, out.At(0, h - 1 - y));
  }
  return out;
}

}  // namespace tavrin::assetgen
