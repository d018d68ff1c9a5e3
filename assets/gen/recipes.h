#pragma once
// The list of every picture the game uses: its name, size, seed and painter.
#include <cstdint>
#include <span>
#include <string_view>

#include "assets/gen/picture.h"

namespace tavrin::assetgen {

struct Recipe {
  const char* name;  // the name the scene refers to
  int width;
  int height;
  uint32_t seed;  // the fixed seed the embedded picture is drawn with
  Picture (*paint)(int width, int height, uint32_t seed);
};

// Every recipe, in a fixed order.
std::span<const Recipe> Recipes();
// The recipe with that name, or nullptr.
const Recipe* FindRecipe(std::string_view name);
// Draws a recipe at its own size with the given seed.
Picture Paint(const Recipe& r, uint32_t seed);
// Draws a recipe at its own size with its fixed seed.
inline Picture Paint(const Recipe& r) { return Paint(r, r.seed); }

}  // namespace tavrin::assetgen
