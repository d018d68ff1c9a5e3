// The bonus boxes: each kind has its colour (shield blue, ammunition amber, range green, power red).
// Front and back carry the kind's icon, glowing, on a dark panel framed in that colour; the sides are
// hazard stripes of the colour inside a metal border, so the kind reads from every side.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

glm::vec3 KindColour(BonusKind k) {
  switch (k) {
    case BonusKind::Shield: return Hex(0x2E9BFF);
    case BonusKind::Ammunition: return Hex(0xFFA51F);
    case BonusKind::Range: return Hex(0x36D46A);
    case BonusKind::Power: return Hex(0xFF3D5A);
  }
  return glm::vec3(1.0f);
}

// The icon's shape as a signed distance (pixels) in a 128-pixel design.
float IconSdf(BonusKind k, glm::vec2 p) {
  switch (k) {
    case BonusKind::Shield: {
      static const std::vector<glm::vec2> shield = {{64, 24}, {80, 31}, {94, 33}, {92, 62}, {84, 82}, {64, 100},
                                                    {44, 82}, {36, 62}, {34, 33}, {48, 31}};
      const float outer = SdPolygon(p, shield);
      // An inner bevel line splits the emblem.
      const float inner = std::abs(SdPolygon(p, shield) + 8.0f) - 2.0f;
      return std::max(outer, -inner);
    }
    case BonusKind::Ammunition: {
      float d = 1e9f;
      for (float x : {42.0f, 64.0f, 86.0f}) {
        const float casing = SdRoundBox(p, {x, 76}, {8, 22}, 2);
        const std::vector<glm::vec2> tip = {{x - 8, 54}, {x - 6, 42}, {x, 30}, {x + 6, 42}, {x + 8, 54}};
        // A groove between the bullet and its casing.
        const float groove = std::abs(p.y - 55.0f) - 1.2f;
        d = std::min(d, std::max(std::min(casing, SdPolygon(p, tip)), -groove));
      }
      return d;
    }
    case BonusKind::Range: {
      const glm::vec2 c(64, 64);
      const float r = glm::length(p - c);
      float d = std::abs(r - 24.0f) - 3.5f;
      d = std::min(d, std::abs(r - 11.0f) - 3.0f);
      d = std::min(d, r - 3.5f);
      d = std::min(d, SdSegment(p, {64, 28}, {64, 44}, 2.5f));
      d = std::min(d, SdSegment(p, {64, 84}, {64, 100}, 2.5f));
      // Arrows pointing outwards: the range grows.
      d = std::min(d, SdPolygon(p, {{14, 64}, {30, 52}, {30, 76}}));
      d = std::min(d, SdPolygon(p, {{114, 64}, {98, 52}, {98, 76}}));
      d = std::min(d, SdSegment(p, {28, 64}, {40, 64}, 3.0f));
      d = std::min(d, SdSegment(p, {88, 64}, {100, 64}, 3.0f));
      return d;
    }
    case BonusKind::Power:
      return SdPolygon(p, {{76, 18}, {40, 70}, {60, 70}, {50, 110}, {90, 52}, {68, 52}, {84, 18}});
  }
  return 1e9f;
}

void Frame(Canvas& cv, glm::vec3 colour, float scale, float border, glm::vec3 borderColour) {
  const float w = static_cast<float>(cv.Width()), h = static_cast<float>(cv.Height());
  const glm::vec2 centre(w / 2, h / 2), half(w / 2, h / 2);
  cv.Fill({0, 0}, {w, h}, [&](glm::vec2 p) { return SdRoundBox(p, centre, half, 0.0f); },
          [&](glm::vec2 p, float d) {
            if (d > -border) {
              // Bevel: lit from the top left.
              const float lit = 1.0f + 0.35f * ((h - p.y) / h - 0.5f) + 0.25f * ((w - p.x) / w - 0.5f);
              const float edge = d > -1.5f * scale || d < -border + 1.5f * scale ? 0.6f : 1.0f;
              return glm::vec4(borderColour * lit * edge, 1.0f);
            }
            return glm::vec4(colour, 1.0f);
          });
}

}  // namespace

Picture PaintBonusFront(BonusKind kind, int w, int h, uint32_t seed) {
  Canvas cv(w, h);
  const float s = w / 128.0f;
  const glm::vec3 kc = KindColour(kind);
  Frame(cv, kc * 0.16f, s, 9 * s, kc);
  // Panel texture and a vertical sheen.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec4& px = cv.At(x, y);
      const glm::vec3 pos(x * 0.08f, y * 0.08f, 0.5f);
      const float inside = SdRoundBox({x + 0.5f, y + 0.5f}, {w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0.0f) < -9 * s ? 1.0f : 0.0f;
      px = glm::vec4(glm::vec3(px) * (1.0f + inside * (0.15f * Fbm(pos, 3, seed) + 0.3f * (1.0f - y / static_cast<float>(h)))), px.a);
    }
  // Screws in the corners.
  for (glm::vec2 c : {glm::vec2(17, 17), glm::vec2(111, 17), glm::vec2(17, 111), glm::vec2(111, 111)}) {
    cv.Fill(c * s - 5.0f * s, c * s + 5.0f * s, [&](glm::vec2 p) { return SdCircle(p, c * s, 3.5f * s); },
            [&](glm::vec2 p, float) {
              const float slot = std::abs((p.x - c.x * s) - (p.y - c.y * s)) < 0.8f * s ? 0.5f : 1.0f;
              return glm::vec4(Hex(0xB9C0C8) * slot, 1.0f);
            });
  }
  // The icon: a soft glow of the kind's colour, a dark outline, then the bright emblem.
  std::vector<float> glow(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      glow[static_cast<size_t>(y) * w + x] = std::clamp(0.5f - IconSdf(kind, glm::vec2(x + 0.5f, y + 0.5f) / s), 0.0f, 1.0f);
  BlurMask(glow, w, h, 5.0f * s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cv.AddGlow(x, y, kc, 1.3f * glow[static_cast<size_t>(y) * w + x]);
  const auto sdf = [&](glm::vec2 p) { return IconSdf(kind, p / s) * s; };
  cv.Fill({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, [&](glm::vec2 p) { return sdf(p) - 2.0f * s; },
          [&](glm::vec2, float) { return glm::vec4(Hex(0x0B0E14), 0.85f); });
  cv.Fill({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, sdf, [&](glm::vec2 p, float d) {
    // Bright core, tinted towards the rim; lighter at the top.
    const float t = glm::clamp(-d / (7.0f * s), 0.0f, 1.0f);
    const glm::vec3 c = glm::mix(glm::mix(kc, glm::vec3(1.0f), 0.45f), glm::vec3(1.0f), t * 0.6f);
    return glm::vec4(c * (1.05f - 0.25f * p.y / h), 1.0f);
  });
  return cv.ToPicture();
}

Picture PaintBonusSide(BonusKind kind, int w, int h, uint32_t seed) {
  Canvas cv(w, h);
  const float s = w / 128.0f;
  const glm::vec3 kc = KindColour(kind);
  Frame(cv, kc, s, 12 * s, Hex(0x3A404A));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      if (SdRoundBox(p, {w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0.0f) > -12 * s) continue;
      // Diagonal stripes, worn a little by noise.
      const float stripe = std::fmod((p.x + p.y) / s + 1000.0f, 28.0f);
      const float dark = glm::smoothstep(13.0f, 14.5f, stripe) * (1.0f - glm::smoothstep(26.5f, 28.0f, stripe));
      const float wear = 0.9f + 0.12f * Fbm(glm::vec3(p * 0.06f / s, 0.3f), 3, seed);
      glm::vec3 c = glm::mix(kc, kc * 0.35f, dark) * wear;
      // Inner line of the frame in the kind's colour.
      if (SdRoundBox(p, {w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0.0f) > -15 * s) c = glm::mix(kc, glm::vec3(1.0f), 0.35f);
      cv.At(x, y) = glm::vec4(c, 1.0f);
    }
  // Screws on the frame.
  for (glm::vec2 c : {glm::vec2(6, 6), glm::vec2(122, 6), glm::vec2(6, 122), glm::vec2(122, 122), glm::vec2(64, 6), glm::vec2(64, 122),
                      glm::vec2(6, 64), glm::vec2(122, 64)})
    cv.Fill(c * s - 4.0f * s, c * s + 4.0f * s, [&](glm::vec2 p) { return SdCircle(p, c * s, 2.6f * s); },
            [&](glm::vec2, float) { return glm::vec4(Hex(0xAEB5BD), 1.0f); });
  return cv.ToPicture();
}

}  // namespace tavrin::assetgen
