// The saucer. Hull and dome are spheres squashed into discs, so a texel at latitude v lies at
// sin(pi * v) of the radius from the disc's centre on both faces: everything is laid out on that disc
// (panel rings and sectors, rivets, lights, the engine glow) and is symmetric about the equator,
// whichever face ends up on top.
#include <cmath>
#include <vector>

#include "assets/gen/colour.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

struct DiscPoint {
  float r;    // 0 at the centre (pole) .. 1 at the rim (equator)
  float lon;  // radians
  glm::vec2 p;
};

DiscPoint OnDisc(int x, int y, int w, int h) {
  const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
  const float r = std::sin(3.14159265f * v), lon = u * kTwoPi;
  return {r, lon, glm::vec2(std::cos(lon), std::sin(lon)) * r};
}

// Distance (disc units) to the nearest of `count` evenly spaced spokes at radius r.
float SpokeDistance(float lon, float r, int count, float offset) {
  const float step = kTwoPi / count;
  const float a = std::fmod(lon / step + offset + 1000.0f, 1.0f);
  return std::min(a, 1.0f - a) * step * r;
}

}  // namespace

Picture PaintSaucerHull(int w, int h, uint32_t seed) {
  const float rings[] = {0.0f, 0.34f, 0.55f, 0.72f, 0.86f, 0.95f, 1.01f};
  const int sectors[] = {1, 8, 12, 16, 24, 32};
  constexpr int kLights = 16;
  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    const int ys = std::min(y, h - 1 - y);  // both faces alike
    for (int x = 0; x < w; ++x) {
      const DiscPoint d = OnDisc(x, ys, w, h);
      int ring = 0;
      while (ring < 5 && d.r >= rings[ring + 1]) ++ring;
      // Brushed metal: fine concentric streaks.
      const float brushed = Gradient(glm::vec3(d.p * 3.0f, d.r * 160.0f), seed + 1);
      const uint32_t panelId = Hash3(ring, static_cast<int>(std::floor(d.lon / kTwoPi * sectors[ring])), 0, seed);
      glm::vec3 c = Hex(0x9AA3AD) * (0.92f + 0.12f * Unit(panelId) + 0.05f * brushed);
      // Seams between panels: a dark groove with a lit edge on its outer side.
      const float ringSeam = std::min(std::abs(d.r - rings[ring]), std::abs(rings[ring + 1] - d.r));
      const float spokeSeam = ring > 0 ? SpokeDistance(d.lon, d.r, sectors[ring], 0.0f) : 1.0f;
      const float seam = std::min(ringSeam, spokeSeam);
      c *= 0.45f + 0.55f * glm::smoothstep(0.002f, 0.007f, seam);
      if (ring > 0 && d.r - rings[ring] > 0.0f && d.r - rings[ring] < 0.012f) c *= 1.12f;
      // Rivets along each ring seam.
      for (int k = 1; k <= 5; ++k) {
        if (std::abs(d.r - rings[k] - 0.012f) > 0.01f) continue;
        const float s = SpokeDistance(d.lon, rings[k] + 0.012f, sectors[k - 1 < 1 ? 1 : k - 1] * 4, 0.5f);
        const float dist = std::hypot(s, d.r - rings[k] - 0.012f);
        if (dist < 0.006f) c = glm::mix(c, Hex(0xDCE3EA), 1.0f - glm::smoothstep(0.003f, 0.006f, dist));
      }
      // The engine in the middle: glowing rings.
      if (d.r < 0.34f) {
        const float pulse = 0.5f + 0.5f * std::cos(d.r * 75.0f);
        const glm::vec3 glow = glm::mix(Hex(0x5C2D91), Hex(0x5FF2FF), pulse * (1.0f - d.r / 0.34f));
        c = glm::mix(c, glow, 0.75f * (1.0f - glm::smoothstep(0.26f, 0.33f, d.r)));
      }
      // Rim: a dark band with a row of warm windows, seen from the side.
      if (d.r > 0.975f) {
        const float v = (ys + 0.5f) / h;
        c = Hex(0x3A3F4A) * (0.9f + 0.1f * brushed);
        const float win = SpokeDistance(d.lon, 1.0f, 24, 0.5f);
        const float inWindow = (1.0f - glm::smoothstep(0.03f, 0.04f, win)) * (1.0f - glm::smoothstep(0.012f, 0.018f, std::abs(v - 0.5f)));
        c = glm::mix(c, Hex(0xFFC247), inWindow);
      }
      // Running lights around the outer ring, alternately red and cyan, with a halo.
      for (int k = 0; k < kLights; ++k) {
        const float a = (k + 0.5f) / kLights * kTwoPi;
        const glm::vec2 lp = glm::vec2(std::cos(a), std::sin(a)) * 0.905f;
        const float dist = glm::length(d.p - lp);
        if (dist > 0.1f) continue;
        const glm::vec3 lc = (k % 2 == 0) ? Hex(0xFF3B3B) : Hex(0x3BF2FF);
        c = glm::mix(c, lc, std::exp(-dist * dist / (2.0f * 0.03f * 0.03f)) * 0.85f);
        c = glm::mix(c, glm::mix(lc, glm::vec3(1.0f), 0.6f), 1.0f - glm::smoothstep(0.014f, 0.02f, dist));
      }
      out.Set(x, y, glm::vec4(c, 1.0f), Dither(x, ys));
    }
  });
  return out;
}

Picture PaintSaucerDome(int w, int h, uint32_t seed) {
  Picture out(w, h);
  ParallelRows(h, [&](int y) {
    const int ys = std::min(y, h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const DiscPoint d = OnDisc(x, ys, w, h);
      // Tinted glass, lighter towards the top, with a soft reflection on one side.
      glm::vec3 c = glm::mix(Hex(0x0A3C52), Hex(0x6FD8EE), std::pow(1.0f - d.r, 1.4f));
      c += 0.08f * Gradient(glm::vec3(d.p * 4.0f, 0.5f), seed + 1);
      const glm::vec2 hp = d.p - glm::vec2(-0.35f, 0.25f);
      c = glm::mix(c, glm::vec3(0.95f, 1.0f, 1.0f), 0.75f * std::exp(-(hp.x * hp.x / 0.015f + hp.y * hp.y / 0.06f)));
      const glm::vec2 hp2 = d.p - glm::vec2(0.45f, -0.3f);
      c = glm::mix(c, glm::vec3(0.8f, 0.95f, 1.0f), 0.35f * std::exp(-(hp2.x * hp2.x / 0.004f + hp2.y * hp2.y / 0.03f)));
      // A glimpse of the cockpit lights inside.
      const glm::vec2 lights[] = {{0.12f, 0.05f}, {-0.1f, -0.12f}, {0.02f, 0.16f}};
      const glm::vec3 lightColours[] = {Hex(0xFF4040), Hex(0x60FF70), Hex(0xFFD040)};
      for (int i = 0; i < 3; ++i)
        c = glm::mix(c, lightColours[i], 0.8f * std::exp(-glm::dot(d.p - lights[i], d.p - lights[i]) / 0.0008f));
      // Metal ribs and the base ring that holds the glass.
      const float rib = SpokeDistance(d.lon, d.r, 6, 0.0f);
      c = glm::mix(c, Hex(0x707882), (1.0f - glm::smoothstep(0.008f, 0.014f, rib)) * glm::smoothstep(0.1f, 0.2f, d.r));
      c = glm::mix(c, Hex(0x8A939C), glm::smoothstep(0.88f, 0.9f, d.r));
      out.Set(x, y, glm::vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f), Dither(x, ys));
    }
  });
  return out;
}

}  // namespace tavrin::assetgen
