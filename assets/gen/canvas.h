#pragma once
// A floating-point RGBA canvas for the flat pictures (cockpit, icons, logo): shapes are described by
// signed distance functions and painted with one pixel of anti-aliasing.
#include <functional>
#include <vector>
#include <glm/glm.hpp>

#include "assets/gen/colour.h"
#include "assets/gen/mask_ops.h"
#include "assets/gen/picture.h"
#include "assets/gen/shapes.h"

namespace tavrin::assetgen {

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, glm::vec4(0)) {}
  int Width() const { return w_; }
  int Height() const { return h_; }
  glm::vec4& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const glm::vec4& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  // Straight-alpha "over" of colour c (its alpha times coverage) onto pixel (x, y).
  void Blend(int x, int y, glm::vec4 c);
  // Adds light (rgb times amount) without changing coverage beyond the added alpha.
  void AddGlow(int x, int y, glm::vec3 rgb, float amount);
  // Paints the shape whose signed distance (pixels, negative inside) is sdf(p), within the bounding
  // box [lo, hi], with colour paint(p, d). p is a pixel centre.
  void Fill(glm::vec2 lo, glm::vec2 hi, const std::function<float(glm::vec2)>& sdf,
            const std::function<glm::vec4(glm::vec2, float)>& paint);
  // Converts to bytes with a light dither.
  Picture ToPicture() const;

 private:
  int w_, h_;
  std::vector<glm::vec4> px_;
};

}  // namespace tavrin::assetgen
