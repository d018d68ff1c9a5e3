#pragma once
// A private X server (Xvfb) for a test that moves the pointer and types: nothing else shares its
// pointer or keyboard focus. Reads a window's pixels and asks it to close as a window manager's
// close box does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "background_process.h"

struct _XDisplay;

namespace e2e {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Capture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Mean of red, green and blue over the square of half-size r around (x, y).
  double Luma(int x, int y, int r) const;
  // Mean absolute difference per channel (0..255) from another capture of the same size, over a
  // rectangle.
  double Difference(const Capture& other, int x0, int y0, int x1, int y1) const;
  bool WritePng(const std::string& path) const;
  // The pixels of a rectangle inside this capture.
  Capture Crop(const Rect& r) const;
};

class XDisplay {
 public:
  // Starts Xvfb on a free display number with one screen of the given size.
  XDisplay(int width, int height, const std::string& logPath);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Ok() const { return display_ != nullptr; }
  const std::string& Error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

  // The first mapped top-level window titled `title`, waiting up to `seconds`; 0 when none.
  unsigned long WaitForWindow(const std::string& title, double seconds);
  // The window's client pixels, or those of a rectangle of it (w, h of 0: to the window's edges).
  Capture Grab(unsigned long window, int x = 0, int y = 0, int w = 0, int h = 0);
  // Sends WM_DELETE_WINDOW, as the close box of a window manager does.
  void RequestClose(unsigned long window);

 private:
  std::unique_ptr<BackgroundProcess> server_;
  ::_XDisplay* display_ = nullptr;
  std::string name_, error_;
};

}  // namespace e2e
