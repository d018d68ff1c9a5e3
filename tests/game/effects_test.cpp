// The feedback on screen: an effect's life (it starts, fades and goes; a new game leaves none), the
// pickup text of every box, the radar in the ship's frame, the brackets, the arrow, the crosshair
// kept clear, the speed needle and the edge of the battle zone.
#include <cmath>
#include "game/effects_frame.h"
#include "gameplay_fixture.h"

namespace {

using game::EventKind;
using game::GameEvent;

// Runs the real form and looks at what would be drawn. Ticks moves the game and the effects on
// together through the shared animator, and Frame turns the form's present state into positions,
// opacities and texts.
class Effects : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The pixel values in the tests rest on this size: the middle of the view is at X = 960.
    F().SetClientSize(1920, 1080);
    F().tirEnnemiEnCours = true;  // no saucer fires unless a test wants it
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) TAnimator::Default().Fire();
  }
  // A frame is a snapshot. After a change to the form it must be computed again, as a kept copy
  // still shows the earlier state; some tests compare the two on purpose.
  game::EffectsFrame Frame() { return game::ComputeEffectsFrame(F()); }
  TPoint3D Ahead(float d) { return Rig().Position + Direction() * d; }
};

TEST_F(Effects, ABurstStartsWhereTheSaucerWasFadesAndGoes) {
  TSphere* s = Saucer(Ahead(3));
  // Tag holds the saucer's remaining life points, so one hit at the starting power of 1 destroys
  // it.
  s->Tag = 1;
  F().toucheTir = true;
  // The shot covers 1.5 units in the tick it is fired and reaches the saucer, 3 units ahead, in
  // the second.
  Ticks(2);
  ASSERT_EQ(F().effects.Bursts().size(), 1u);
  EXPECT_EQ(F().effects.Bursts()[0].position, s->Position);
  game::EffectsFrame fr = Frame();
  ASSERT_EQ(fr.bursts.size(), 1u);
  EXPECT_NEAR(fr.bursts[0].centre.X, 960, 1) << "straight ahead: in the middle of the view";
  const float early = fr.bursts[0].progress;
  Ticks(30);
  fr = Frame();
  ASSERT_EQ(fr.bursts.size(), 1u);
  EXPECT_GT(fr.bursts[0].progress, early);
  // A firing is 0.01 s. The burst began in tick 2, so it is 0.30 s old at the check above and 0.61
  // s old after these ticks.
  Ticks(31);  // past 0.6 s after it started
  EXPECT_TRUE(F().effects.Bursts().empty());
  EXPECT_TRUE(Frame().bursts.empty());
}

TEST_F(Effects, AHitFlashesBrieflyAndTheDamageFlashFades) {
  // Tag is left as the fixture sets it, which is more than one hit at power 1 takes away.
  Saucer(Ahead(3));
  F().toucheTir = true;
  Ticks(2);
  EXPECT_EQ(F().effects.SaucerFlashes().size(), 1u);
  EXPECT_TRUE(F().effects.Bursts().empty()) << "a saucer that survives does not burst";
  Ticks(21);
  EXPECT_TRUE(F().effects.SaucerFlashes().empty());

  // The event goes straight to the effects, so the flash can be measured without a saucer having
  // to shoot.
  F().effects.OnGameEvent({.kind = EventKind::ShipHit, .value = 10});
  const float start = Frame().damage;
  EXPECT_GT(start, 0.5f);
  // The flash is still visible after 15 ticks and must be exactly zero after 31, that is 0.31 s
  // after the hit.
  Ticks(15);
  EXPECT_GT(Frame().damage, 0);
  EXPECT_LT(Frame().damage, start);
  Ticks(16);
  EXPECT_EQ(Frame().damage, 0);
  F().effects.OnGameEvent({.kind = EventKind::ShipHit, .value = 30});
  EXPECT_GT(Frame().damage, start) << "a bigger loss flashes brighter";
}

TEST_F(Effects, ContactPulsesWhileItLastsAndLowShieldKeepsTheVignette) {
  // Half a unit to the side is close enough to touch the ship in each tick, which keeps renewing
  // the pulse.
  Saucer(Rig().Position + TPoint3D(0.5f, 0, 0));
  // The shield has to stay above 20 through the contact, or the check below that there is no
  // vignette would fail.
  F().shield = 50;
  Ticks(5);
  EXPECT_GT(Frame().damage, 0.2f);
  // With the saucers gone nothing renews the pulse, and 11 ticks are enough for it to die out.
  F().dmyEnnemis->DeleteChildren();
  Ticks(11);
  EXPECT_EQ(Frame().damage, 0);
  EXPECT_FALSE(Frame().vignette);
  // No tick runs between this line and the check: the vignette follows the shield value itself,
  // and 20 already counts as low.
  F().shield = 20;
  EXPECT_TRUE(Frame().vignette);
}

TEST_F(Effects, NothingIsLeftAfterANewGame) {
  // These four events fill the different kinds of effect, so a kind that the new game forgot to
  // clear would make Empty() false.
  F().effects.OnGameEvent({.kind = EventKind::SaucerDestroyed});
  F().effects.OnGameEvent({.kind = EventKind::SaucerHit});
  F().effects.OnGameEvent({.kind = EventKind::ShipHit, .value = 10});
  F().effects.OnGameEvent({.kind = EventKind::BonusTaken, .bonus = game::BonusKind::Power, .changed = true});
  EXPECT_FALSE(F().effects.Empty());
  // The order follows the player's way: an empty shield ends the game in the next tick, Rectangle1
  // leads back to the menu, and btnPlay starts the new game.
  F().shield = 0;
  Ticks(1);
  F().Rectangle1Click(nullptr);
  F().btnPlayClick(nullptr);
  EXPECT_TRUE(F().effects.Empty());
  EXPECT_EQ(Frame().damage, 0);
}

// The tag chooses the kind of box, and the shield is set before the box is taken, because a shield
// box gives another text when the shield is full.
struct PickupCase {
  const char* name;
  int tag;
  int shield;
  const char* text;
};

class PickupTexts : public Effects, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupTexts, SayWhatTheBoxChanged) {
  const PickupCase& c = GetParam();
  F().shield = c.shield;
  // A box placed on the ship itself is taken in the first tick.
  Box(Rig().Position, c.tag);
  Ticks(1);
  const game::EffectsFrame fr = Frame();
  ASSERT_EQ(fr.pickups.size(), 1u) << c.name;
  EXPECT_EQ(fr.pickups[0].text, c.text);
  EXPECT_LE(fr.pickups[0].box.Bottom, fr.crosshair.Top) << "above the crosshair, never over it";
  Ticks(60);
  EXPECT_LT(Frame().pickups[0].opacity, 0.9f) << "fading";
  EXPECT_LT(Frame().pickups[0].box.Bottom, fr.pickups[0].box.Bottom) << "rising";
  // 60 + 41 ticks make 1.01 s since the text appeared, and by then it must be gone.
  Ticks(41);
  EXPECT_TRUE(Frame().pickups.empty());
}

// Shield and ammunition texts give the amount gained, range and power texts the new total: the
// range goes from 60 to 70 and the power from 1 to 2. At 99 the shield still takes the full 20.
INSTANTIATE_TEST_SUITE_P(Table, PickupTexts,
                         ::testing::Values(PickupCase{"shield", 1, 60, "+20 shield"},
                                           PickupCase{"shieldAt99", 1, 99, "+20 shield"},
                                           PickupCase{"shieldFull", 1, 100, "shield full"},
                                           PickupCase{"ammunition", 2, 100, "+30 ammunition"},
                                           PickupCase{"range", 3, 100, "range 70"},
                                           PickupCase{"power", 4, 100, "power 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The place is given on a disc of radius 1, and height is only a sign: 1 above the ship, -1 below,
// 0 level with it.
struct RadarCase {
  const char* name;
  float heading;
  TPoint3D offset;  // from the ship, in the world
  float x, y;       // expected place on the disc (y ahead)
  int height;
};

class RadarPlaces : public Effects, public ::testing::WithParamInterface<RadarCase> {};

// In the world node's frame the view at heading 0 is along -Z, with +X to the right and +Y up (a
// saucer's dome is on its +Y side); turned 90 degrees to the right, the view is along +X.
TEST_P(RadarPlaces, ShowTheSaucerInTheShipsFrame) {
  const RadarCase& c = GetParam();
  Rig().RotationAngle.Y = c.heading;
  Saucer(Rig().Position + c.offset);
  const game::EffectsFrame fr = Frame();
  ASSERT_EQ(fr.radar.size(), 1u);
  EXPECT_NEAR(fr.radar[0].x, c.x, 0.01f) << c.name;
  EXPECT_NEAR(fr.radar[0].y, c.y, 0.01f) << c.name;
  EXPECT_EQ(fr.radar[0].height, c.height) << c.name;
  EXPECT_TRUE(fr.radar[0].saucer);
}

// The disc spans 150 units, so 30 units ahead gives 30 / 150 = 0.2 and 15 gives 0.1. 600 units
// would give 4, and such a saucer is held at 0.95, on the rim. In the turned case +X has become
// straight ahead.
INSTANTIATE_TEST_SUITE_P(
    Table, RadarPlaces,
    ::testing::Values(RadarCase{"ahead", 0, {0, 0, -30}, 0, 0.2f, 0},
                      RadarCase{"behind", 0, {0, 0, 30}, 0, -0.2f, 0},
                      RadarCase{"left", 0, {-30, 0, 0}, -0.2f, 0, 0},
                      RadarCase{"right", 0, {30, 0, 0}, 0.2f, 0, 0},
                      RadarCase{"above", 0, {0, 10, -15}, 0, 0.1f, 1},
                      RadarCase{"below", 0, {0, -10, -15}, 0, 0.1f, -1},
                      RadarCase{"aheadAfterTurningRight", 90, {30, 0, 0}, 0, 0.2f, 0},
                      RadarCase{"farAwayOnTheRim", 0, {0, 0, -600}, 0, 0.95f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Effects, BoxesShowOnTheRadarInTheirColours) {
  Box(Ahead(20), 2);
  const game::EffectsFrame fr = Frame();
  ASSERT_EQ(fr.radar.size(), 1u);
  EXPECT_FALSE(fr.radar[0].saucer);
  EXPECT_EQ(fr.radar[0].colour, game::BonusColour(game::BonusKind::Ammunition));
}

TEST_F(Effects, BracketsMarkSaucersInViewTheArrowTheNearestOtherwise) {
  Saucer(Ahead(40) + TPoint3D(5, 0, 0));
  TSphere* hidden = Saucer(Ahead(10));
  hidden->Visible = false;
  game::EffectsFrame fr = Frame();
  ASSERT_EQ(fr.brackets.size(), 1u);
  // The saucer is 40 ahead and 5 to the side: the root of 1625 is about 40.3, shown as 40.
  EXPECT_EQ(fr.brackets[0].distance, 40);
  EXPECT_GT(fr.brackets[0].box.Left, 960) << "to the right of the middle";
  EXPECT_FALSE(fr.arrow);

  F().dmyEnnemis->DeleteChildren();
  // The root of 60² + 10² is about 60.8, shown as 61. The second saucer is farther away, so the
  // arrow must choose this one.
  Saucer(Rig().Position + TPoint3D(-60, 0, 10));  // behind on the left
  Saucer(Rig().Position + TPoint3D(100, 0, 0));
  fr = Frame();
  EXPECT_TRUE(fr.brackets.empty());
  ASSERT_TRUE(fr.arrow);
  EXPECT_EQ(fr.arrow->distance, 61);
  EXPECT_LT(fr.arrow->tip.X, 200) << "at the left edge";
  EXPECT_GT(std::abs(std::cos(fr.arrow->angle)), 0.9f) << "pointing left";
  // The angle is measured from the +X direction of the screen, so a cosine near -1 means left.
  EXPECT_LT(std::cos(fr.arrow->angle), 0);
}

TEST_F(Effects, NoBracketCoversTheCrosshair) {
  // Seen from 20 units these three lie almost on the line of sight, where a tight bracket would
  // run through the crosshair. Their boxes have to reach around it instead.
  for (float dx : {0.f, 0.3f, -0.6f}) Saucer(Ahead(20) + TPoint3D(dx, 0.2f, 0));
  Saucer(Ahead(3));  // near: a big bracket
  const game::EffectsFrame fr = Frame();
  ASSERT_EQ(fr.brackets.size(), 4u);
  const TRectF x = fr.crosshair;
  for (const game::Bracket& b : fr.brackets) {
    // The marks run along the box's edges: every edge lies outside the crosshair's box.
    EXPECT_TRUE(b.box.Left < x.Left && b.box.Right > x.Right && b.box.Top < x.Top && b.box.Bottom > x.Bottom);
  }
}

TEST_F(Effects, TheNeedleFollowsTheSpeedBothWays) {
  EXPECT_FLOAT_EQ(Frame().needle, 0.5f);
  F().vitesse = -0.15f;  // full speed ahead
  EXPECT_FLOAT_EQ(Frame().needle, 1);
  F().vitesse = 0.075f;  // half speed back
  EXPECT_FLOAT_EQ(Frame().needle, 0.25f);
}

TEST_F(Effects, LeavingTheBattleZoneWarnsAndOutsideTheSkyTheBackdropShows) {
  Ticks(1);
  EXPECT_FALSE(Frame().leaving);
  EXPECT_TRUE(F().sky->Visible);
  // The sky is a sphere 1000 across, so its surface is 500 from the centre. 300 is outside the
  // battle zone yet inside the sky, and 520 is beyond both.
  Rig().Position = {0, 0, 300};
  Ticks(1);
  EXPECT_TRUE(Frame().leaving);
  EXPECT_FALSE(Frame().backdrop);
  EXPECT_TRUE(F().sky->Visible) << "inside the sphere nothing changes";
  Rig().Position = {0, 0, 520};
  Ticks(1);
  EXPECT_TRUE(Frame().backdrop);
  EXPECT_FALSE(F().sky->Visible);
  EXPECT_EQ(F().sky->Position, F().dmyMonde->Position) << "the sky itself stays where it is";
  bool lit = false, dark = false;
  // 80 ticks are 0.8 s, long enough to catch the warning both shown and hidden.
  for (int i = 0; i < 80; ++i) {
    Ticks(1);
    (Frame().leavingShown ? lit : dark) = true;
  }
  EXPECT_TRUE(lit && dark) << "the warning blinks";
  Rig().Position = {0, 0, 50};
  Ticks(1);
  EXPECT_TRUE(F().sky->Visible);
  EXPECT_FALSE(Frame().leaving);
}

}  // namespace
