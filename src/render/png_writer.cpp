// PNG output of bitmaps (screenshots, test pictures) through stb_image_write.
#include <cerrno>
#include <cstring>
#include <string>
#include "framework/bitmap.h"
#include "render/renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

bool WritePng(const std::string& path, const TBitmap& bmp, std::string& error) {
  if (path.empty()) {
    error = "cannot write a PNG: no file name given";
    return false;
  }
  if (bmp.IsEmpty() || !bmp.Data()) {
    error = "cannot write \"" + path + "\": the picture is empty";
    return false;
  }
  errno = 0;
  int ok = stbi_write_png(path.c_str(), bmp.Width(), bmp.Height(), 4, bmp.Data(), bmp.Width() * 4);
  if (!ok) {
    error = "cannot write \"" + path + "\": " + (errno ? std::strerror(errno) : "write failed");
    return false;
  }
  return true;
}

}  // namespace render
