/*
 * Checks platform helpers that work on plain strings, so no display or GL context is needed: the
 * message for a missing display, which video drivers show on a screen, and the version read from a
 * GL version string.
 */
#include <gtest/gtest.h>
#include "platform/display_check.h"
#include "platform/window.h"

namespace {

TEST(DisplayCheck, NeedsADisplayName) {
  // The arguments are an X display, a Wayland display and a video driver name, and an empty result
  // means nothing is missing.
  const std::string missing = platform::MissingDisplayMessage(nullptr, nullptr, nullptr);
  EXPECT_NE(missing.find("DISPLAY"), std::string::npos);
  EXPECT_EQ(missing.find('\n'), std::string::npos);  // one line
  EXPECT_EQ(platform::MissingDisplayMessage("", "", ""), missing);  // empty counts as unset
  EXPECT_EQ(platform::MissingDisplayMessage(":0", nullptr, nullptr), "");
  EXPECT_EQ(platform::MissingDisplayMessage(nullptr, "wayland-0", nullptr), "");
  EXPECT_EQ(platform::MissingDisplayMessage(nullptr, nullptr, "offscreen"), "");  // chosen on purpose
}

TEST(DisplayCheck, OffscreenDriversDoNotCount) {
  EXPECT_TRUE(platform::IsOnScreenDriver("x11"));
  EXPECT_TRUE(platform::IsOnScreenDriver("wayland"));
  EXPECT_FALSE(platform::IsOnScreenDriver("offscreen"));
  EXPECT_FALSE(platform::IsOnScreenDriver("dummy"));
  EXPECT_FALSE(platform::IsOnScreenDriver(nullptr));
}

TEST(GlVersion, ParsesTheLeadingNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int major, minor;
  };
  // Later numbers must not be picked up: the first row gives 4 and 5, not 22 and 3.
  const Case cases[] = {
      {"4.5 (Core Profile) Mesa 22.3.6", true, 4, 5},
      {"3.3.0 NVIDIA 535.54", true, 3, 3},
      {"3.1 Mesa 22.3.6", true, 3, 1},
      {"", false, 0, 0},
      {"OpenGL", false, 0, 0},
  };
  for (const Case& c : cases) {
    int major = 0, minor = 0;
    EXPECT_EQ(platform::ParseGlVersion(c.text, major, minor), c.ok) << c.text;
    // After a failed parse the outputs are not pinned down.
    if (c.ok) {
      EXPECT_EQ(major, c.major) << c.text;
      EXPECT_EQ(minor, c.minor) << c.text;
    }
  }
}

}  // namespace
