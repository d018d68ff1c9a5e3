// The flat pictures drawn over the scene: the cockpit leaves the view clear and holds the dashboard,
// the crosshair reads over dark and bright backgrounds.
#include <gtest/gtest.h>

#include "assets/assets.h"
#include "pixels.h"

namespace {

using tavrin::assets::Image;
using namespace tavrin::assets::testing;

// Three overlay pictures are found by name and checked pixel by pixel through the helpers in
// pixels.h. The cockpit tests share this fixture, whose SetUp stops a test before its body when
// the picture is absent, so the bodies can dereference img_ freely. The crosshair and logo tests
// look up their own.
class Cockpit : public ::testing::Test {
 protected:
  void SetUp() override {
    img_ = tavrin::assets::Find("imgTableauBord");
    ASSERT_NE(img_, nullptr);
  }
  const Image* img_ = nullptr;
};

TEST_F(Cockpit, IsClearWhereTheSceneShows) {
  // The points fit a 1920 by 1080 picture with its centre at 960, 540; Alpha checks no bounds, so
  // they must stay inside it.
  const int points[][2] = {{960, 540}, {960, 200}, {960, 760}, {400, 540}, {1520, 540}, {300, 300}, {1620, 300}, {960, 60}};
  for (const auto& p : points) EXPECT_EQ(Alpha(*img_, p[0], p[1]), 0) << p[0] << "," << p[1];
}

TEST_F(Cockpit, ConsoleUnderTheDashboardIsOpaque) {
  // The dashboard layer: bottom 150 pixels, centred, 600 wide (post-it, screen and joystick).
  for (int y = 930; y < 1080; ++y)
    for (int x = 660; x < 1260; ++x) ASSERT_EQ(Alpha(*img_, x, y), 255) << x << "," << y;
  EXPECT_EQ(Alpha(*img_, 960, 830), 255);  // the console's upper shelf
}

TEST_F(Cockpit, MostOfTheViewStaysClear) {
  long opaque = 0;
  // The comparison adds 1 for any alpha above 0, so faint pixels count as covered too.
  for (int y = 0; y < img_->height; ++y)
    for (int x = 0; x < img_->width; ++x) opaque += Alpha(*img_, x, y) > 0;
  EXPECT_LT(static_cast<double>(opaque) / (img_->width * img_->height), 0.25);
}

TEST(Crosshair, HasLightLinesWithADarkOutlineAndClearCorners) {
  const Image* img = tavrin::assets::Find("imgViseur");
  ASSERT_NE(img, nullptr);
  int light = 0, dark = 0;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      const unsigned char* p = PixelAt(*img, x, y);
      // Mid tones count for neither side: opaque pure red has a luminance of about 54.
      if (p[3] > 200 && Luminance(p) > 200) ++light;
      if (p[3] > 150 && Luminance(p) < 50) ++dark;
    }
  EXPECT_GT(light, 20);
  EXPECT_GT(dark, 20);
  EXPECT_EQ(Alpha(*img, 0, 0), 0);
  EXPECT_EQ(Alpha(*img, img->width - 1, img->height - 1), 0);
}

TEST(Logo, HasOpaqueLetteringOnAClearBackground) {
  const Image* img = tavrin::assets::Find("Image1");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(Alpha(*img, 0, 0), 0);
  EXPECT_EQ(Alpha(*img, img->width - 1, 0), 0);
  int solid = 0;
  // Only alpha 255 counts, so softened letter edges add nothing.
  for (int x = 0; x < img->width; ++x) solid += Alpha(*img, x, img->height / 2) == 255;
  EXPECT_GT(solid, img->width / 4) << "the title's letters cross the middle row";
}

}  // namespace
