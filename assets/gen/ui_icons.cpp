// Small interface pictures: the crosshair and the round "OK" button.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/gen/canvas.h"
#include "assets/gen/font.h"
#include "assets/gen/painters.h"

namespace tavrin::assetgen {

// Paints two icons as signed distances in pixels, negative inside, which the canvas fills in
// layers from back to front, so the order of the calls is the stacking order. Sizes are in design
// units scaled from the width alone, 32 units across for the crosshair and 64 for the button; the
// height only moves the centre.
Picture PaintCrosshair(int w, int h, uint32_t /*seed*/) {
  Canvas cv(w, h);
  const float s = w / 32.0f;
  const glm::vec2 c(w / 2.0f, h / 2.0f);
  // Four ticks around a gap, a centre dot and four corner brackets.
  auto shape = [&](glm::vec2 p) {
    // Work in design units about the centre; the result is multiplied by s again so that Fill gets
    // pixels.
    const glm::vec2 q = (p - c) / s;
    float d = 1e9f;
    for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
      d = std::min(d, SdSegment(q, dir * 4.5f, dir * 12.0f, 0.9f));
    d = std::min(d, glm::length(q) - 1.3f);
    const glm::vec2 a = glm::abs(q);
    // A ring of radius 9.5, kept only where both |x| and |y| exceed 4.2: at 45 degrees both are
    // about 6.7, so it stays; on an axis one is 0, so it is cut.
    d = std::min(d, std::max(std::abs(glm::length(a) - 9.5f) - 0.6f, -(std::min(a.x, a.y) - 4.2f)));
    return d * s;
  };
  const glm::vec2 lo(0.0f), hi(static_cast<float>(w), static_cast<float>(h));
  // Taking 1.3 units off the distance grows the shape into a dark outline, which must go down
  // before the bright fill.
  cv.Fill(lo, hi, [&](glm::vec2 p) { return shape(p) - 1.3f * s; }, [](glm::vec2, float) { return glm::vec4(0, 0, 0, 0.8f); });
  cv.Fill(lo, hi, shape, [](glm::vec2, float) { return glm::vec4(Hex(0xC8FFD8), 1.0f); });
  return cv.ToPicture();
}

Picture PaintOkButton(int w, int h, uint32_t /*seed*/) {
  Canvas cv(w, h);
  const float s = w / 64.0f;
  const glm::vec2 c(w / 2.0f, h / 2.0f - 1.0f * s);
  const float r = 28.0f * s;
  // Drop shadow.
  std::vector<float> shadow(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      shadow[static_cast<size_t>(y) * w + x] = SdCircle({x + 0.5f, y + 0.5f}, c + glm::vec2(0, 2.0f * s), r) < 0 ? 0.6f : 0.0f;
  BlurMask(shadow, w, h, 1.5f * s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cv.Blend(x, y, glm::vec4(0, 0, 0, shadow[static_cast<size_t>(y) * w + x]));
  // White rim, then a green dome lit from above.
  cv.Fill(c - r - 2.0f, c + r + 2.0f, [&](glm::vec2 p) { return SdCircle(p, c, r); }, [&](glm::vec2 p, float) {
    return glm::vec4(glm::mix(Hex(0xFFFFFF), Hex(0xB8C4CC), (p.y - c.y + r) / (2 * r)), 1.0f);
  });
  const float inner = r - 3.0f * s;
  cv.Fill(c - inner - 2.0f, c + inner + 2.0f, [&](glm::vec2 p) { return SdCircle(p, c, inner); }, [&](glm::vec2 p, float) {
    // The light centre sits above the middle, so t runs from 0.4 at the top edge to about 0.93 at
    // the bottom.
    const float t = glm::clamp(glm::length(p - (c + glm::vec2(0, -inner * 0.4f))) / (inner * 1.5f), 0.0f, 1.0f);
    return glm::vec4(glm::mix(Hex(0x5BE37A), Hex(0x0E7A34), t), 1.0f);
  });
  // Label.
  const TextMask text = RenderText("OK", "DejaVu Sans:bold", static_cast<int>(26 * s));
  const int ox = static_cast<int>(c.x) - text.width / 2, oy = static_cast<int>(c.y) - text.height / 2 + static_cast<int>(s);
  // The whole shadow goes first, so no letter's shadow falls on another letter's face.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = 0; y < text.height; ++y)
      for (int x = 0; x < text.width; ++x) {
        const float a = text.alpha[static_cast<size_t>(y) * text.width + x];
        if (pass == 0) cv.Blend(ox + x + 1, oy + y + static_cast<int>(1.5f * s), glm::vec4(Hex(0x063D18), a * 0.8f));
        else cv.Blend(ox + x, oy + y, glm::vec4(1.0f, 1.0f, 1.0f, a));
      }
  // Gloss on the upper half.
  const glm::vec2 gc = c + glm::vec2(0, -inner * 0.45f);
  const glm::vec2 gh(inner * 0.72f, inner * 0.42f);
  // Scaled by the half-height, this is a true distance only along the vertical axis.
  cv.Fill(gc - gh - 1.0f, gc + gh + 1.0f, [&](glm::vec2 p) { return (glm::length((p - gc) / gh) - 1.0f) * gh.y; },
          [&](glm::vec2 p, float) { return glm::vec4(1, 1, 1, 0.45f * (1.0f - (p.y - (gc.y - gh.y)) / (2.0f * gh.y))); });
  return cv.ToPicture();
}

}  // namespace tavrin::assetgen
