/*
 * Looks pictures up by exact name, scanning the embedded table and returning pointers into it.
 */
#include "assets/assets.h"

#include "assets/embedded.h"

namespace tavrin::assets {

const Image* Find(std::string_view name) {
  for (const Image& image : EmbeddedImages())
    if (name == image.name) return &image;
  return nullptr;
}

std::span<const Image> All() { return EmbeddedImages(); }

}  // namespace tavrin::assets
