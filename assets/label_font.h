#pragma once
// A tiny 5 x 7 pixel font for the contact sheet's captions (letters, digits, space).
#include <cstdint>
#include <string_view>

namespace tavrin::assets {

// Draws text into an RGBA buffer of the given size at (x, y), each font pixel scale x scale;
// characters outside the font are drawn as blanks. Returns the x after the text.
int DrawLabel(uint8_t* rgba, int width, int height, int x, int y, std::string_view text, int scale,
              const uint8_t colour[4]);
// Width in pixels that DrawLabel would use.
int LabelWidth(std::string_view text, int scale);

}  // namespace tavrin::assets
