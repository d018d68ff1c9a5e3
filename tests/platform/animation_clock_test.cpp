#include <gtest/gtest.h>
#include "framework/animation.h"

namespace {

// The loop's clock: real time in, firings of the 10 ms animation timer out.
TEST(AnimationClock, FiresOncePerTenMillisecondsAndKeepsTheRemainder) {
  TAnimator animator;
  TAnimationClock clock(animator);
  EXPECT_EQ(clock.Advance(0.035), 3);
  EXPECT_EQ(animator.Firings(), 3u);
  // 5 ms are left over: 6 ms more make a firing, 4 ms less would not have.
  EXPECT_EQ(clock.Advance(0.006), 1);
  EXPECT_EQ(clock.Advance(0.008), 0);
  EXPECT_EQ(animator.Firings(), 4u);
}

TEST(AnimationClock, SmallStepsAddUp) {
  TAnimator animator;
  TAnimationClock clock(animator);
  int fired = 0;
  for (int i = 0; i < 1000; ++i) fired += clock.Advance(0.001);  // 1 s in 1 ms frames
  EXPECT_GE(fired, 99);
  EXPECT_LE(fired, 100);
  for (int i = 0; i < 1000; ++i) fired += clock.Advance(1.0 / 60);  // then 1000 frames at 60 Hz
  EXPECT_NEAR(fired, 100 + 1000 / 0.6, 1.5);
}

// A stall (the window dragged, the machine busy) does not make the game race to catch up.
TEST(AnimationClock, StallCatchesUpAtMostAQuarterSecond) {
  TAnimator animator;
  TAnimationClock clock(animator);
  EXPECT_EQ(clock.Advance(2.0), 25);
  EXPECT_EQ(clock.Advance(0.010), 1);  // the stall left nothing owed behind
  EXPECT_EQ(animator.Firings(), 26u);
}

}  // namespace
