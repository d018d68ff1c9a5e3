#pragma once
// Colour helpers.
#include <initializer_list>
#include <utility>
#include <glm/glm.hpp>

namespace tavrin::assetgen {

// A colour ramp: stops are (position, colour) in increasing position; t is clamped to the ends.
glm::vec3 Ramp(std::initializer_list<std::pair<float, glm::vec3>> stops, float t);
// 0xRRGGBB to a 0..1 colour.
constexpr glm::vec3 Hex(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 255u), static_cast<float>((rgb >> 8) & 255u),
                   static_cast<float>(rgb & 255u)) *
         (1.0f / 255.0f);
}

}  // namespace tavrin::assetgen
