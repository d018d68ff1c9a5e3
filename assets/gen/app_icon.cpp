// The desktop icon: a rounded tile of deep space with a ringed planet and the crosshair on a saucer.
#include <algorithm>
#include <cmath>

#include "assets/gen/canvas.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

// Layers are painted back to front, since each Fill covers the earlier ones. Positions and sizes
// are given on a 256-pixel design and multiplied by s, which follows the width alone.
Picture PaintIcon(int w, int h, uint32_t seed) {
  Canvas cv(w, h);
  const float s = w / 256.0f;
  const glm::vec2 centre(w / 2.0f, h / 2.0f), half(w / 2.0f - 6 * s, h / 2.0f - 6 * s);
  // Besides shaping the background, this distance clips the ring and globe: the max of two
  // distances is their intersection.
  const auto tile = [&](glm::vec2 p) { return SdRoundBox(p, centre, half, 46 * s); };
  // Space: a dark blue to violet gradient with a few stars.
  cv.Fill({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, tile, [&](glm::vec2 p, float d) {
    const float t = glm::length(p - glm::vec2(w * 0.3f, h * 0.25f)) / (w * 1.1f);
    glm::vec3 c = glm::mix(Hex(0x1B3A78), Hex(0x0A0818), std::clamp(t * 1.6f, 0.0f, 1.0f));
    c += 0.05f * Fbm(glm::vec3(p / (40.0f * s), 0.5f), 4, seed) * Hex(0x8040C0);
    // Hashing the 3x3 design-pixel cell rather than the pixel makes a star a whole cell, and the
    // seed makes the pattern repeatable.
    const uint32_t hs = Hash3(static_cast<int>(p.x / (3 * s)), static_cast<int>(p.y / (3 * s)), 0, seed);
    // The value is hashed again for brightness because hs has just been selected for being small.
    if (Unit(hs) < 0.012f) c += glm::vec3(0.5f + 0.5f * Unit(Hash(hs)));
    if (d > -4.0f * s) c = glm::mix(c, Hex(0x6FA8FF), 0.6f);  // a light rim
    return glm::vec4(c, 1.0f);
  });
  // Ringed planet in the lower right: back half of the ring, the globe, then the front half.
  const glm::vec2 pc = glm::vec2(160, 166) * s;
  const float pr = 58 * s;
  const auto ring = [&](glm::vec2 p) {
    const glm::vec2 q = p - pc;
    const float a = -0.35f;
    // Turns the point into the ring's own axes; dividing y by 0.28 then makes a flat ellipse
    // measure as a circle. The ring covers e from 81 to 103 design pixels.
    const glm::vec2 rq(q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a));
    const float e = glm::length(rq / glm::vec2(1.0f, 0.28f));
    return std::abs(e - 92.0f * s) - 11.0f * s;
  };
  const auto ringPaint = [&](glm::vec2, float d) {
    // The distance runs from -11 to 0 design pixels between the ring's middle and either edge, so
    // the bands mirror about the middle, with brightness from 0.5 to 1.
    const float band = 0.75f + 0.25f * std::sin(d * 0.9f / s);
    return glm::vec4(Hex(0xE8D2A8) * band, 0.95f);
  };
  const auto inBack = [&](glm::vec2 p) {
    const glm::vec2 q = p - pc;
    // The sign of the same rotated y as in ring: the half above the long axis passes behind the
    // globe.
    return q.y * std::cos(-0.35f) + q.x * std::sin(-0.35f) < 0.0f;
  };
  // The huge distance gives the other half zero coverage, so one ring shape serves both passes.
  cv.Fill({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, [&](glm::vec2 p) { return inBack(p) ? std::max(ring(p), tile(p)) : 1e9f; }, ringPaint);
  cv.Fill(pc - pr - 2.0f, pc + pr + 2.0f, [&](glm::vec2 p) { return std::max(SdCircle(p, pc, pr), tile(p)); }, [&](glm::vec2 p, float) {
    const glm::vec2 q = (p - pc) / pr;
    // Noise varies far faster down than across, which stretches it into horizontal bands.
    const float bands = Fbm(glm::vec3(q.x * 0.6f, q.y * 7.0f, 0.3f), 3, seed + 1);
    glm::vec3 c = glm::mix(Hex(0xE0B27A), Hex(0xA0522D), 0.5f + 0.5f * bands);
    // Rebuilds the sphere's normal from the flat position. Edge pixels can lie just outside the
    // radius, where the max with 0 keeps the square root from giving NaN.
    const float light = std::clamp(0.35f + 0.9f * glm::dot(glm::normalize(glm::vec3(q, std::sqrt(std::max(0.0f, 1.0f - glm::dot(q, q))))),
                                                          glm::normalize(glm::vec3(-0.6f, -0.5f, 0.6f))), 0.08f, 1.2f);
    return glm::vec4(c * light, 1.0f);
  });
  cv.Fill({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, [&](glm::vec2 p) { return !inBack(p) ? std::max(ring(p), tile(p)) : 1e9f; }, ringPaint);
  // A saucer in the upper left, caught in the crosshair.
  const glm::vec2 sc = glm::vec2(84, 86) * s;
  // The ellipse's normalised length is scaled back by the short radius, so Fill gets a distance in
  // pixels at the top and bottom edges.
  cv.Fill(sc - glm::vec2(34, 16) * s, sc + glm::vec2(34, 16) * s, [&](glm::vec2 p) { return (glm::length((p - sc) / glm::vec2(30, 9) / s) - 1.0f) * 9 * s; },
          [&](glm::vec2 p, float) { return glm::vec4(glm::mix(Hex(0xD8E0E8), Hex(0x6A7480), (p.y - sc.y + 9 * s) / (18 * s)), 1.0f); });
  const glm::vec2 dc = sc + glm::vec2(0, -6) * s;
  cv.Fill(dc - glm::vec2(16, 14) * s, dc + glm::vec2(16, 2) * s,
          [&](glm::vec2 p) { return std::max((glm::length((p - dc) / glm::vec2(14, 12) / s) - 1.0f) * 12 * s, p.y - dc.y); },
          [&](glm::vec2, float) { return glm::vec4(Hex(0x7FE6F5), 1.0f); });
  for (int i = -2; i <= 2; ++i) {
    const glm::vec2 lc = sc + glm::vec2(i * 11.0f, 2.0f) * s;
    // The odd indices -1 and 1 are red, since -1 % 2 is non-zero; -2, 0 and 2 are cyan.
    cv.Fill(lc - 3.0f * s, lc + 3.0f * s, [&](glm::vec2 p) { return SdCircle(p, lc, 2.2f * s); },
            [&](glm::vec2, float) { return glm::vec4(i % 2 ? Hex(0xFF4040) : Hex(0x40F0FF), 1.0f); });
  }
  const auto reticle = [&](glm::vec2 p) {
    const glm::vec2 q = (p - sc) / s;
    float d = std::abs(glm::length(q) - 40.0f) - 2.5f;
    for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
      d = std::min(d, SdSegment(q, dir * 30.0f, dir * 52.0f, 2.5f));
    // Worked out in design units, then scaled back because Fill softens edges over one real pixel.
    return d * s;
  };
  // Subtracting from the distance grows the shape by two design pixels; drawn first, it shows as a
  // dark outline around the red.
  cv.Fill(sc - 56.0f * s, sc + 56.0f * s, [&](glm::vec2 p) { return reticle(p) - 2.0f * s; }, [](glm::vec2, float) { return glm::vec4(0, 0, 0, 0.7f); });
  cv.Fill(sc - 56.0f * s, sc + 56.0f * s, reticle, [](glm::vec2, float) { return glm::vec4(Hex(0xFF5A4A), 1.0f); });
  return cv.ToPicture();
}

}  // namespace tavrin::assetgen
