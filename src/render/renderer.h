#pragma once
// The renderer as the platform layer sees it: paints a form with OpenGL 3.3 core into the current
// context's window, reads the picture back, writes PNG files. Create it once a GL 3.3 core context
// is current, and destroy it before that context.
#include <memory>
#include <string>
#include "framework/bitmap.h"

class TForm;

namespace render {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Checks the GL version, builds shaders, finds the default font and registers the off-screen
  // context manager. On failure returns false with one line in `error` saying what is missing.
  bool Init(std::string& error);
  // Paints the form into the window's framebuffer of pixelW x pixelH pixels. `renderScale` (0.1 .. 1)
  // is the fraction of the pixel size at which 3D views are drawn; `dpiScale` is pixels per form
  // unit. Returns "" on success, else what went wrong (a font that cannot be found...).
  std::string RenderFrame(TForm& form, int pixelW, int pixelH, float renderScale, float dpiScale = 1.f);
  // Copies the last frame (the window framebuffer) into bmp, resizing it. False before any frame.
  bool ReadPixels(TBitmap& bmp);
  // The driver's renderer string, and whether it is a software rasteriser (llvmpipe, softpipe...).
  std::string GLRendererName() const;
  bool IsSoftwareRenderer() const;

 private:
  std::string InitImpl();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Writes bmp as a PNG file; on failure returns false with the reason in `error`.
bool WritePng(const std::string& path, const TBitmap& bmp, std::string& error);

}  // namespace render
