/*
 * Learns that the window was destroyed in two ways, from Xlib errors that name it and from
 * DestroyNotify events passed in by the caller; both set the one flag X11WindowGone returns.
 * WatchX11Window stores the id that both compare against, and UnwatchX11Window clears it. The
 * error handler stays installed after that and, with the id at 0, passes errors on to the previous
 * one.
 */
#include "platform/x11_window_watch.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <atomic>

namespace platform {

namespace {

std::atomic<unsigned long> watched{0};  // the X window id, 0 when none
Display* watchedDisplay = nullptr;
std::atomic<bool> gone{false};
int (*previousHandler)(Display*, XErrorEvent*) = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  const unsigned long id = watched.load();
  if (id != 0 && error->resourceid == id && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    gone = true;
    return 0;
  }
  // Once the window is gone, its owner's own clean-up may still name it.
  if (gone && (error->error_code == BadWindow || error->error_code == BadDrawable)) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Installed once per process: a second XSetErrorHandler would return OnXError itself as the
  // previous handler, and it would then call itself without end.
  static const bool installed = [] {
    previousHandler = XSetErrorHandler(OnXError);
    return true;
  }();
  (void)installed;
  watched = static_cast<unsigned long>(info.info.x11.window);
  watchedDisplay = info.info.x11.display;
  gone = false;
  // SDL leaves these events off by default; NoteX11Event would never see one.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteX11Event(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && watched != 0 && x.xdestroywindow.window == watched) gone = true;
}

bool X11WindowGone() { return gone; }

void UnwatchX11Window() {
  // Must come before the resets below, since OnXError reads `watched` and `gone` while the sync
  // runs.
  if (watchedDisplay) XSync(watchedDisplay, False);
  watchedDisplay = nullptr;
  watched = 0;
  gone = false;
}

}  // namespace platform
