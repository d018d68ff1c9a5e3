// The form's size for a window: a smallest layout size kept by scaling the picture down.
#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include "platform/form_scale.h"

namespace {

TEST(FitForm, KeepsTheSmallestSizeByScalingDown) {
  struct Case {
    int pixelW, pixelH;
    float minW, minH;
    float width, height, pixelsPerUnit;
  };
  const Case cases[] = {
      {1920, 1080, 1600, 900, 1920, 1080, 1},    // larger than the minimum: one pixel a unit
      {1600, 900, 1600, 900, 1600, 900, 1},      // exactly the minimum
      {1280, 720, 1600, 900, 1600, 900, 0.8f},   // 16:9, smaller: the minimum, scaled
      {1280, 800, 1600, 900, 1600, 1000, 0.8f},  // 16:10: the width limits, the aspect is kept
      {1600, 700, 1600, 900, 2057.14f, 900, 0.7777778f},  // wide and low: the height limits
      {800, 600, 0, 0, 800, 600, 1},             // no minimum
      {3840, 400, 0, 900, 8640, 900, 0.4444444f},  // only a smallest height
      {480, 270, 1600, 900, 1600, 900, 0.3f},    // whole sizes stay whole (not 1599.9999)
  };
  for (const Case& c : cases) {
    const platform::FormFit fit = platform::FitForm(c.pixelW, c.pixelH, c.minW, c.minH);
    SCOPED_TRACE(::testing::Message() << c.pixelW << "x" << c.pixelH);
    EXPECT_NEAR(fit.width, c.width, 0.01f);
    EXPECT_NEAR(fit.height, c.height, 0.01f);
    // A replay is given the form's size as whole numbers: whole sizes must come out exact.
    if (c.width == std::round(c.width)) {
      EXPECT_EQ(fit.width, c.width);
    }
    if (c.height == std::round(c.height)) {
      EXPECT_EQ(fit.height, c.height);
    }
    EXPECT_NEAR(fit.pixelsPerUnit, c.pixelsPerUnit, 1e-5f);
  }
}

TEST(FitForm, NoSizeForAnEmptyDrawable) {
  // A minimised window has no pixels: no size to give the form, and no division by zero.
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 720}, std::pair{1280, 0}}) {
    const platform::FormFit fit = platform::FitForm(w, h, 1600, 900);
    EXPECT_EQ(fit.width, 0.f);
    EXPECT_EQ(fit.height, 0.f);
    EXPECT_EQ(fit.pixelsPerUnit, 1.f);
  }
}

}  // namespace
