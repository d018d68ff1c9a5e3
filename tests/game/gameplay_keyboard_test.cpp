// Keyboard controls: which key sets which flag, the pairs that clear each other, the shared step
// and its limits, Escape's immediate stop, the fire latch.
#include <cctype>
#include "gameplay_fixture.h"

namespace {

enum class Flag { Right, Left, Forward, Backward, Fire, None };

struct KeyCase {
  const char* name;
  uint16_t key;
  char32_t keyChar;
  Flag flag;
};

bool FlagOf(TfMain& f, Flag flag) {
  switch (flag) {
    case Flag::Right: return f.toucheDroite;
    case Flag::Left: return f.toucheGauche;
    case Flag::Forward: return f.toucheAvancer;
    case Flag::Backward: return f.toucheReculer;
    case Flag::Fire: return f.toucheTir;
    case Flag::None: break;
  }
  return false;
}

class KeyFlags : public GameplayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFlags, PressSetsOnlyItsFlagAndReleaseClearsIt) {
  const KeyCase& c = GetParam();
  F().KeyDown(c.key, c.keyChar);
  for (Flag other : {Flag::Right, Flag::Left, Flag::Forward, Flag::Backward, Flag::Fire})
    EXPECT_EQ(FlagOf(F(), other), other == c.flag) << c.name;
  F().KeyUp(c.key, c.keyChar);
  for (Flag other : {Flag::Right, Flag::Left, Flag::Forward, Flag::Backward, Flag::Fire})
    EXPECT_FALSE(FlagOf(F(), other)) << c.name;
}

// Letters by the character typed, whatever the key code; arrows by the key code alone.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyFlags,
    ::testing::Values(KeyCase{"D", 0, U'D', Flag::Right}, KeyCase{"d on another key", 81, U'd', Flag::Right},
                      KeyCase{"right arrow", vk::Right, 0, Flag::Right}, KeyCase{"Q", 0, U'Q', Flag::Left},
                      KeyCase{"q", 65, U'q', Flag::Left}, KeyCase{"left arrow", vk::Left, 0, Flag::Left},
                      KeyCase{"Z", 0, U'Z', Flag::Forward}, KeyCase{"z", 87, U'z', Flag::Forward},
                      KeyCase{"up arrow", vk::Up, 0, Flag::Forward}, KeyCase{"S", 0, U'S', Flag::Backward},
                      KeyCase{"s", 83, U's', Flag::Backward}, KeyCase{"down arrow", vk::Down, 0, Flag::Backward},
                      KeyCase{"space", vk::Space, U' ', Flag::Fire},
                      // The key code of W on a layout that types Z is not "Z": it does nothing.
                      KeyCase{"code of Z typing w", 90, U'w', Flag::None},
                      KeyCase{"code 32 without a space", 32, 0, Flag::None}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n + "_" + std::to_string(info.index);
    });

TEST_F(GameplayTest, PressOfOneKeyOfAPairClearsTheOther) {
  F().KeyDown(0, U'd');
  F().KeyDown(0, U'q');  // D still held
  EXPECT_FALSE(F().toucheDroite);
  EXPECT_TRUE(F().toucheGauche);
  F().KeyUp(0, U'q');
  EXPECT_FALSE(F().toucheDroite);
  EXPECT_FALSE(F().toucheGauche);

  F().KeyDown(vk::Up, 0);
  F().KeyDown(vk::Down, 0);
  EXPECT_FALSE(F().toucheAvancer);
  EXPECT_TRUE(F().toucheReculer);
}

TEST_F(GameplayTest, AnyReleaseZeroesTheStepButKeepsHeldFlags) {
  F().KeyDown(0, U'z');
  F().KeyDown(0, U'd');
  EXPECT_FLOAT_EQ(F().vitesseTouche, 0.011f);
  F().KeyUp(112, 0);  // a key with no role
  EXPECT_EQ(F().vitesseTouche, 0);
  EXPECT_TRUE(F().toucheAvancer);
  EXPECT_TRUE(F().toucheDroite);
}

struct RampCase {
  const char* name;
  char32_t key;
  int pressesBelowOne;  // the last press count that leaves the step below 1
  float low, high;      // where the step stops, exclusive bounds
};

class StepRamp : public GameplayTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(StepRamp, GrowsPerPressUntilItFirstReachesOne) {
  const RampCase& c = GetParam();
  for (int i = 0; i < c.pressesBelowOne; ++i) F().KeyDown(0, c.key);
  EXPECT_LT(F().vitesseTouche, 1.0f) << "after " << c.pressesBelowOne << " presses";
  F().KeyDown(0, c.key);
  const float top = F().vitesseTouche;
  EXPECT_GT(top, c.low);
  EXPECT_LT(top, c.high);
  for (int i = 0; i < 50; ++i) F().KeyDown(0, c.key);
  EXPECT_EQ(F().vitesseTouche, top);
}

// A turn key adds 0.01 a press, the accelerate and brake keys 0.001, to the same step.
INSTANTIATE_TEST_SUITE_P(Table, StepRamp,
                         ::testing::Values(RampCase{"turn", U'd', 100, 1.0f, 1.01f},
                                           RampCase{"accelerate", U'z', 1000, 1.0009f, 1.001f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, OnePressStepsTurnAndSpeedEveryTick) {
  F().KeyDown(0, U'd');
  const float heading = Rig().RotationAngle.Y;
  A::gestionClavier(F());
  A::gestionClavier(F());
  EXPECT_NEAR(Rig().RotationAngle.Y - heading, 0.02, 1e-6);
  F().KeyUp(0, U'd');

  F().KeyDown(0, U'z');
  for (int i = 0; i < 3; ++i) A::gestionClavier(F());
  EXPECT_NEAR(F().vitesse, -0.003, 1e-7);
}

TEST_F(GameplayTest, EscapeStopsAtOnceWhileAHeldKeyKeepsAccelerating) {
  F().vitesse = -0.12f;
  F().KeyDown(0, U'z');
  F().KeyDown(vk::Escape, 0);
  EXPECT_EQ(F().vitesse, 0);
  A::gestionClavier(F());
  EXPECT_NEAR(F().vitesse, -0.001, 1e-7);  // from 0 again
  F().KeyUp(vk::Escape, 0);                // the release zeroes the step
  A::gestionClavier(F());
  EXPECT_NEAR(F().vitesse, -0.001, 1e-7);
}

TEST_F(GameplayTest, HoldingSpaceFiresOneShotUntilReleased) {
  F().KeyDown(vk::Space, U' ');
  for (int i = 0; i < 5; ++i) {
    F().KeyDown(vk::Space, U' ');  // repeats of a held key
    A::gestionClavier(F());
  }
  EXPECT_EQ(F().listeBalles->size(), 1u);
  EXPECT_EQ(F().nbBalles, 19);
  F().KeyUp(vk::Space, U' ');
  EXPECT_TRUE(F().tirPossible);
  F().KeyDown(vk::Space, U' ');
  A::gestionClavier(F());
  EXPECT_EQ(F().listeBalles->size(), 2u);
}

TEST_F(GameplayTest, PlayClearsFlagsSetOnTheMenu) {
  A::afficherEcran(F(), 0);
  F().KeyDown(0, U'd');
  F().KeyDown(0, U'z');
  F().KeyDown(vk::Space, U' ');
  F().btnPlayClick(nullptr);
  EXPECT_FALSE(F().toucheDroite || F().toucheAvancer || F().toucheTir);
  EXPECT_TRUE(F().tirPossible);
}

}  // namespace
