// The pictures of a saucer's burst: a soft flash of light, and a ring of debris and sparks flying out.
#include <cmath>

#include "assets/gen/canvas.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

Picture PaintBurstFlash(int w, int h, uint32_t) {
  Canvas cv(w, h);
  const glm::vec2 c(w * 0.5f, h * 0.5f);
  const float r = std::min(w, h) * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) / r;
      if (d >= 1) continue;
      // White-hot core, yellow then orange towards a soft edge.
      const float a = std::pow(1 - d, 1.6f);
      const glm::vec3 colour = glm::mix(Hex(0xFF7A1A), glm::mix(Hex(0xFFE27A), glm::vec3(1), std::exp(-d * d * 30)),
                                        std::exp(-d * d * 6));
      cv.Blend(x, y, glm::vec4(colour, a));
    }
  return cv.ToPicture();
}

Picture PaintBurstDebris(int w, int h, uint32_t seed) {
  Canvas cv(w, h);
  const glm::vec2 c(w * 0.5f, h * 0.5f);
  const float r = std::min(w, h) * 0.5f;
  Rng rng(seed);
  // Sparks: short bright streaks pointing away from the centre.
  for (int i = 0; i < 40; ++i) {
    const float a = rng.Range(0, 6.2831853f);
    const glm::vec2 dir(std::cos(a), std::sin(a));
    const float from = rng.Range(0.35f, 0.75f) * r, len = rng.Range(0.08f, 0.2f) * r;
    const glm::vec2 p0 = c + dir * from, p1 = c + dir * std::min(from + len, r - 2);
    const glm::vec3 colour = glm::mix(Hex(0xFFB347), Hex(0xFFF6C8), rng.Unit());
    cv.Fill(glm::min(p0, p1) - 3.0f, glm::max(p0, p1) + 3.0f, [&](glm::vec2 p) { return SdSegment(p, p0, p1, 0.9f); },
            [&](glm::vec2, float) { return glm::vec4(colour, 0.95f); });
  }
  // Debris: dark hull fragments with a hot rim.
  for (int i = 0; i < 18; ++i) {
    const float a = rng.Range(0, 6.2831853f);
    const glm::vec2 at = c + glm::vec2(std::cos(a), std::sin(a)) * (rng.Range(0.2f, 0.8f) * r);
    const float size = rng.Range(1.5f, 3.5f) * r / 32;
    cv.Fill(at - size - 2.0f, at + size + 2.0f, [&](glm::vec2 p) { return SdCircle(p, at, size); },
            [&](glm::vec2, float d) {
              return glm::vec4(d > -1.0f ? Hex(0xFF8A3C) : Hex(0x4A4F58), 1.0f);
            });
  }
  return cv.ToPicture();
}

}  // namespace tavrin::assetgen
