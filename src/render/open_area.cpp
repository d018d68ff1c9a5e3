/*
 * Marks the grid cells hidden by opaque upright rectangles, gathers the other cells into runs
 * along each row, and stacks equal runs of neighbouring rows into rectangles that do not overlap.
 * Rows count from the top until the last step turns them into GL coordinates.
 */
#include "render/open_area.h"

#include <algorithm>
#include <cmath>

namespace render {

std::vector<glm::ivec4> OpenArea(const std::vector<float>& tris, const glm::mat3& toTarget, int w, int h, int cell) {
  if (w <= 0 || h <= 0 || cell <= 0) return {};
  // Rounded up, so the last column or row may be narrower: 100 pixels in cells of 32 make 4
  // columns, the last 4 pixels wide. Hence the clipping to w and h below.
  const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
  std::vector<char> covered(size_t(cols) * rows, 0);
  // Two triangles at a time: a picture's opaque run is a rectangle split along its diagonal.
  for (size_t i = 0; i + 12 <= tris.size(); i += 12) {
    glm::vec2 p[6];
    for (int k = 0; k < 6; ++k) p[k] = glm::vec2(toTarget * glm::vec3(tris[i + 2 * k], tris[i + 2 * k + 1], 1.f));
    glm::vec2 lo = p[0], hi = p[0];
    for (const auto& q : p) {
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
    // Each of the six points must lie within 0.01 pixel of a corner of their common bounds. A
    // rotated picture fails and is ignored, which only leaves more to draw.
    auto atCorner = [&](glm::vec2 q) {
      auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
      return (near(q.x, lo.x) || near(q.x, hi.x)) && (near(q.y, lo.y) || near(q.y, hi.y));
    };
    if (!std::all_of(std::begin(p), std::end(p), atCorner)) continue;  // not an upright rectangle
    // A cell is covered only when a single rectangle holds all of it; two that each hide half
    // leave it open.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (float(c * cell) >= lo.x && float(std::min((c + 1) * cell, w)) <= hi.x && float(r * cell) >= lo.y &&
            float(std::min((r + 1) * cell, h)) <= hi.y)
          covered[size_t(r) * cols + c] = 1;
  }
  // Runs of open cells along each row; a run that repeats the one above extends it downwards.
  struct Band {
    int c0, c1, r0, r1;
  };
  std::vector<Band> done, open, next;
  for (int r = 0; r < rows; ++r) {
    next.clear();
    for (int c = 0; c < cols;) {
      if (covered[size_t(r) * cols + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < cols && !covered[size_t(r) * cols + end]) ++end;
      // open holds the bands that reach the row above; only one with exactly the same columns can
      // grow.
      auto above = std::find_if(open.begin(), open.end(), [&](const Band& b) { return b.c0 == c && b.c1 == end; });
      if (above != open.end()) {
        next.push_back({c, end, above->r0, r + 1});
        above->c0 = -1;  // taken
      } else {
        next.push_back({c, end, r, r + 1});
      }
      c = end;
    }
    // Bands that were not continued end at this row.
    for (const Band& b : open)
      if (b.c0 >= 0) done.push_back(b);
    open.swap(next);
  }
  // Bands that reach the bottom row are still in open.
  done.insert(done.end(), open.begin(), open.end());
  std::vector<glm::ivec4> out;
  for (const Band& b : done) {
    int x0 = b.c0 * cell, x1 = std::min(b.c1 * cell, w);
    int y0 = b.r0 * cell, y1 = std::min(b.r1 * cell, h);
    // Flipped to y up: in a target 100 high, rows 0 to 32 from the top become y = 68, height 32.
    out.push_back({x0, h - y1, x1 - x0, y1 - y0});
  }
  return out;
}

}  // namespace render
