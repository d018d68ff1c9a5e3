// The title logo: "TAVRIN" in a heavy italic face, filled with a sunset-metal gradient, bevelled,
// outlined in deep navy and wrapped in a cyan glow, over a thin orbit swoosh and a star glint.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/font.h"
#include "assets/gen/noise.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

Picture PaintLogo(int w, int h, uint32_t /*seed*/) {
  const std::string title = "TAVRIN";
  const std::string face = "Liberation Sans:bold:italic";
  // Size the text to about 84% of the width (and at most 62% of the height).
  TextMask probe = RenderText(title, face, 100);
  const float fit = std::min(w * 0.84f / std::max(1, probe.width), h * 0.62f / std::max(1, probe.height));
  const TextMask text = RenderText(title, face, std::max(8, static_cast<int>(100 * fit)));
  const int ox = (w - text.width) / 2, oy = (h - text.height) / 2;

  std::vector<float> mask(static_cast<size_t>(w) * h, 0.0f);
  for (int y = 0; y < text.height; ++y)
    for (int x = 0; x < text.width; ++x) {
      const int px = ox + x, py = oy + y;
      if (px >= 0 && py >= 0 && px < w && py < h)
        mask[static_cast<size_t>(py) * w + px] = text.alpha[static_cast<size_t>(y) * text.width + x];
    }
  const float unit = h / 256.0f;
  const std::vector<float> outside = DistanceTo(mask, w, h, 0.5f);  // distance from the letters
  std::vector<float> inverse(mask.size());
  for (size_t i = 0; i < mask.size(); ++i) inverse[i] = 1.0f - mask[i];
  const std::vector<float> inside = DistanceTo(inverse, w, h, 0.5f);  // depth inside the letters

  Canvas cv(w, h);
  // Orbit swoosh behind the title.
  const glm::vec2 centre(w * 0.5f, h * 0.54f);
  cv.Fill({0, 0}, {static_cast<float>(w), static_cast<float>(h)},
          [&](glm::vec2 p) {
            const glm::vec2 q = (p - centre) / glm::vec2(w * 0.47f, h * 0.3f);
            return (std::abs(glm::length(q) - 1.0f) * h * 0.3f) - 1.6f * unit * (0.3f + 0.7f * std::max(0.0f, q.y + 0.3f));
          },
          [&](glm::vec2 p, float) {
            const float fade = glm::smoothstep(-0.2f, 0.6f, (p.y - centre.y) / (h * 0.3f));
            return glm::vec4(Hex(0x7FE3FF), 0.85f * fade);
          });
  // Glow around the outline.
  std::vector<float> glow(mask.size());
  for (size_t i = 0; i < glow.size(); ++i) glow[i] = outside[i] < 7.0f * unit ? 1.0f : 0.0f;
  BlurMask(glow, w, h, 9.0f * unit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cv.AddGlow(x, y, Hex(0x29B6FF), 0.9f * glow[static_cast<size_t>(y) * w + x]);
  std::vector<float> soft = mask;
  BlurMask(soft, w, h, 1.5f * unit);
  const float top = static_cast<float>(oy), bottom = static_cast<float>(oy + text.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      // Outline: a dark band 5 units wide with a thin light line at its outer edge.
      const float o = outside[i] - 0.5f;
      if (mask[i] < 0.5f && o < 6.0f * unit) {
        const float cover = std::clamp(6.0f * unit - o, 0.0f, 1.0f);
        const glm::vec3 c = o > 4.5f * unit ? Hex(0x6FD4FF) : Hex(0x070B1E);
        cv.Blend(x, y, glm::vec4(c, cover));
      }
      if (mask[i] <= 0.0f) continue;
      const float t = std::clamp((y + 0.5f - top) / std::max(1.0f, bottom - top), 0.0f, 1.0f);
      // Chrome-like gradient with a hard horizon just above the middle.
      glm::vec3 c = t < 0.48f ? Ramp({{0.0f, Hex(0xFFFBEA)}, {0.48f, Hex(0xFFD36B)}}, t)
                              : Ramp({{0.48f, Hex(0xF08A1C)}, {0.75f, Hex(0xD1461A)}, {1.0f, Hex(0x7A1A10)}}, t);
      // Bevel: the first few pixels inside the letters catch light on their upper edges.
      const float depth = inside[i];
      if (depth < 5.0f * unit && y > 1 && y < h - 2) {
        // Positive on edges that face up (the letter lies below), negative on those facing down.
        const float facing = std::clamp((soft[i + 2 * w] - soft[i - 2 * w]) * 3.0f, -1.0f, 1.0f);
        const glm::vec3 lit = facing > 0.0f ? glm::vec3(1.0f) : c * 0.5f;
        c = glm::mix(c, lit, std::abs(facing) * (1.0f - depth / (5.0f * unit)) * 0.6f);
      }
      cv.Blend(x, y, glm::vec4(c, mask[i]));
    }
  // A star glint on the last letter's shoulder.
  const glm::vec2 glint(ox + text.width * 0.93f, oy + text.height * 0.08f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const glm::vec2 d = (glm::vec2(x + 0.5f, y + 0.5f) - glint) / unit;
      const float spikes = std::exp(-std::abs(d.x) * 0.12f - d.y * d.y * 0.5f) + std::exp(-std::abs(d.y) * 0.12f - d.x * d.x * 0.5f);
      const float core = std::exp(-glm::dot(d, d) * 0.02f);
      cv.AddGlow(x, y, glm::vec3(1.0f, 0.97f, 0.9f), std::min(1.0f, 0.9f * spikes + 0.8f * core));
    }
  return cv.ToPicture();
}

}  // namespace tavrin::assetgen
