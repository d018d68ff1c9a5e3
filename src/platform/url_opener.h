#pragma once
// Opens a link in the user's default browser through SDL's URL opener (never a shell).
#include <string>

namespace platform {

// Asks the desktop to open `url`; a failure is ignored (returns false).
bool OpenUrl(const std::string& url);

}  // namespace platform
