// What the sound reads from the game: the listener where the ship's camera is and facing where it
// looks, in the frame of the game's events; the speed as a fraction of the limit; the warning's red
// half, in time with the dashboard's blink.
#include <cmath>
#include "game/sound_view.h"
#include "kit/NVXPlayerPosition.h"
#include "script_fixture.h"

namespace {

class SoundViewTest : public ScriptTest {};

TEST_F(SoundViewTest, TheMenuIsNotSpaceAndTheDefaultViewIsStill) {
  EXPECT_FALSE(game::ReadSoundView(*form_).inSpace);
  TForm other;
  EXPECT_FALSE(game::ReadSoundView(other).inSpace);
  EXPECT_EQ(game::ReadSoundView(other).speed, 0);
}

TEST_F(SoundViewTest, TheListenerIsTheShipsCameraInTheEventsFrame) {
  Run("click btnPlay\npatrols off\nturn 90 0\ntick 1");
  const game::SoundView v = game::ReadSoundView(*form_);
  EXPECT_TRUE(v.inSpace);
  // The rig sits in the world node's frame, as the events' positions do: the camera is on it.
  const TPoint3D rig = F().NVXPlayerPosition->Position;
  EXPECT_LT((v.position - rig).Length(), 1.0) << v.position.X << " " << v.position.Y << " " << v.position.Z;
  // Facing where the ship flies: the joystick's direction, which the dump also gives.
  const auto dump = Dump();
  const auto& d = dump["rig"]["direction"];
  const TPoint3D flight{d[0].get<float>(), d[1].get<float>(), d[2].get<float>()};
  EXPECT_GT(v.forward.X * flight.X + v.forward.Y * flight.Y + v.forward.Z * flight.Z, 0.99);
  EXPECT_NEAR(v.forward.Length(), 1, 1e-4);
  EXPECT_NEAR(v.up.Length(), 1, 1e-4);
  EXPECT_NEAR(v.forward.X * v.up.X + v.forward.Y * v.up.Y + v.forward.Z * v.up.Z, 0, 1e-4);
}

TEST_F(SoundViewTest, SpeedIsAFractionOfTheLimitEitherWay) {
  Run("click btnPlay\nset vitesse -0.075");
  EXPECT_NEAR(game::ReadSoundView(*form_).speed, 0.5f, 1e-4);
  Run("set vitesse 0.15");
  EXPECT_NEAR(game::ReadSoundView(*form_).speed, 1.f, 1e-4);
  Run("set vitesse 0");
  EXPECT_EQ(game::ReadSoundView(*form_).speed, 0);
}

TEST_F(SoundViewTest, TheWarningIsRedInTheRedHalfOfEachBlink) {
  Run("click btnPlay\npatrols off\nset shield 10\ntick 1");
  // The text goes white to red in 0.5 s and back: red from about a quarter to three quarters of
  // each second.
  int red = 0, turns = 0;
  bool was = false;
  for (int t = 0; t < 300; ++t) {
    Run("tick 1");
    const bool now = game::ReadSoundView(*form_).warningRed;
    red += now ? 1 : 0;
    turns += now && !was ? 1 : 0;
    was = now;
  }
  EXPECT_EQ(turns, 3) << "one beep a second";
  EXPECT_NEAR(red, 150, 10);
  Run("set shield 50\ntick 1");
  EXPECT_FALSE(game::ReadSoundView(*form_).warningRed) << "the warning stops with the blink";
}

}  // namespace
