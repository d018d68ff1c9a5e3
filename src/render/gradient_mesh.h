#pragma once
// Gradients as triangles with a colour at each corner. Along every ray from the centre the
// colour runs linearly between neighbouring stops, so rings of triangles bounded by the stops
// reproduce it, and the rasteriser only interpolates colours: on a software renderer this fills a
// large area several times faster than evaluating the gradient for every pixel.
#include <vector>
#include <glm/glm.hpp>
#include "framework/types.h"

namespace render {

// Stops sorted by offset (offsets within 0..1), straight-alpha colours.
struct GradientStops {
  const glm::vec4* color = nullptr;
  const float* offset = nullptr;
  int count = 0;
};

// Segments around the centre so that no channel is off by more than a quarter of an 8-bit step
// where the rings' straight edges cut the ellipse (a multiple of 8, so rays meet the corners).
int RadialSegments(const GradientStops& stops);

// Appends triangles (x, y, r, g, b, a per vertex, in the rectangle's units) that cover `rect` with
// the radial gradient: offset 0 at the centre, 1 on the ellipse touching the sides, the last colour
// beyond it out to the corners. Alpha is multiplied by `opacity`.
void AppendRadialGradient(const TRectF& rect, const GradientStops& stops, float opacity, int segments,
                          std::vector<float>& out);

// Appends triangles that cover `area` with the linear gradient of `rect` (offset 0 at `from`, 1 at
// `to`, both in the unit square of `rect`, the end colours beyond them), in bands between the
// stops, across which the colour runs linearly. Only for a gradient along one of the rectangle's
// axes; returns false, appending nothing, for any other.
bool AppendLinearGradient(const TRectF& area, const TRectF& rect, const GradientStops& stops, glm::vec2 from,
                          glm::vec2 to, float opacity, std::vector<float>& out);

}  // namespace render
