#pragma once
// The generator's output picture and the helpers every recipe shares.
#include <cstdint>
#include <functional>
#include <vector>
#include <glm/glm.hpp>

namespace tavrin::assetgen {

// 8-bit RGBA, straight alpha, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  Picture() = default;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  // Stores a colour with components in 0..1; `dither` (0..1) breaks up banding in smooth gradients.
  void Set(int x, int y, glm::vec4 c, float dither = 0.5f);
};

// Runs fn(y) for every row 0..height-1, spread over the machine's cores (at most 8 threads).
// Each row must only write its own pixels, so the result does not depend on the thread count.
void ParallelRows(int height, const std::function<void(int)>& fn);

// A hash-based dither value in 0..1 for pixel (x, y): deterministic, no visible pattern.
float Dither(int x, int y);

}  // namespace tavrin::assetgen
