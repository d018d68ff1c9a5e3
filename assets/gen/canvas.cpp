/*
 * Composites shapes and light onto floating-point, straight-alpha pixels and converts the result
 * to bytes. Fill turns a shape's distance at each pixel centre into coverage and passes the
 * painted colour to Blend, so later calls cover earlier ones. ToPicture leaves the canvas
 * unchanged.
 */
#include "assets/gen/canvas.h"

#include <algorithm>
#include <cmath>

namespace tavrin::assetgen {

void Canvas::Blend(int x, int y, glm::vec4 c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0.0f) return;
  glm::vec4& d = At(x, y);
  const float a = c.a + d.a * (1.0f - c.a);
  if (a <= 0.0f) return;
  // Dividing by the joint alpha returns to straight colour: half-opaque red over a clear pixel
  // stays full red at alpha 0.5.
  const glm::vec3 rgb = (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.0f - c.a)) / a;
  d = glm::vec4(rgb, a);
}

void Canvas::AddGlow(int x, int y, glm::vec3 rgb, float amount) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || amount <= 0.0f) return;
  glm::vec4& d = At(x, y);
  // Premultiply, add light, un-premultiply: a glow over transparency becomes a soft coloured halo.
  glm::vec3 pre = glm::vec3(d) * d.a + rgb * amount;
  const float a = std::min(1.0f, d.a + amount * (1.0f - d.a));
  d = glm::vec4(a > 0.0f ? glm::min(pre / a, glm::vec3(1.0f)) : glm::vec3(0.0f), a);
}

void Canvas::Fill(glm::vec2 lo, glm::vec2 hi, const std::function<float(glm::vec2)>& sdf,
                  const std::function<glm::vec4(glm::vec2, float)>& paint) {
  // The extra pixel on each side leaves room for the soft edge, and clamping keeps At within the
  // canvas.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
  const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(hi.x)) + 1);
  const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(hi.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      const float d = sdf(p);
      // Coverage falls across one pixel: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5 gives 0.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      glm::vec4 c = paint(p, d);
      c.a *= cover;
      Blend(x, y, c);
    }
}

Picture Canvas::ToPicture() const {
  Picture out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      glm::vec4 c = At(x, y);
      if (c.a <= 0.0f) c = glm::vec4(0.0f);
      out.Set(x, y, c, Dither(x, y));
      // Keep fully clear pixels exactly clear (dither must not leak a 1/255 alpha into them).
      if (c.a <= 0.0f) out.At(x, y)[3] = 0;
    }
  return out;
}

}  // namespace tavrin::assetgen
