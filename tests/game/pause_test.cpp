// Pause: what makes it (the P key, the pad's Start, the window losing its focus), what it freezes
// (everything: the dump, the planets, the joystick's glide), what ends it, and what waits for it.
#include "kit/NVXJoystick.h"
#include "script_fixture.h"

namespace {

class PauseTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Run("click btnPlay\ntick 40\nkeydown z\nkeydown d\ntick 30\nkeyup d\ntick 20");
  }

  // The dump without the pause flag.
  nlohmann::json Unpaused() {
    nlohmann::json d = Dump();
    d.erase("paused");
    return d;
  }
};

TEST_F(PauseTest, NothingChangesWhilePausedButThePauseFlag) {
  const nlohmann::json before = Unpaused();
  EXPECT_EQ(Dump()["paused"], false);
  const float planet = F().planeteGrise->RotationAngle.Y + F().dmyPlaneteGrise->RotationAngle.Y;
  // The on-screen joystick is let go of just before: its knob is gliding back.
  const TPointF stick = F().NVXJoystick1->LocalToAbsolute(F().NVXJoystick1->LocalRect().Center());
  Run("press fMain " + std::to_string(stick.X) + " " + std::to_string(stick.Y) + " left\nmove fMain " +
      std::to_string(stick.X + 30) + " " + std::to_string(stick.Y) + " left\nrelease fMain " +
      std::to_string(stick.X + 30) + " " + std::to_string(stick.Y) + " left");
  const nlohmann::json dragged = Unpaused();
  const TPointF knob = F().NVXJoystick1->Knob()->Position;

  Run("keydown p");
  EXPECT_TRUE(F().Paused());
  EXPECT_TRUE(F().layPause->Visible());
  // Time passes, game keys are pressed: nothing moves, nothing changes.
  Run("tick 300\nkeydown space\nkeydown q\nkeydown escape\ntick 50\nkeyup p\ntick 10");
  nlohmann::json during = Dump();
  EXPECT_EQ(during["paused"], true);
  during.erase("paused");
  EXPECT_EQ(during, dragged);
  EXPECT_EQ(F().planeteGrise->RotationAngle.Y + F().dmyPlaneteGrise->RotationAngle.Y, planet);
  EXPECT_EQ(F().NVXJoystick1->Knob()->Position.X, knob.X);
  EXPECT_NE(before, dragged);  // the drag did turn the ship: the comparison can fail
}

TEST_F(PauseTest, PKeyStartOrAClickResume) {
  struct Case {
    const char* name;
    const char* pause;
    const char* resume;
  };
  for (const Case& c : {Case{"P twice", "keydown p\nkeyup p", "keydown p\nkeyup p"},
                        Case{"Start", "pad connect\npad button start down\npad button start up",
                             "pad button start down\npad button start up"},
                        Case{"command and click", "pause", "click NVXJoystick1"},
                        Case{"command twice, resume twice", "pause\npause", "resume\nresume"}}) {
    Run(c.pause);
    EXPECT_TRUE(F().Paused()) << c.name;
    const nlohmann::json paused = Dump();
    Run(c.resume);
    EXPECT_FALSE(F().Paused()) << c.name;
    EXPECT_FALSE(F().layPause->Visible()) << c.name;
    nlohmann::json resumed = Dump();
    EXPECT_EQ(resumed["paused"], false);
    resumed["paused"] = true;
    EXPECT_EQ(resumed, paused) << c.name;
    Run("tick 5");
    EXPECT_EQ(Dump()["tick"], paused["tick"].get<int>() + 5) << c.name;
  }
}

// A held P repeats: it pauses once, and the next press resumes.
TEST_F(PauseTest, AHeldPauseKeyTogglesOnce) {
  Run("keydown p\nkeydown p\nkeydown p");
  EXPECT_TRUE(F().Paused());
  Run("keyup p\nkeydown p");
  EXPECT_FALSE(F().Paused());
}

// A key let go of during the pause is released at the resume; one pressed during it never was.
TEST_F(PauseTest, ReleasesWaitForTheResume) {
  ASSERT_TRUE(Dump()["state"]["toucheAvancer"]);
  Run("keydown p\nkeyup z\nkeydown s\nkeydown space");
  EXPECT_TRUE(F().toucheAvancer);
  Run("keyup p\nkeydown p");
  EXPECT_FALSE(F().toucheAvancer);
  EXPECT_FALSE(F().toucheReculer);
  EXPECT_FALSE(F().toucheTir);
  EXPECT_EQ(F().vitesseTouche, 0);
}

TEST_F(PauseTest, FocusLossPausesUnlessSwitchedOff) {
  F().pauseOnFocusLoss = false;
  F().FocusChanged(false);
  EXPECT_FALSE(F().Paused());
  F().pauseOnFocusLoss = true;
  F().FocusChanged(true);
  EXPECT_FALSE(F().Paused());
  F().FocusChanged(false);
  EXPECT_TRUE(F().Paused());
}

// Only a game pauses: in the menu P and the command change nothing, and going back to the menu
// ends a pause.
TEST_F(PauseTest, TheMenuDoesNotPause) {
  Run("pause\nclick Rectangle1");
  EXPECT_FALSE(F().Paused());  // the click landed on the panel: it resumed
  F().btnPlayClick(nullptr);
  Run("set shield 0\ntick\nclick Rectangle1");
  ASSERT_EQ(Dump()["screen"], "menu");
  Run("keydown p\npause\ntick 3");
  EXPECT_FALSE(F().Paused());
  EXPECT_FALSE(F().layPause->Visible());
  EXPECT_FALSE(TAnimator::Default().Paused());
}

TEST_F(PauseTest, BadLinesAreRefused) {
  EXPECT_NE(Refused("pause now").find("pause: expected 0 arguments"), std::string::npos);
  EXPECT_NE(Refused("resume 1").find("resume: expected 0 arguments"), std::string::npos);
  EXPECT_FALSE(F().Paused());
}

}  // namespace
