// The cockpit overlay: thin window struts along the edges and corners and, at the bottom centre, the
// console that the dashboard, the post-it and the joystick sit on. Everything else is fully clear so
// the scene shows through (and the opaque area, costly to draw, stays small). Laid out on a
// 1920 x 1080 design and scaled to the picture's size.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/metal.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

namespace {

using Poly = std::vector<glm::vec2>;

Poly Scaled(const Poly& poly, glm::vec2 s) {
  Poly out;
  for (glm::vec2 p : poly) out.push_back(p * s);
  return out;
}

Poly Mirrored(const Poly& poly) {
  Poly out;
  for (auto it = poly.rbegin(); it != poly.rend(); ++it) out.push_back({1920.0f - it->x, it->y});
  return out;
}

glm::vec2 Lo(const Poly& p) {
  glm::vec2 m(1e9f);
  for (glm::vec2 v : p) m = glm::min(m, v);
  return m;
}
glm::vec2 Hi(const Poly& p) {
  glm::vec2 m(-1e9f);
  for (glm::vec2 v : p) m = glm::max(m, v);
  return m;
}

void Rivet(Canvas& cv, glm::vec2 c, float r) {
  cv.Fill(c - r - 1.0f, c + r + 1.0f, [&](glm::vec2 p) { return SdCircle(p, c, r); }, [&](glm::vec2 p, float d) {
    const float lit = glm::dot(glm::normalize(p - c + glm::vec2(0.001f)), glm::normalize(glm::vec2(-1, -1.5f)));
    return glm::vec4(Hex(0x8A939E) * (1.0f + 0.35f * lit * (1.0f - glm::smoothstep(-r, 0.0f, d))), 1.0f);
  });
}

void Led(Canvas& cv, glm::vec2 c, float r, glm::vec3 colour) {
  for (int y = static_cast<int>(c.y - 4 * r); y <= static_cast<int>(c.y + 4 * r); ++y)
    for (int x = static_cast<int>(c.x - 4 * r); x <= static_cast<int>(c.x + 4 * r); ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c);
      cv.AddGlow(x, y, colour, 0.55f * std::exp(-d * d / (2.0f * r * r * 2.5f)));
    }
  cv.Fill(c - r - 1.0f, c + r + 1.0f, [&](glm::vec2 p) { return SdCircle(p, c, r); },
          [&](glm::vec2 p, float) { return glm::vec4(glm::mix(colour, glm::vec3(1.0f), 0.6f * std::exp(-glm::dot(p - c, p - c) / (r * r * 0.3f))), 1.0f); });
}

void Gauge(Canvas& cv, glm::vec2 c, float r, float needle, glm::vec3 colour) {
  cv.Fill(c - r - 2.0f, c + r + 2.0f, [&](glm::vec2 p) { return SdCircle(p, c, r); }, [&](glm::vec2 p, float d) {
    if (d > -3.0f) return glm::vec4(Hex(0x9AA3AE), 1.0f);
    return glm::vec4(glm::mix(Hex(0x0B1A22), Hex(0x14323F), 1.0f - glm::length(p - c) / r), 1.0f);
  });
  for (int i = 0; i <= 8; ++i) {
    const float a = 3.14159265f * (0.8f + 1.4f * i / 8.0f);
    const glm::vec2 dir(std::cos(a), std::sin(a));
    cv.Fill(c - r, c + r, [&](glm::vec2 p) { return SdSegment(p, c + dir * (r * 0.62f), c + dir * (r * 0.8f), 0.9f); },
            [&](glm::vec2, float) { return glm::vec4(i >= 7 ? Hex(0xFF5040) : Hex(0xCFE8F0), 1.0f); });
  }
  if (needle < 0) return;  // the game draws this one's needle itself
  const float a = 3.14159265f * (0.8f + 1.4f * needle);
  const glm::vec2 tip = c + glm::vec2(std::cos(a), std::sin(a)) * (r * 0.75f);
  cv.Fill(c - r, c + r, [&](glm::vec2 p) { return SdSegment(p, c, tip, 1.3f); }, [&](glm::vec2, float) { return glm::vec4(colour, 1.0f); });
  cv.Fill(c - 4.0f, c + 4.0f, [&](glm::vec2 p) { return SdCircle(p, c, 3.0f); }, [&](glm::vec2, float) { return glm::vec4(Hex(0x6A737E), 1.0f); });
}

}  // namespace

Picture PaintCockpit(int w, int h, uint32_t seed) {
  Canvas cv(w, h);
  const glm::vec2 s(w / 1920.0f, h / 1080.0f);
  const float k = std::min(s.x, s.y);
  const glm::vec3 frame = Hex(0x414955), console = Hex(0x363D47);

  // Struts: top bar with a small hood in the middle, side pillars, braces in the four corners, sill.
  const Poly top = {{0, 0}, {1920, 0}, {1920, 16}, {1170, 16}, {1130, 34}, {790, 34}, {750, 16}, {0, 16}};
  const Poly topLeft = {{0, 0}, {250, 0}, {236, 14}, {0, 158}};
  const Poly bottomLeft = {{0, 1080}, {0, 870}, {24, 880}, {310, 1064}, {320, 1080}};
  const Poly pillarLeft = {{0, 0}, {16, 0}, {16, 1080}, {0, 1080}};
  const Poly sill = {{0, 1062}, {1920, 1062}, {1920, 1080}, {0, 1080}};
  const std::vector<Poly> struts = {top, topLeft, Mirrored(topLeft), bottomLeft, Mirrored(bottomLeft), pillarLeft,
                                    Mirrored(pillarLeft), sill};
  int part = 0;
  for (const Poly& design : struts) {
    const Poly poly = Scaled(design, s);
    PaintMetal(cv, Lo(poly), Hi(poly), [&](glm::vec2 p) { return SdPolygon(p, poly); }, frame, 7.0f * k, seed + part++);
  }
  // Rivets along the braces.
  for (int i = 0; i < 5; ++i) {
    const float t = (i + 0.5f) / 5.0f;
    for (const glm::vec2 p : {glm::mix(glm::vec2(30, 10), glm::vec2(10, 120), t), glm::mix(glm::vec2(20, 1060), glm::vec2(260, 1066), t)}) {
      Rivet(cv, p * s, 3.0f * k);
      Rivet(cv, glm::vec2(1920.0f - p.x, p.y) * s, 3.0f * k);
    }
  }
  // The hood's little warning lights.
  for (int i = 0; i < 5; ++i) Led(cv, glm::vec2(900 + i * 30, 25) * s, 3.5f * k, i == 2 ? Hex(0xFF4030) : Hex(0x40E0FF));

  // The console: a trapezoid with bevelled shoulders from y 812 to the bottom, about 711 wide.
  const Poly consoleShape = Scaled({{604, 1080}, {614, 862}, {664, 812}, {1256, 812}, {1306, 862}, {1316, 1080}}, s);
  PaintMetal(cv, Lo(consoleShape), Hi(consoleShape), [&](glm::vec2 p) { return SdPolygon(p, consoleShape) + 4.0f * k; },
             console, 10.0f * k, seed + 40);
  // The dashboard's recess, where the screen, post-it and joystick sit.
  const glm::vec2 recessC = glm::vec2(960, 995) * s, recessH = glm::vec2(318, 92) * s;
  cv.Fill(recessC - recessH, recessC + recessH, [&](glm::vec2 p) { return SdRoundBox(p, recessC, recessH, 14 * k); },
          [&](glm::vec2 p, float d) {
            const float shadow = glm::smoothstep(0.0f, 14.0f * k, p.y - (recessC.y - recessH.y));
            const float rim = d > -2.0f * k ? 1.6f : 1.0f;
            return glm::vec4(Hex(0x1B2027) * (0.55f + 0.45f * shadow) * rim, 1.0f);
          });
  // Upper shelf: a row of status lights, two gauges and a vent.
  const glm::vec3 ledColours[] = {Hex(0x3CFF6A), Hex(0x3CFF6A), Hex(0xFFB02E), Hex(0x3CD2FF), Hex(0xFF3B30)};
  for (int i = 0; i < 11; ++i) {
    const float x = 760.0f + i * 40.0f;
    if (x > 880 && x < 1040) continue;  // the vent goes there
    Led(cv, glm::vec2(x, 842) * s, 4.0f * k, ledColours[Hash(static_cast<uint32_t>(i) + seed) % 5]);
  }
  for (int i = 0; i < 4; ++i) {
    const float y = 836.0f + i * 10.0f;
    cv.Fill(glm::vec2(900, y - 4) * s, glm::vec2(1020, y + 4) * s,
            [&](glm::vec2 p) { return SdRoundBox(p, glm::vec2(960, y) * s, glm::vec2(56, 2.5f) * s, 2.5f * k); },
            [&](glm::vec2, float) { return glm::vec4(Hex(0x101317), 1.0f); });
  }
  Gauge(cv, glm::vec2(694, 862) * s, 30.0f * k, 0.35f, Hex(0xFFB02E));
  Gauge(cv, glm::vec2(1226, 862) * s, 30.0f * k, -1.0f, Hex(0x3CFF6A));  // the speed gauge
  for (glm::vec2 p : {glm::vec2(630, 900), glm::vec2(1290, 900), glm::vec2(625, 1050), glm::vec2(1295, 1050)})
    Rivet(cv, p * s, 3.5f * k);
  return cv.ToPicture();
}

}  // namespace tavrin::assetgen
