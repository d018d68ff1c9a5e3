#pragma once
// The game's window: SDL video, an OpenGL 3.3 core context, vsync where the driver offers it.
// Opens maximised (and, where no window manager maximises it, over the display's usable area)
// unless a fixed client size is asked for.
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// The application's id: the desktop entry's name and the window's class (X11 WM_CLASS, Wayland
// app id), so a dock matches the window to its launcher.
inline constexpr const char* kAppId = "io.github.tavrin.Tavrin";

class GLWarmUp;

struct WindowOptions {
  std::string title = "Tavrin";
  int clientWidth = 0, clientHeight = 0;  // 0 x 0: maximised
  uint32_t clearColor = 0xFF000000;       // 0xAARRGGBB shown until the first frame is drawn
};

class Window {
 public:
  // Opens the window. On failure returns nullptr and sets `error` to one line (no display, no
  // OpenGL 3.3 core context...).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  // Client area in pixels of the GL drawable, and in window points (they differ on high-DPI screens).
  void DrawableSize(int& w, int& h) const;
  void WindowSize(int& w, int& h) const;
  void SetTitle(const std::string& title);
  // Sets the window's icon from 8-bit RGBA pixels, rows top to bottom.
  void SetIcon(int width, int height, const unsigned char* rgba);
  // Clears the back buffer to an 0xAARRGGBB colour and presents it.
  void ClearAndPresent(uint32_t argb);
  void Present();
  // Whether presenting waits for the display's refresh (swap interval 1 accepted by the driver).
  bool Vsync() const { return vsync_; }
  // The display's refresh rate in Hz (0 when it reports none).
  int RefreshRate() const;
  // GL_RENDERER and GL_VERSION strings of the context.
  const std::string& GlRenderer() const { return glRenderer_; }
  const std::string& GlVersion() const { return glVersion_; }
  // "" when the driver's compiler was warmed up beside the first present (GLWarmUp), else why not.
  const std::string& GlWarmUp() const { return warmUpOutcome_; }
  // Lets the warm-up's context go, once the renderer has compiled its programs (the driver keeps
  // its one-time work only while a context that compiled lives).
  void EndGlWarmUp();
  // Switches between the window and desktop fullscreen. Leaving fullscreen brings back the state
  // the window had before: maximised, or its size and place.
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Desktop fullscreen on or off (nothing when it already is so).
  void SetFullscreen(bool on) {
    if (on != fullscreen_) ToggleFullscreen();
  }
  // Whether someone else destroyed the window (its X11 window went away under it).
  bool Gone() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool vsync_ = false;
  bool fullscreen_ = false;
  // The windowed state to come back to from fullscreen.
  bool wasMaximised_ = false;
  int windowedW_ = 0, windowedH_ = 0;
  std::string glRenderer_, glVersion_;
  std::unique_ptr<GLWarmUp> warmUp_;
  std::string warmUpOutcome_;
};

// Parses "MAJOR.MINOR..." at the start of a GL_VERSION string (vendor text may precede the numbers
// in OpenGL ES strings; here the numbers come first). False when it does not start with numbers.
bool ParseGlVersion(const std::string& version, int& major, int& minor);

}  // namespace platform
