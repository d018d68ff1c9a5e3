// The private X server the end-to-end tests watch the game through: each has a display of its own,
// and a window that another program destroys while the test looks at it fails that look, not the
// whole test (the game makes and drops a small window as it starts).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <string>
#include "../app/app_test_env.h"
#include "x_display.h"
// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

namespace {

class XDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testutil::TempPath("xdisplay");
    ::mkdir(dir_.c_str(), 0755);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

TEST_F(XDisplayTest, ServersStartedTogetherHaveTheirOwnDisplays) {
  e2e::XDisplay a(320, 200, File("a.log")), b(320, 200, File("b.log"));
  ASSERT_TRUE(a.Ok()) << a.Error();
  ASSERT_TRUE(b.Ok()) << b.Error();
  EXPECT_NE(a.Name(), b.Name());
}

TEST_F(XDisplayTest, AWindowGoneBeforeItIsLookedAtFailsThatLookOnly) {
  e2e::XDisplay x(320, 200, File("x.log"));
  ASSERT_TRUE(x.Ok()) << x.Error();
  // Another program's window, shown, then destroyed behind the test's back.
  Display* other = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(other, nullptr);
  const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 32, 32, 0, 0, 0);
  XStoreName(other, w, "brief");
  XMapWindow(other, w);
  XSync(other, False);
  EXPECT_EQ(x.WaitForWindow("brief", 10), w);
  XDestroyWindow(other, w);
  XCloseDisplay(other);

  EXPECT_EQ(x.Grab(w).width, 0);
  EXPECT_EQ(x.WaitForWindow("brief", 0.3), 0u);
  // The connection still works.
  EXPECT_EQ(x.WaitForWindow("nothing", 0.1), 0u);
}

}  // namespace
