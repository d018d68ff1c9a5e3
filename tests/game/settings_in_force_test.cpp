// The settings the game applies itself, driven as a player's file or the `setting` command gives
// them: the key bindings (a rebound key works, the old one no longer does, "Reset to defaults"
// brings the game's keys back), invert pitch for the mouse and the pad, the pad's dead zone and
// pausing on focus loss.
#include <cmath>
#include "script_fixture.h"

namespace {

class SettingsInForce : public ScriptTest {
 protected:
  double Pitch() { return Dump()["rig"]["pitch"].get<double>(); }
};

TEST_F(SettingsInForce, AReboundKeyWorksAndTheOldOneNoLongerDoes) {
  Run("click btnPlay\npatrols off\nsetting keys.fire f\nsetting keys.accelerate w\nsetting keys.stop x");
  Run("keydown space\ntick\nkeyup space");
  EXPECT_EQ(Dump()["events"]["playerFired"], 0) << "Space no longer fires";
  Run("keydown f\ntick\nkeyup f");
  EXPECT_EQ(Dump()["events"]["playerFired"], 1);

  Run("keydown z\ntick 5\nkeyup z");
  EXPECT_EQ(Dump()["state"]["vitesse"], 0) << "Z no longer accelerates";
  Run("keydown w\ntick 5\nkeyup w");
  const double moving = Dump()["state"]["vitesse"].get<double>();
  EXPECT_NE(moving, 0);
  Run("keydown up\ntick 5\nkeyup up");  // the arrow, the action's second key, stays
  const double faster = Dump()["state"]["vitesse"].get<double>();
  EXPECT_GT(std::fabs(faster), std::fabs(moving));
  Run("keydown escape");
  EXPECT_EQ(Dump()["state"]["vitesse"], faster) << "Escape no longer stops";
  Run("keyup escape\nkeydown x\nkeyup x");
  EXPECT_EQ(Dump()["state"]["vitesse"], 0);

  // An arrow taken by another action leaves the action that had it.
  Run("setting keys.fire up\nkeydown up\ntick\nkeyup up");
  EXPECT_EQ(Dump()["events"]["playerFired"], 2);
  EXPECT_EQ(Dump()["state"]["vitesse"], 0);

  // "Reset to defaults" on the settings screen brings the game's keys back.
  Run("set shield 0\ntick\nclick Rectangle1");  // the game ends; its "Ok" leads back to the menu
  Run("click btnSettings\nclick btnSettingsReset\nclick btnSettingsClose\nclick btnPlay\npatrols off");
  Run("keydown f\ntick\nkeyup f");
  EXPECT_EQ(Dump()["events"]["playerFired"], 0) << "a new game counts afresh";
  Run("keydown space\ntick\nkeyup space");
  EXPECT_EQ(Dump()["events"]["playerFired"], 1);
}

// Invert pitch turns a drag of the joystick and a push of the stick the other way, by as much.
TEST_F(SettingsInForce, InvertPitchForTheMouseAndThePad) {
  Run("click btnPlay\npatrols off\nturn 0 0\npad connect");
  Run("press NVXJoystick1 75 75\nmove NVXJoystick1 75 60 left\nrelease NVXJoystick1 75 60");
  const double mouseUp = Pitch();
  EXPECT_GT(mouseUp, 0) << "dragging up looks up";
  Run("turn 0 0\npad axis lefty -1\ntick 10\npad axis lefty 0");
  const double padUp = Pitch();
  EXPECT_GT(padUp, 0) << "pushing up looks up";

  Run("setting invertPitch true\nturn 0 0");
  Run("press NVXJoystick1 75 75\nmove NVXJoystick1 75 60 left\nrelease NVXJoystick1 75 60");
  EXPECT_NEAR(Pitch(), -mouseUp, 1e-4);
  Run("turn 0 0\npad axis lefty -1\ntick 10\npad axis lefty 0");
  EXPECT_NEAR(Pitch(), -padUp, 1e-4);
}

// The pad's dead zone from the settings, at the edges of a 40 % zone.
TEST_F(SettingsInForce, ThePadsDeadZone) {
  Run("click btnPlay\npatrols off\nturn 0 0\npad connect\nsetting padDeadZone 40");
  EXPECT_FLOAT_EQ(F().pad.DeadZone(), 0.4f);
  Run("pad axis leftx 0.39\ntick 10");
  EXPECT_EQ(Dump()["rig"]["heading"], 0) << "inside the zone";
  Run("pad axis leftx 0.7\ntick 10\npad axis leftx 0");
  EXPECT_NEAR(Dump()["rig"]["heading"].get<double>(), (0.7 - 0.4) / 0.6 * 0.9 * 10, 1e-4);
}

TEST_F(SettingsInForce, PauseOnFocusLossAndTheFrameRateCorner) {
  Run("click btnPlay\nsetting pauseOnFocusLoss false");
  F().FocusChanged(false);
  EXPECT_FALSE(F().Paused());
  F().FocusChanged(true);
  Run("setting pauseOnFocusLoss true");
  F().FocusChanged(false);
  EXPECT_TRUE(F().Paused());

  EXPECT_FALSE(F().lblFrameRate->Visible());
  Run("setting showFrameRate true");
  EXPECT_TRUE(F().lblFrameRate->Visible());
}

}  // namespace
