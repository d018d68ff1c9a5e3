/*
 * Looks a name up among the built-in pictures and wraps the pixels found in a bitmap.
 */
#include "game/form_pictures.h"

#include "assets/assets.h"

namespace game {

std::shared_ptr<TBitmap> Picture(std::string_view name) {
  const tavrin::assets::Image* image = tavrin::assets::Find(name);
  if (!image) return nullptr;
  return TBitmap::FromStatic(image->width, image->height, image->rgba);
}

}  // namespace game
