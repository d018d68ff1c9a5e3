#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include "render/renderer.h"

namespace e2e {

namespace {

// The number Xvfb wrote on its own line once ready; "" before that.
std::string WrittenNumber(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line) || in.eof() || line.empty()) return "";
  return line.find_first_not_of("0123456789") == std::string::npos ? line : "";
}

// The game's windows come and go while a test looks at them (SDL and Mesa make short-lived windows
// as the game starts, the game's own closes as it ends): one listed by XQueryTree can be gone by
// the time it is asked about. That request then fails and its caller sees it (a zero status, no
// image); the test goes on. Any other error is printed and fails the same way.
int OnXError(Display* display, XErrorEvent* e) {
  char text[160] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  const bool gone = e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch;
  std::fprintf(stderr, "x_display: %s on resource 0x%lx, request %d%s\n", text, e->resourceid, int(e->request_code),
               gone ? " (a window gone meanwhile: the call fails, the test goes on)" : "");
  return 0;
}

}  // namespace

double Capture::Luma(int x, int y, int r) const {
  double sum = 0;
  int n = 0;
  for (int j = y - r; j <= y + r; ++j) {
    for (int i = x - r; i <= x + r; ++i) {
      if (i < 0 || j < 0 || i >= width || j >= height) continue;
      const uint8_t* p = &rgba[(size_t(j) * size_t(width) + size_t(i)) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++n;
    }
  }
  return n ? sum / n : 0;
}

double Capture::Difference(const Capture& other, int x0, int y0, int x1, int y1) const {
  if (other.width != width || other.height != height) return 255;
  double sum = 0;
  long n = 0;
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
      for (int c = 0; c < 3; ++c) sum += std::abs(int(rgba[i + size_t(c)]) - int(other.rgba[i + size_t(c)]));
      n += 3;
    }
  }
  return n ? sum / double(n) : 0;
}

Capture Capture::Crop(const Rect& r) const {
  Capture c;
  if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > width || r.y + r.h > height) return c;
  c.width = r.w;
  c.height = r.h;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto row = rgba.begin() + std::ptrdiff_t((size_t(y) * size_t(width) + size_t(r.x)) * 4);
    c.rgba.insert(c.rgba.end(), row, row + std::ptrdiff_t(r.w) * 4);
  }
  return c;
}

bool Capture::WritePng(const std::string& path) const {
  TBitmap bmp(width, height);
  uint8_t* p = bmp.MapWrite();
  std::copy(rgba.begin(), rgba.end(), p);
  std::string error;
  return render::WritePng(path, bmp, error);
}

XDisplay::XDisplay(int width, int height, const std::string& logPath)
    : server_(std::make_unique<BackgroundProcess>(
          // Xvfb picks a display number nobody holds and writes it once it accepts clients. A number
          // guessed here could be another test's server, reached before this one's Xvfb gave up on it.
          std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                                   "-noreset"},
          std::map<std::string, std::string>{}, logPath + ".display", logPath)) {
  if (!server_->Error().empty()) {
    error_ = server_->Error();
    return;
  }
  std::string number;
  for (int i = 0; i < 600 && number.empty() && server_->Running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    number = WrittenNumber(logPath + ".display");
  }
  if (number.empty()) {
    error_ = "Xvfb gave no display number (log: " + logPath + ")";
    return;
  }
  name_ = ":" + number;
  // Xlib's default handler ends the whole test on the first error.
  XSetErrorHandler(OnXError);
  if (!(display_ = XOpenDisplay(name_.c_str()))) error_ = "cannot open the display " + name_ + " (log: " + logPath + ")";
}

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
}

namespace {

bool HasTitle(Display* d, Window w, const std::string& title) {
  char* name = nullptr;
  if (!XFetchName(d, w, &name) || !name) return false;
  const bool same = title == name;
  XFree(name);
  return same;
}

}  // namespace

unsigned long XDisplay::WaitForWindow(const std::string& title, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, root, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            HasTitle(display_, children[i], title))
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

Capture XDisplay::Grab(unsigned long window, int x0, int y0, int w, int h) {
  Capture c;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, window, &a)) return c;
  if (w <= 0) w = a.width - x0;
  if (h <= 0) h = a.height - y0;
  if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > a.width || y0 + h > a.height) return c;
  XImage* image = XGetImage(display_, window, x0, y0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (!image) return c;
  c.width = w;
  c.height = h;
  c.rgba.resize(size_t(c.width) * size_t(c.height) * 4);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const unsigned long px = XGetPixel(image, x, y);
      uint8_t* p = &c.rgba[(size_t(y) * size_t(c.width) + size_t(x)) * 4];
      p[0] = uint8_t((px & image->red_mask) >> 16);
      p[1] = uint8_t((px & image->green_mask) >> 8);
      p[2] = uint8_t(px & image->blue_mask);
      p[3] = 255;
    }
  }
  XDestroyImage(image);
  return c;
}

void XDisplay::RequestClose(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &e);
  XFlush(display_);
}

}  // namespace e2e
