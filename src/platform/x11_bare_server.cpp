#include "platform/x11_bare_server.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// A window manager that follows the desktop conventions names its own window on the root window.
bool HasWindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  const bool named = status == Success && type == XA_WINDOW && items == 1 && data != nullptr &&
                     *reinterpret_cast<const ::Window*>(data) != None;
  if (data) XFree(data);
  return named;
}

}  // namespace

void FitWindowOnBareX11(SDL_Window* window, bool fullscreen) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  if (HasWindowManager(display)) return;
  SDL_Rect r{};
  if (fullscreen) {
    const int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &r) != 0) return;
  } else {
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
  }
  if (r.w <= 0 || r.h <= 0) return;
  XMoveResizeWindow(display, info.info.x11.window, r.x, r.y, unsigned(r.w), unsigned(r.h));
  // Done by the server before the next frame is drawn into the window.
  XSync(display, False);
}

}  // namespace platform
