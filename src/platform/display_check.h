#pragma once
// Whether a display server is named in the environment. With no DISPLAY, SDL quietly picks its
// off-screen driver and a window would open nowhere, so the program checks for itself first.
#include <string>

namespace platform {

// The error line to print when no display is named (empty when one is). `display`,
// `waylandDisplay` and `videoDriver` are the values of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER
// (nullptr when unset); a video driver chosen explicitly is trusted.
std::string MissingDisplayMessage(const char* display, const char* waylandDisplay, const char* videoDriver);

// The same check on the process environment.
std::string MissingDisplayMessage();

// Whether SDL's chosen video driver draws somewhere a person can see (not "offscreen" or "dummy").
bool IsOnScreenDriver(const char* driverName);

}  // namespace platform
