/*
 * Shades a shape as metal by multiplying one base colour with grain, sheen and edge light.
 * Canvas::Fill supplies the position and distance, and the callback probes sdf again around the
 * point to find which way the edge faces. The distance must be negative inside the shape, as the
 * bevel is measured from -d.
 */
#include "assets/gen/metal.h"

#include "assets/gen/noise.h"

namespace tavrin::assetgen {

void PaintMetal(Canvas& cv, glm::vec2 lo, glm::vec2 hi, const std::function<float(glm::vec2)>& sdf, glm::vec3 base,
                float bevel, uint32_t seed) {
  const glm::vec2 light = glm::normalize(glm::vec2(-1.0f, -1.5f));
  const float h = static_cast<float>(cv.Height());
  cv.Fill(lo, hi, sdf, [&](glm::vec2 p, float d) {
    glm::vec2 n(sdf(p + glm::vec2(1, 0)) - sdf(p - glm::vec2(1, 0)), sdf(p + glm::vec2(0, 1)) - sdf(p - glm::vec2(0, 1)));
    const float len = glm::length(n);
    // Where the distance has no slope, as on a centre line, the normal stays zero and the edge
    // light drops out instead of dividing by zero.
    n = len > 1e-4f ? n / len : glm::vec2(0.0f);
    const float edge = 1.0f - glm::smoothstep(0.0f, bevel, -d);
    // The first noise runs 15 times slower along x than along y, which draws it out into
    // horizontal brush marks.
    const float grain = 0.06f * Fbm(glm::vec3(p.x * 0.004f, p.y * 0.06f, 0.5f), 3, seed) +
                        0.03f * Gradient(glm::vec3(p * 0.5f, 1.5f), seed + 1);
    const float sheen = 0.12f * (1.0f - p.y / h);
    float shade = 1.0f + grain + sheen + 0.6f * edge * glm::dot(n, light);
    // A thin dark line right at the outline separates the part from what lies behind it.
    if (d > -1.2f) shade *= 0.55f;
    return glm::vec4(base * shade, 1.0f);
  });
}

}  // namespace tavrin::assetgen
