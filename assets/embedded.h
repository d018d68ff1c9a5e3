#pragma once
// The table the generated embedding source defines.
#include <span>

#include "assets/assets.h"

namespace tavrin::assets {

// The embedded pictures in the generator's order.
std::span<const Image> EmbeddedImages();

}  // namespace tavrin::assets
