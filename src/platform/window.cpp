#include "platform/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include "platform/display_check.h"
#include "platform/gl_warm_up.h"
#include "platform/x11_bare_server.h"
#include "platform/x11_window_watch.h"

namespace platform {

bool ParseGlVersion(const std::string& version, int& major, int& minor) {
  return std::sscanf(version.c_str(), "%d.%d", &major, &minor) == 2;
}

namespace {

const char* GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  error = MissingDisplayMessage();
  if (!error.empty()) return nullptr;
  // The display server the environment names, and no quiet fall-back to another driver (a dead
  // X server must be an error, not a window drawn nowhere).
  const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const char* display = std::getenv("DISPLAY");
  const bool x11 = display != nullptr && display[0] != '\0';
  if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  // SDL reads the window class from the environment; a class the user set stays.
  setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string name = x11 ? display : (std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "");
    error = chosen ? std::string("cannot start the video system: ") + SDL_GetError()
                   : "cannot open display '" + name + "': " + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window);
  if (!chosen && !IsOnScreenDriver(SDL_GetCurrentVideoDriver())) {
    error = "cannot open display '" + std::string(x11 ? display : "") + "'";
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
  int width = options.clientWidth, height = options.clientHeight;
  if (width <= 0 || height <= 0) {
    // Maximised; the usable bounds make it fill the screen also where no window manager maximises.
    flags |= SDL_WINDOW_MAXIMIZED | SDL_WINDOW_RESIZABLE;  // a size asked for stays fixed
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    x = usable.x;
    y = usable.y;
    width = std::max(usable.w, 320);
    height = std::max(usable.h, 200);
  }
  w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("OpenGL 3.3 core is not available: ") + SDL_GetError();
    return nullptr;
  }
  w->glRenderer_ = GlString(GL_RENDERER);
  w->glVersion_ = GlString(GL_VERSION);
  int major = 0, minor = 0;
  if (!ParseGlVersion(w->glVersion_, major, minor) || major < 3 || (major == 3 && minor < 3)) {
    error = "OpenGL 3.3 core is required, the driver gives '" + w->glVersion_ + "' (" + w->glRenderer_ + ")";
    return nullptr;
  }
  WatchX11Window(w->window_);
  w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  // The game reads keys, not text: no input method in the way of the letters.
  SDL_StopTextInput();
  // The driver's one-time work for compiling is done beside the first present.
  w->warmUp_ = std::make_unique<GLWarmUp>(w->window_);
  w->ClearAndPresent(options.clearColor);
  w->warmUpOutcome_ = w->warmUp_->Wait();
  return w;
}

Window::~Window() {
  warmUp_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (X11WindowGone()) {
    // SDL would wait for the unmapping of a window that no longer exists, for ever (and so would
    // its video shutdown, which destroys the windows left): the process is ending, and the window
    // is already gone from the screen. Errors about it still come back, and are collected here.
    UnwatchX11Window();
    return;
  }
  if (window_) SDL_DestroyWindow(window_);
  // Errors come back from the X server later: they are collected while the handler that expects
  // them is still there (SDL puts Xlib's default one, which ends the process, back when it closes
  // the display).
  UnwatchX11Window();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void Window::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetIcon(int width, int height, const unsigned char* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return;
  // SDL only reads the pixels (it copies them into the window's icon property).
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void Window::ClearAndPresent(uint32_t argb) {
  int w = 0, h = 0;
  DrawableSize(w, h);
  glViewport(0, 0, w, h);
  glClearColor(float((argb >> 16) & 0xFF) / 255.f, float((argb >> 8) & 0xFF) / 255.f, float(argb & 0xFF) / 255.f,
               1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  Present();
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::EndGlWarmUp() { warmUp_.reset(); }

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Window::ToggleFullscreen() {
  if (!fullscreen_) {
    // The window manager drops the maximised state while fullscreen, and SDL would come back at
    // the size the window was created with: remember the state to restore it.
    wasMaximised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
      fullscreen_ = true;
      FitWindowOnBareX11(window_, true);
    }
    return;
  }
  if (SDL_SetWindowFullscreen(window_, 0) != 0) return;
  fullscreen_ = false;
  // SDL puts a window that was not maximised back at its last windowed place itself (setting the
  // place again here would move it by the frame's size under a window manager that decorates it).
  if (wasMaximised_) {
    SDL_MaximizeWindow(window_);
  } else if (windowedW_ > 0 && windowedH_ > 0) {
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
  }
  FitWindowOnBareX11(window_, false);
}

bool Window::Gone() const { return X11WindowGone(); }

}  // namespace platform
