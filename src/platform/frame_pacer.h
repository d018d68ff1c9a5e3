#pragma once
// Caps the frame rate where the driver offers no vsync: frames are presented on a steady cadence of
// one per period; a frame that comes late starts a new cadence instead of being followed by a burst.

namespace platform {

class FramePacer {
 public:
  // period: seconds per frame (1 / refresh rate).
  explicit FramePacer(double period) : period_(period) {}
  // Called once a frame is ready at time `now` (seconds, any origin): how long to wait before
  // presenting it. Advances the cadence.
  double WaitBeforePresent(double now);

 private:
  double period_;
  double deadline_ = -1;  // when the last frame was presented; negative before the first
};

// Refresh rate in Hz to pace to: the display's, or 60 when it reports none or a silly one.
double PacingRate(int displayRefreshHz);

}  // namespace platform
