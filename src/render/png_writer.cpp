// PNG output of bitmaps (screenshots, test pictures) through stb_image_write: encoded in memory,
// then written atomically, so a failed write leaves the earlier file whole and no partial picture.
#include <string>
#include "common/atomic_file.h"
#include "framework/bitmap.h"
#include "render/renderer.h"

#include <stb_image_write.h>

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
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (stbi_write_png_to_func(append, &png, bmp.Width(), bmp.Height(), 4, bmp.Data(), bmp.Width() * 4) == 0) {
    error = "cannot write \"" + path + "\": the picture could not be encoded";
    return false;
  }
  std::string reason;
  if (!common::WriteFileAtomically(path, png, reason)) {
    error = "cannot write \"" + path + "\": " + reason;
    return false;
  }
  return true;
}

}  // namespace render
