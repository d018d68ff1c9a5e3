/*
 * Judges from three environment values, or from a driver name, whether a window can be seen; the
 * overload without arguments reads the environment and passes the values on.
 */
#include "platform/display_check.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
// A variable that exists but is empty counts as unset, like null.
bool Set(const char* v) { return v != nullptr && v[0] != '\0'; }
}  // namespace

std::string MissingDisplayMessage(const char* display, const char* waylandDisplay, const char* videoDriver) {
  if (Set(display) || Set(waylandDisplay) || Set(videoDriver)) return {};
  return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (use --headless to run without a window)";
}

std::string MissingDisplayMessage() {
  return MissingDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
}

bool IsOnScreenDriver(const char* driverName) {
  if (driverName == nullptr) return false;
  return std::strcmp(driverName, "offscreen") != 0 && std::strcmp(driverName, "dummy") != 0;
}

}  // namespace platform
