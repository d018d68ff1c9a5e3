#pragma once
// Notices when another program destroys the game's X11 window (`xdotool windowclose`, a crashed
// window manager): Xlib's default error handler would end the process at the next drawing request
// on the dead window, before the recording is finished. Errors about that window are taken as the
// sign that it is gone, and so is its DestroyNotify event; every other X error goes to the handler
// installed before. Does nothing on other video drivers.
#include <SDL2/SDL_events.h>

struct SDL_Window;

namespace platform {

// Starts watching `window` (the last call wins) and asks SDL for the raw X events.
void WatchX11Window(SDL_Window* window);
// Looks at one event from SDL's queue for the watched window's destruction.
void NoteX11Event(const SDL_Event& e);
// Whether the watched window has been destroyed by someone else.
bool X11WindowGone();
// Stops watching, once the window has been destroyed and before the display closes: waits for the
// X server's answers, so that errors about a window that was already gone still reach the handler.
void UnwatchX11Window();

}  // namespace platform
