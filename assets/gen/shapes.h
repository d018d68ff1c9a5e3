#pragma once
// Signed distance functions for flat shapes, in pixels (negative inside).
#include <vector>
#include <glm/glm.hpp>

namespace tavrin::assetgen {

// Circle of centre c and radius r.
float SdCircle(glm::vec2 p, glm::vec2 c, float r);
// Box of the given centre and half size, corners rounded by radius.
float SdRoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// Segment from a to b with round caps.
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
// A closed polygon (any simple shape, vertices in order).
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& poly);

}  // namespace tavrin::assetgen
