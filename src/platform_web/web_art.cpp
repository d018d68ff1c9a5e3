// The art of the web build: the desktop's table of pictures, filled from the page's data file.
#include <span>
#include "assets/embedded.h"
#include "platform_web/web_pack_data.h"

namespace tavrin::assets {

std::span<const Image> EmbeddedImages() { return webpack::Pack().images; }

}  // namespace tavrin::assets
