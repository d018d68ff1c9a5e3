#pragma once
// The application's one door to the OpenGL renderer: draws the form each frame and writes
// screenshots. Needs a current GL context (the platform's window).
#include <memory>
#include <string>
#include <thread>

class TForm;

namespace app {

// What the renderer's set-up can do before there is a GL context (finding the fonts), started on a
// thread of its own so that it runs while the window opens. Wait() (or the destructor) joins it.
class RendererWarmUp {
 public:
  RendererWarmUp();
  ~RendererWarmUp() { Wait(); }
  RendererWarmUp(const RendererWarmUp&) = delete;
  RendererWarmUp& operator=(const RendererWarmUp&) = delete;
  void Wait();

 private:
  std::thread thread_;
};

class FrameRenderer {
 public:
  // Sets up the renderer on the current context; nullptr with a one-line `error` on failure
  // (a missing font, a shader the driver rejects).
  static std::unique_ptr<FrameRenderer> Create(std::string& error);
  virtual ~FrameRenderer() = default;
  // Draws the whole form into the back buffer, a form unit over `pixelsPerUnit` pixels, the 3D views
  // at `renderScale` of the size. Returns "" or what went wrong (a font that cannot be found...).
  virtual std::string Render(TForm& form, int pixelWidth, int pixelHeight, float renderScale,
                             float pixelsPerUnit = 1.f) = 0;
  // Reads the frame just drawn (before it is presented) and writes it as a PNG.
  virtual bool WriteScreenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace app
