#include "render/gradient_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

// The ramp's colour at t, taking the stops that bracket `inside` (a point strictly inside the ring
// being built): at a stop where the colour jumps, each ring takes its own side of the jump.
glm::vec4 RampAt(const GradientStops& s, float t, float inside) {
  if (inside <= s.offset[0]) return s.color[0];
  for (int i = 1; i < s.count; ++i) {
    if (inside <= s.offset[i]) {
      float span = s.offset[i] - s.offset[i - 1];
      float f = span > 1e-6f ? std::clamp((t - s.offset[i - 1]) / span, 0.f, 1.f) : 1.f;
      return glm::mix(s.color[i - 1], s.color[i], f);
    }
  }
  return s.color[s.count - 1];
}

// Ring boundaries: the centre, every stop strictly between 0 and 1, and the ellipse.
std::vector<float> Rings(const GradientStops& s) {
  std::vector<float> r{0.f};
  for (int i = 0; i < s.count; ++i)
    if (s.offset[i] > 1e-4f && s.offset[i] < 1.f - 1e-4f && s.offset[i] > r.back() + 1e-4f) r.push_back(s.offset[i]);
  r.push_back(1.f);
  return r;
}

}  // namespace

int RadialSegments(const GradientStops& stops) {
  // The widest colour change across one ring, in 0..1 per channel.
  float delta = 0;
  std::vector<float> rings = Rings(stops);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    float mid = (rings[i] + rings[i + 1]) * 0.5f;
    glm::vec4 d = glm::abs(RampAt(stops, rings[i + 1], mid) - RampAt(stops, rings[i], mid));
    delta = std::max({delta, d.r, d.g, d.b, d.a});
  }
  // A chord of n segments falls short of the arc by 1 - cos(pi / n) of the radius.
  float allowed = 0.25f / (255.f * std::max(delta, 1e-4f));
  float n = std::numbers::pi_v<float> / std::acos(std::max(1.f - allowed, 0.f));
  int segments = std::clamp(int(std::ceil(n)), 16, 128);
  return (segments + 7) / 8 * 8;
}

void AppendRadialGradient(const TRectF& rect, const GradientStops& stops, float opacity, int segments,
                          std::vector<float>& out) {
  if (stops.count <= 0 || segments < 8) return;
  const glm::vec2 origin(rect.Left, rect.Top), size(rect.Width(), rect.Height());
  const glm::vec2 centre = origin + size * 0.5f;
  auto push = [&](glm::vec2 p, glm::vec4 c) { out.insert(out.end(), {p.x, p.y, c.r, c.g, c.b, c.a * opacity}); };
  // Unit directions in the unit square (where the gradient is a circle), then onto the rectangle.
  std::vector<glm::vec2> dir(size_t(segments) + 1);
  for (int k = 0; k <= segments; ++k) {
    float a = 2.f * std::numbers::pi_v<float> * float(k % segments) / float(segments);
    dir[size_t(k)] = {std::cos(a), std::sin(a)};
  }
  auto onRing = [&](float r, int k) { return centre + dir[size_t(k)] * (0.5f * r) * size; };
  const std::vector<float> rings = Rings(stops);
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const float r0 = rings[i], r1 = rings[i + 1], mid = (r0 + r1) * 0.5f;
    const glm::vec4 c0 = RampAt(stops, r0, mid), c1 = RampAt(stops, r1, mid);
    for (int k = 0; k < segments; ++k) {
      if (i == 0) {  // a fan around the centre
        push(centre, c0);
        push(onRing(r1, k), c1);
        push(onRing(r1, k + 1), c1);
      } else {
        push(onRing(r0, k), c0);
        push(onRing(r1, k), c1);
        push(onRing(r1, k + 1), c1);
        push(onRing(r0, k), c0);
        push(onRing(r1, k + 1), c1);
        push(onRing(r0, k + 1), c0);
      }
    }
  }
  // Beyond the ellipse: the last colour, out to the rectangle's sides along the same rays.
  const glm::vec4 last = stops.color[stops.count - 1];
  auto onSide = [&](int k) {
    glm::vec2 d = dir[size_t(k)];
    return centre + d / std::max(std::abs(d.x), std::abs(d.y)) * 0.5f * size;
  };
  for (int k = 0; k < segments; ++k) {
    push(onRing(1.f, k), last);
    push(onSide(k), last);
    push(onSide(k + 1), last);
    push(onRing(1.f, k), last);
    push(onSide(k + 1), last);
    push(onRing(1.f, k + 1), last);
  }
}

bool AppendLinearGradient(const TRectF& area, const TRectF& rect, const GradientStops& stops, glm::vec2 from,
                          glm::vec2 to, float opacity, std::vector<float>& out) {
  const glm::vec2 g = to - from;
  const int axis = std::abs(g.y) < 1e-6f ? 0 : std::abs(g.x) < 1e-6f ? 1 : -1;
  if (stops.count <= 0 || axis < 0 || std::abs(g[axis]) < 1e-6f || rect.Width() <= 0 || rect.Height() <= 0 ||
      area.Width() <= 0 || area.Height() <= 0)
    return false;
  // Along the axis, in the rectangle's units: where the offset t lies, and t at a place.
  const float origin = axis == 0 ? rect.Left : rect.Top, size = axis == 0 ? rect.Width() : rect.Height();
  const float lo = axis == 0 ? area.Left : area.Top, hi = axis == 0 ? area.Right : area.Bottom;
  auto place = [&](float t) { return origin + (from[axis] + t * g[axis]) * size; };
  auto offset = [&](float p) { return ((p - origin) / size - from[axis]) / g[axis]; };
  // Band edges: the area's ends and every stop (and the ramp's ends) within it, in order.
  std::vector<float> edges{lo, hi};
  for (int i = 0; i < stops.count; ++i) edges.push_back(place(stops.offset[i]));
  edges.push_back(place(0.f));
  edges.push_back(place(1.f));
  std::erase_if(edges, [&](float e) { return e < lo || e > hi; });
  std::sort(edges.begin(), edges.end());
  auto push = [&](float a, float b, glm::vec4 c) {
    const glm::vec2 p = axis == 0 ? glm::vec2(a, b) : glm::vec2(b, a);
    out.insert(out.end(), {p.x, p.y, c.r, c.g, c.b, c.a * opacity});
  };
  const float across0 = axis == 0 ? area.Top : area.Left, across1 = axis == 0 ? area.Bottom : area.Right;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const float a = edges[i], b = edges[i + 1];
    if (b - a < 1e-6f) continue;
    // Within the band the ramp is one linear piece: its colours at the band's ends, taken from
    // the piece that holds the band's middle (so a hard step at a stop stays a step).
    const float mid = std::clamp(offset((a + b) * 0.5f), 0.f, 1.f);
    const glm::vec4 ca = RampAt(stops, std::clamp(offset(a), 0.f, 1.f), mid);
    const glm::vec4 cb = RampAt(stops, std::clamp(offset(b), 0.f, 1.f), mid);
    push(a, across0, ca);
    push(b, across0, cb);
    push(b, across1, cb);
    push(a, across0, ca);
    push(b, across1, cb);
    push(a, across1, ca);
  }
  return true;
}

}  // namespace render
