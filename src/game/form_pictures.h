#pragma once
// The form's pictures and textures, taken from the pictures built into the executable.
#include <memory>
#include <string_view>
#include "framework/bitmap.h"

namespace game {

// The built-in picture of that name, shared without copying its pixels; nullptr when the
// executable holds none of that name.
std::shared_ptr<TBitmap> Picture(std::string_view name);

}  // namespace game
