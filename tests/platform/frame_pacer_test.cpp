#include <gtest/gtest.h>
#include "platform/frame_pacer.h"

namespace {

constexpr double kPeriod = 1.0 / 60;

// Frames ready early are held back to a steady cadence of one per period.
TEST(FramePacer, HoldsFastFramesToTheRefreshRate) {
  platform::FramePacer pacer(kPeriod);
  double now = 10.0;
  EXPECT_EQ(pacer.WaitBeforePresent(now), 0);  // the first frame goes at once
  double presented = now;
  for (int i = 0; i < 120; ++i) {
    now = presented + 0.004;  // each frame takes 4 ms to draw
    const double wait = pacer.WaitBeforePresent(now);
    EXPECT_NEAR(wait, kPeriod - 0.004, 1e-9);
    presented = now + wait;
  }
  EXPECT_NEAR(presented - 10.0, 120 * kPeriod, 1e-6);  // exactly 120 periods: no drift
}

// A late frame is presented at once and the cadence restarts from it: no burst of catch-up frames.
TEST(FramePacer, LateFrameRestartsTheCadence) {
  platform::FramePacer pacer(kPeriod);
  pacer.WaitBeforePresent(0);
  EXPECT_EQ(pacer.WaitBeforePresent(0.050), 0);  // 50 ms frame: late
  EXPECT_NEAR(pacer.WaitBeforePresent(0.052), 0.050 + kPeriod - 0.052, 1e-9);
}

TEST(FramePacer, PacingRateFallsBackTo60) {
  EXPECT_EQ(platform::PacingRate(0), 60);
  EXPECT_EQ(platform::PacingRate(-1), 60);
  EXPECT_EQ(platform::PacingRate(144), 144);
  EXPECT_EQ(platform::PacingRate(75), 75);
}

}  // namespace
