#include "platform/form_scale.h"

namespace platform {

FormFit FitForm(int pixelW, int pixelH, float minWidth, float minHeight) {
  FormFit fit;
  if (pixelW <= 0 || pixelH <= 0) return fit;
  const double sw = minWidth > 0 ? pixelW / double(minWidth) : 1.0;
  const double sh = minHeight > 0 ? pixelH / double(minHeight) : 1.0;
  // The limiting side gets exactly its minimum; the other follows the window's shape.
  if (sw >= 1.0 && sh >= 1.0) {
    fit.width = float(pixelW);
    fit.height = float(pixelH);
  } else if (sw <= sh) {
    fit.pixelsPerUnit = float(sw);
    fit.width = minWidth;
    fit.height = float(pixelH / sw);
  } else {
    fit.pixelsPerUnit = float(sh);
    fit.width = float(pixelW / sh);
    fit.height = minHeight;
  }
  return fit;
}

}  // namespace platform
