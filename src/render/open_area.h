#pragma once
// The part of a target not hidden under opaque pictures, as a few rectangles: a sky drawn without
// the depth test is drawn only there, scissored, instead of under the pictures too.
#include <vector>
#include <glm/glm.hpp>

namespace render {

// Rectangles (x, y, width, height; GL pixels, y up) of a w x h target that together hold every
// pixel not inside one of the occluders' axis-aligned rectangles (pairs of triangles, window
// pixels, mapped by toTarget). Worked out on a grid of `cell` pixels, so it errs towards drawing.
std::vector<glm::ivec4> OpenArea(const std::vector<float>& tris, const glm::mat3& toTarget, int w, int h, int cell);

}  // namespace render
