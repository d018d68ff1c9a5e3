#include "platform/frame_pacer.h"

namespace platform {

double FramePacer::WaitBeforePresent(double now) {
  if (deadline_ < 0) {
    deadline_ = now;
    return 0;
  }
  const double next = deadline_ + period_;
  if (now >= next) {
    // Late (or exactly on time): present at once and count the period from here.
    deadline_ = now;
    return 0;
  }
  deadline_ = next;
  return next - now;
}

double PacingRate(int displayRefreshHz) {
  if (displayRefreshHz < 20 || displayRefreshHz > 1000) return 60;
  return displayRefreshHz;
}

}  // namespace platform
