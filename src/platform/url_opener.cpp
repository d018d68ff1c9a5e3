#include "platform/url_opener.h"

#include <SDL2/SDL_misc.h>

namespace platform {

bool OpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace platform
