/*
 * Computes signed distances to flat shapes, each measured from a point, a core box or the nearest
 * edge.
 */
#include "assets/gen/shapes.h"

#include <algorithm>
#include <cmath>

namespace tavrin::assetgen {

float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float SdRoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
  // The first term measures outside the shrunken box, the second inside it. With half size (10, 5)
  // and radius 2, the centre gives q = (-8, -3) and a distance of -5.
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 pa = p - a, ba = b - a;
  // Clamping to the ends makes the round caps; a and b must differ.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // The half-open test in y counts a vertex shared by two edges once; each crossing flips the
    // sign.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace tavrin::assetgen
