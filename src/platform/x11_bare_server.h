#pragma once
// Fullscreen on an X server with no window manager (a bare Xvfb: scripted screenshots, tests).
// There nobody carries out SDL's request to go fullscreen, yet SDL reports the screen's size at
// once: the form would be laid out for the whole screen and drawn into the window's old size, a
// corner of the picture in a corner of the screen. Such a window is moved and sized by the game
// itself, as a window manager would. Does nothing where a window manager runs, or off X11.

struct SDL_Window;

namespace platform {

// Puts the X window where SDL now says it is: over its display when `fullscreen`, else at SDL's
// windowed place and size. Only on an X server without a window manager.
void FitWindowOnBareX11(SDL_Window* window, bool fullscreen);

}  // namespace platform
