// The virtual joystick: drags that turn the rig, the knob and its recentring, movement vectors and
// key-driven steering.
#include <gtest/gtest.h>

#include "point_printers.h"

#include <cmath>
#include <glm/glm.hpp>

#include "framework/animation.h"
#include "framework/viewport3d.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/uNVXUtils3D.h"

namespace {

// Button states as they arrive with each mouse event. The joystick reads the Left flag here,
// rather than the reported button, to tell a drag from a plain move, so releases are sent with
// kNone.
constexpr TShiftState kLeft{.Left = true};
constexpr TShiftState kRight{.Right = true};
constexpr TShiftState kNone{};

// Compares each component with an absolute tolerance, so a failure names the axis that is off. The
// default suits the vectors used here, whose components stay within a few units of zero.
void expectNear(TPoint3D got, TPoint3D want, float tol = 1e-5f) {
  EXPECT_NEAR(got.X, want.X, tol);
  EXPECT_NEAR(got.Y, want.Y, tol);
  EXPECT_NEAR(got.Z, want.Z, tol);
}

// Runs the animation timer for `seconds` of clock time.
void runTimer(double seconds) {
  // Rounds to the nearest tick because the quotient can land just below a whole number, where a
  // plain cast to int would drop the last tick.
  for (int i = 0; i < int(std::lround(seconds / TAnimator::kInterval)); ++i) TAnimator::Default().Fire();
}

// The game's arrangement: a 150 x 150 joystick steering a rig that stands in a world node.
class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    // TAnimator::Default() is shared by all tests in the process, so it is reset before and after
    // each one. Otherwise a glide left running by one test would be counted by RunningCount() in
    // the next.
    TAnimator::Default().Reset();
    world = TFmxObject::Make<TDummy>(&viewport, &viewport, "hSol");
    rig = TFmxObject::Make<TNVXPlayerPosition>(&viewport, world, "rig");
    // With the default sensitivity of 90, this size makes one unit of drag worth 90 / 150 = 0.6
    // degrees. The expected angles below rest on that: 15 units give 9 degrees, 20 give 12.
    joy.SetSize(150, 150);
    joy.SetPlayerPosition(rig);
    joy.SetViewport3D(&viewport);
    // Has to be set: the default type, jtDeplacement, does not turn the rig when dragged.
    joy.SetJoystickType(TNVXJoystickType::jtOrientationDeplacement);
  }
  void TearDown() override { TAnimator::Default().Reset(); }

  // Heading and pitch live on two different nodes, the rig's Y and its orientation dummy's X, so a
  // test that resets the view has to clear both.
  float heading() const { return rig->RotationAngle.Y; }
  float pitch() const { return rig->getDummyOrientation()->RotationAngle.X; }
  TPointF knob() const { return joy.Knob()->Position; }
  // Presses and moves but does not release. The button counts as still held afterwards, so a test
  // can go on with MouseMove or must send its own MouseUp.
  void drag(TPointF from, TPointF to) {
    joy.MouseDown(TMouseButton::Left, kLeft, from.X, from.Y);
    joy.MouseMove(kLeft, to.X, to.Y);
  }

  // Members are destroyed in reverse order, so joy goes first, while the viewport it points to
  // still exists. world and rig are plain pointers that the fixture does not delete.
  TViewport3D viewport;
  TDummy* world = nullptr;
  TNVXPlayerPosition* rig = nullptr;
  TNVXJoystick joy;
};

TEST(JoystickConstruction, DiscsAndDefaults) {
  TNVXJoystick joy;
  TCircle* disc = joy.Circle();
  TCircle* knob = joy.Knob();
  ASSERT_TRUE(disc && knob);
  EXPECT_EQ(disc->Parent(), &joy);
  EXPECT_EQ(knob->Parent(), disc);
  EXPECT_EQ(disc->Align(), TAlignLayout::Client);
  EXPECT_EQ(disc->Width(), joy.Width());
  EXPECT_EQ(disc->Fill.Kind, TBrushKind::Gradient);
  EXPECT_EQ(knob->Fill.Kind, TBrushKind::Gradient);
  ASSERT_EQ(disc->Fill.Gradient.Points.size(), 2u);
  ASSERT_EQ(knob->Fill.Gradient.Points.size(), 2u);
  // The knob uses the disc's two colours in the opposite order, which keeps it distinguishable
  // from the disc beneath it.
  EXPECT_EQ(disc->Fill.Gradient.Points[0].Color, 0xFFB6B6B6u);
  EXPECT_EQ(disc->Fill.Gradient.Points[1].Color, 0xFF888888u);
  EXPECT_EQ(knob->Fill.Gradient.Points[0].Color, 0xFF888888u);
  EXPECT_EQ(knob->Fill.Gradient.Points[1].Color, 0xFFB6B6B6u);
  EXPECT_EQ(disc->Stroke.Thickness, 2);
  EXPECT_EQ(knob->Opacity, 0.7f);
  for (TCircle* c : {disc, knob}) {
    EXPECT_FALSE(c->HitTest);  // every mouse event goes to the joystick
    EXPECT_FALSE(c->Stored);
    EXPECT_TRUE(c->Locked);
  }
  EXPECT_TRUE(joy.HitTest);
  EXPECT_TRUE(joy.ShowIntegrateJoystick());
  EXPECT_EQ(joy.Sensitivity(), 90);
  EXPECT_EQ(joy.deplacement(), TPoint3D(1, 0, 1));
  EXPECT_EQ(joy.Acceleration(), 0);
  EXPECT_FALSE(joy.MouseCapture());
  EXPECT_FALSE(joy.AutoCapture);
  EXPECT_EQ(joy.JoystickType(), TNVXJoystickType::jtDeplacement);
}

// The knob is 20 units smaller than the control on each axis, 10 for each side: 40 x 300 gives 20
// x 280. Its resting place is therefore (10, 10) at any of these sizes, the point that the
// recentring tests look for.
TEST(JoystickConstruction, KnobKeepsATenUnitMarginOnEveryResize) {
  struct Case { float w, h, knobW, knobH; } cases[] = {
      {100, 100, 80, 80}, {200, 100, 180, 80}, {150, 150, 130, 130}, {40, 300, 20, 280}};
  TNVXJoystick joy;
  for (const Case& c : cases) {
    joy.SetSize(c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_EQ(joy.Knob()->Width(), c.knobW);
    EXPECT_EQ(joy.Knob()->Height(), c.knobH);
    EXPECT_EQ(joy.Knob()->Position, TPointF(10, 10));
  }
}

TEST_F(Joystick, DragOfFifteenUnitsTurnsNineDegrees) {
  rig->RotationAngle.Y = 30;  // the drag continues from wherever the rig points
  drag({75, 75}, {90, 75});
  // 30 + 15 * 90 / 150 = 39: the turn is added to the starting heading instead of replacing it.
  EXPECT_FLOAT_EQ(heading(), 39);
  EXPECT_FLOAT_EQ(pitch(), 0);
  joy.MouseUp(TMouseButton::Left, kNone, 90, 75);

  drag({75, 75}, {75, 90});  // down lowers the pitch
  EXPECT_FLOAT_EQ(pitch(), -9);
  EXPECT_FLOAT_EQ(heading(), 39);
}

TEST_F(Joystick, EachMoveAppliesOnlyTheChangeSinceThePreviousOne) {
  joy.MouseDown(TMouseButton::Left, kLeft, 75, 75);
  // The steps are 5, 5, 5, -10 and 20, which sum to 25 units. If each move applied its whole
  // distance from the press, the sum would be 5 + 10 + 15 + 5 + 25 = 60 units, or 36 degrees.
  for (float x : {80.f, 85.f, 90.f, 80.f, 100.f}) joy.MouseMove(kLeft, x, 75);
  EXPECT_NEAR(heading(), 15, 1e-4);  // (100 - 75) * 90 / 150
  EXPECT_EQ(joy.PosDepartCurseur(), TPointF(100, 75));
}

TEST_F(Joystick, SensitivityScalesWithTheControlsOwnSize) {
  // Unequal sides show that heading is divided by the width and pitch by the height; a swap of the
  // two would go unnoticed on a square control.
  joy.SetSize(300, 60);
  joy.SetSensitivity(60);
  drag({0, 0}, {30, 6});
  EXPECT_FLOAT_EQ(heading(), 6);   // 30 * 60 / 300
  EXPECT_FLOAT_EQ(pitch(), -6);    // 6 * 60 / 60
}

TEST_F(Joystick, WhatADragTurnsDependsOnTheType) {
  struct Case { TNVXJoystickType type; bool turns; } cases[] = {
      {TNVXJoystickType::jtOrientation, true},
      {TNVXJoystickType::jtDeplacement, false},
      {TNVXJoystickType::jtOrientationDeplacement, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // All three cases share one rig, so the heading left by the previous case is cleared before
    // the next drag.
    rig->RotationAngle.Y = 0;
    joy.SetJoystickType(c.type);
    drag({75, 75}, {95, 75});
    EXPECT_FLOAT_EQ(heading(), c.turns ? 12 : 0);
    EXPECT_EQ(knob(), TPointF(20, 0));  // the knob moves for every type
    joy.MouseUp(TMouseButton::Left, kNone, 95, 75);
  }
}

TEST_F(Joystick, KnobFollowsTheDragFromTheDiscsCorner) {
  drag({75, 75}, {95, 75});
  EXPECT_EQ(knob(), TPointF(20, 0));
  // The knob is placed by the distance from the press, not from the previous move: 60 - 75 = -15,
  // where counting from the last position would give 60 - 95 = -35. The resting offset of 10 is
  // not added either.
  joy.MouseMove(kLeft, 60, 100);
  EXPECT_EQ(knob(), TPointF(-15, 25));
}

TEST_F(Joystick, RightButtonOnlyRecordsTheOffsetAndRecentres) {
  drag({75, 75}, {95, 75});
  joy.MouseUp(TMouseButton::Left, kNone, 95, 75);
  // Lets the glide from the left drag finish, so the knob is at rest before the right press and
  // the later check for (10, 10) is about the right button alone.
  runTimer(0.3);
  const float before = heading();

  joy.MouseDown(TMouseButton::Right, kRight, 40, 50);
  EXPECT_EQ(joy.Offset, TPointF(40, 50));
  EXPECT_EQ(joy.PosDepartCurseur(), TPointF(95, 75));  // a right press starts no drag
  joy.MouseMove(kRight, 120, 120);
  EXPECT_EQ(heading(), before);
  EXPECT_EQ(knob(), TPointF(10, 10));

  // Pushes the knob off its resting place by hand. Without this it would already be at (10, 10),
  // and the check after the release would pass even if nothing recentred it.
  joy.Knob()->Position = {0, 0};
  joy.MouseUp(TMouseButton::Right, kNone, 120, 120);
  runTimer(0.3);
  EXPECT_EQ(knob(), TPointF(10, 10));
}

TEST_F(Joystick, LeftStateDecidesNotTheButtonThatWasPressed) {
  // The button state that comes with the event counts, whatever button the press reports.
  joy.MouseDown(TMouseButton::Right, kLeft, 75, 75);
  EXPECT_EQ(joy.PosDepartCurseur(), TPointF(75, 75));
  joy.MouseMove(kLeft, 90, 75);
  EXPECT_FLOAT_EQ(heading(), 9);
}

TEST_F(Joystick, NoRigOrNoViewportMovesNothing) {
  for (int missing = 0; missing < 2; ++missing) {
    SCOPED_TRACE(missing == 0 ? "no viewport" : "no rig");
    joy.SetViewport3D(missing == 0 ? nullptr : &viewport);
    // Each pass puts back the link that the other one removed, so exactly one of the two is
    // missing. The angles can still be read through the fixture's own rig pointer.
    joy.SetPlayerPosition(missing == 0 ? rig : nullptr);
    drag({75, 75}, {100, 100});
    // Calls the turning step directly too, so that its result is checked without relying on a
    // guard in the mouse handlers.
    joy.SetangleDeVue({140, 140});
    EXPECT_EQ(heading(), 0);
    EXPECT_EQ(pitch(), 0);
    EXPECT_EQ(knob(), TPointF(10, 10));
  }
}

TEST_F(Joystick, ReleaseGlidesTheKnobBackAndKeepsTheView) {
  drag({75, 75}, {115, 95});
  ASSERT_EQ(knob(), TPointF(40, 20));
  const float h = heading(), p = pitch();
  joy.MouseUp(TMouseButton::Left, kNone, 115, 95);
  // Stops partway: strict bounds on both axes show that the knob is moving, neither still at its
  // release point (40, 20) nor already snapped to (10, 10).
  runTimer(0.1);
  EXPECT_GT(knob().X, 10);
  EXPECT_LT(knob().X, 40);
  EXPECT_GT(knob().Y, 10);
  EXPECT_LT(knob().Y, 20);
  // Brings the total to 0.25 seconds, by which time the glide must have ended and landed exactly
  // on the resting place.
  runTimer(0.15);
  EXPECT_EQ(knob(), TPointF(10, 10));
  EXPECT_EQ(heading(), h);
  EXPECT_EQ(pitch(), p);
  EXPECT_EQ(TAnimator::Default().RunningCount(), 0u);
  EXPECT_EQ(joy.Knob()->ChildrenCount(), 0);  // the glide's animations are gone
}

TEST_F(Joystick, ANewDragIsNotFoughtByTheGlide) {
  drag({75, 75}, {115, 95});
  joy.MouseUp(TMouseButton::Left, kNone, 115, 95);
  runTimer(0.05);  // mid-glide
  drag({75, 75}, {95, 100});
  // Long enough for a surviving glide to pull the knob towards (10, 10). It must instead stay
  // where the new drag put it, at (95 - 75, 100 - 75) = (20, 25).
  runTimer(0.1);
  EXPECT_EQ(knob(), TPointF(20, 25));
  EXPECT_EQ(joy.Knob()->ChildrenCount(), 0);
}

TEST_F(Joystick, FreedWhileTheKnobGlides) {
  // Made without owner or parent, so the test has to delete it itself and can choose to do so in
  // mid-glide.
  auto* other = TFmxObject::Make<TNVXJoystick>(nullptr, nullptr);
  other->SetSize(150, 150);
  other->MouseDown(TMouseButton::Left, kLeft, 75, 75);
  other->MouseUp(TMouseButton::Left, kNone, 75, 75);
  // A press and release without movement still starts the glide, which runs as two animations.
  // Asserting this first gives the zero after the delete its meaning.
  ASSERT_EQ(TAnimator::Default().RunningCount(), 2u);
  delete other;
  EXPECT_EQ(TAnimator::Default().RunningCount(), 0u);
  runTimer(0.3);  // nothing left to touch the freed knob
}

TEST_F(Joystick, LeavingTheControlRecentres) {
  drag({75, 75}, {115, 95});
  // No MouseUp is sent: leaving the control must be enough to bring the knob back, even with the
  // button still held.
  joy.DoMouseLeave();
  runTimer(0.25);
  EXPECT_EQ(knob(), TPointF(10, 10));
}

TEST_F(Joystick, RecentringResetsAccelerationForTheMovingTypes) {
  struct Case { TNVXJoystickType type; float after; } cases[] = {
      {TNVXJoystickType::jtOrientation, 0.5f},
      {TNVXJoystickType::jtDeplacement, 0},
      {TNVXJoystickType::jtOrientationDeplacement, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    joy.SetJoystickType(c.type);
    // Set again for each case, because recentring in a moving type clears it to 0.
    joy.SetAcceleration(0.5f);
    joy.initialiserJoystick();
    EXPECT_EQ(joy.Acceleration(), c.after);
  }
}

TEST_F(Joystick, HiddenDiscsStillSteer) {
  joy.SetShowIntegrateJoystick(false);
  EXPECT_FALSE(joy.Circle()->Visible());
  EXPECT_FALSE(joy.Knob()->Visible());
  drag({75, 75}, {90, 75});
  EXPECT_FLOAT_EQ(heading(), 9);
  joy.SetShowIntegrateJoystick(true);
  EXPECT_TRUE(joy.Circle()->Visible());
  EXPECT_TRUE(joy.Knob()->Visible());
}

TEST_F(Joystick, MouseCaptureOnlyPassesChangesOn) {
  joy.AutoCapture = true;  // switched on directly, as a form may do
  // The setter compares with its own stored value, which is still false, so this call changes
  // nothing and AutoCapture keeps what was written to it directly. Only the later switch from true
  // to false turns it off.
  joy.SetMouseCapture(false);
  EXPECT_TRUE(joy.AutoCapture);
  EXPECT_FALSE(joy.MouseCapture());
  joy.SetMouseCapture(true);
  EXPECT_TRUE(joy.AutoCapture);
  EXPECT_TRUE(joy.MouseCapture());
  joy.SetMouseCapture(false);
  EXPECT_FALSE(joy.AutoCapture);
}

TEST_F(Joystick, ShrunkToNothingWhileHeldTurnsNothing) {
  struct Case { float w, h; } cases[] = {{0, 150}, {150, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    rig->RotationAngle = {};
    rig->getDummyOrientation()->RotationAngle = {};
    joy.SetSize(150, 150);
    joy.MouseDown(TMouseButton::Left, kLeft, 75, 75);
    // The size is a divisor in the turn, so a zero side must not reach the division. One zero side
    // stops both axes: at 0 x 150 the pitch stays at 0 although the cursor also moved 20 units
    // down.
    joy.SetSize(c.w, c.h);
    joy.MouseMove(kLeft, 95, 95);
    EXPECT_EQ(heading(), 0);
    EXPECT_EQ(pitch(), 0);
    EXPECT_TRUE(std::isfinite(knob().X) && std::isfinite(knob().Y));
    // Back to size with the button still held: only the movement from here on turns the view.
    joy.SetSize(150, 150);
    // The move made at zero size still advanced the drag's start point to 95, so this one counts
    // 110 - 95 = 15 units, or 9 degrees. Counting from the press at 75 would give 35 units and a
    // jump of 21 degrees.
    joy.MouseMove(kLeft, 110, 95);
    EXPECT_FLOAT_EQ(heading(), 9);
    EXPECT_FLOAT_EQ(pitch(), 0);
    joy.MouseUp(TMouseButton::Left, kNone, 110, 95);
  }
}

TEST_F(Joystick, DirectionByTypeAndWithoutRig) {
  joy.Setdeplacement({1, 1, 1});
  expectNear(joy.direction(), {0, 0, -1});  // the orientation node's -Z, rig untouched
  joy.SetJoystickType(TNVXJoystickType::jtOrientation);
  EXPECT_EQ(joy.direction(), TPoint3D(0, 0, 0));
  joy.SetJoystickType(TNVXJoystickType::jtDeplacement);
  // With no rig there is no view to follow, and direction() returns deplacement as it is, without
  // normalising it.
  joy.SetPlayerPosition(nullptr);
  joy.Setdeplacement({0.5f, -2, 3});
  EXPECT_EQ(joy.direction(), TPoint3D(0.5f, -2, 3));
}

TEST_F(Joystick, DeplacementScalesEachAxis) {
  rig->RotationAngle.Y = 90;
  rig->getDummyOrientation()->RotationAngle.X = 30;
  joy.Setdeplacement({1, 1, 1});
  // Measured with factors of 1, this becomes the reference for the cases below. The scaled vector
  // is not normalised again: at 30 degrees of pitch, dropping the vertical part leaves a length of
  // about 0.87.
  const TPoint3D unit = joy.direction();
  EXPECT_NEAR(unit.Length(), 1, 1e-6);
  joy.Setdeplacement({1, 0, 1});  // the default drops the vertical part
  expectNear(joy.direction(), {unit.X, 0, unit.Z});
  joy.Setdeplacement({-1, 2, 1});
  expectNear(joy.direction(), {-unit.X, 2 * unit.Y, unit.Z});
}

TEST_F(Joystick, DirectionStaysPreciseFarFromTheOrigin) {
  // 0.01 between rig and direction node is far below the spacing of floats out here.
  rig->Position = {20000, -3000, 50000};
  rig->RotationAngle.Y = 37;
  rig->getDummyOrientation()->RotationAngle.X = -12;
  joy.Setdeplacement({1, 1, 1});
  // The expected value comes from a rotation column of the matrix, which holds no position, so it
  // stays exact however far out the rig stands.
  const glm::vec3 back = -glm::vec3(rig->getCamera()->AbsoluteMatrix()[2]);  // opposite the view
  expectNear(joy.direction(), TPoint3D::FromGlm(back));
}

TEST_F(Joystick, SidewaysVectorsAreQuarterTurnsAboutY) {
  joy.SetPlayerPosition(nullptr);  // direction is then deplacement itself
  const TPoint3D cases[] = {{1, 2, 3}, {0, 0, -1}, {-0.6f, 0.1f, 0.8f}};
  for (const TPoint3D& d : cases) {
    joy.Setdeplacement(d);
    // Right maps (x, y, z) to (-z, y, x) and left to (z, y, -x), keeping the height. Facing (0, 0,
    // -1), right is (1, 0, 0) and left (-1, 0, 0).
    expectNear(joy.directionSidewayRight(), {-d.Z, d.Y, d.X});
    expectNear(joy.directionSidewayLeft(), {d.Z, d.Y, -d.X});
  }
  joy.SetJoystickType(TNVXJoystickType::jtOrientation);
  EXPECT_EQ(joy.directionSidewayRight(), TPoint3D(0, 0, 0));
}

// The game's set-up: the world node and the rig both turned 180 degrees about X, the rig at
// (0, 0, 50), deplacement (-1, 1, 1).
class GameSetup : public Joystick {
 protected:
  void SetUp() override {
    // Must run first: it creates the world and rig that the next lines change.
    Joystick::SetUp();
    world->RotationAngle.X = 180;
    rig->RotationAngle.X = 180;
    rig->Position = {0, 0, 50};
    rig->SetTypePosition(TNVXTypePosition::firstPerson);
    joy.Setdeplacement({-1, 1, 1});
  }
  // The camera's view axis (+Z of its node) in the world node's frame.
  TPoint3D viewInWorld() const {
    // Goes from the camera's frame to the scene root and back into the world node's frame. The 0
    // as fourth component leaves out the translation, so the result is a direction and not a
    // point.
    const glm::mat4 m = glm::inverse(world->AbsoluteMatrix()) * rig->getCamera()->AbsoluteMatrix();
    return TPoint3D::FromGlm(glm::normalize(glm::vec3(m * glm::vec4(0, 0, 1, 0))));
  }
  // The camera's axes in the scene root frame: +X is the screen's right, -Y its up.
  glm::vec3 cameraAxis(int i) const { return glm::vec3(rig->getCamera()->AbsoluteMatrix()[i]); }
};

TEST_F(GameSetup, DirectionIsTheViewDirectionInTheWorld) {
  expectNear(joy.direction(), {0, 0, -1});
  expectNear(viewInWorld(), {0, 0, -1});
  // At heading 0 the X component is 0 and cannot show a wrong sign. These turned headings do, and
  // so check the -1 in deplacement's X.
  struct Angles { float heading, pitch; } cases[] = {{90, 0}, {30, -20}, {-135, 45}, {200, 80}};
  for (const Angles& a : cases) {
    SCOPED_TRACE(testing::Message() << a.heading << ", " << a.pitch);
    rig->RotationAngle.Y = a.heading;
    rig->getDummyOrientation()->RotationAngle.X = a.pitch;
    expectNear(joy.direction(), viewInWorld());
  }
}

TEST_F(GameSetup, DragRightTurnsTheViewRightAndDragDownLooksDown) {
  // Taken before any drag, as fixed references: the camera's axes turn with the rig, so reading
  // them later would compare the view with itself.
  const glm::vec3 right = cameraAxis(0), up = -cameraAxis(1), view = cameraAxis(2);
  drag({75, 75}, {90, 75});
  EXPECT_GT(heading(), 0);
  // A turn of 9 degrees gives a dot product of sin 9, about 0.156, so the limit of 0.1 tells a
  // real turn from rounding noise.
  EXPECT_GT(glm::dot(cameraAxis(2), right), 0.1f);  // the view swung towards the screen's right
  joy.MouseUp(TMouseButton::Left, kNone, 90, 75);

  // Undoes the first drag, so the second is measured from the original view; the assertion
  // confirms that no pitch was left over.
  rig->RotationAngle.Y = 0;
  ASSERT_NEAR(glm::dot(cameraAxis(2), view), 1, 1e-5);
  drag({75, 75}, {75, 90});
  EXPECT_LT(pitch(), 0);
  EXPECT_LT(glm::dot(cameraAxis(2), up), -0.1f);  // the view dipped below the horizon
}

// One frame of key steering: flags in, speed out, and how far heading and pitch turned.
struct KeyCase {
  const char* what;
  bool right, left, up, down, goUp, goDown, sideRight, sideLeft;
  // Negative speed is forward: up subtracts sensibility and down adds it. maxspeed is a positive
  // magnitude that bounds both directions.
  float sensibility, speed, maxspeed;
  // wantSpeed is the returned value itself, while wantHeading and wantPitch are changes from the
  // starting angles.
  float wantSpeed, wantHeading, wantPitch;
};

class OrientationKeys : public Joystick, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OrientationKeys, OneFrame) {
  const KeyCase& c = GetParam();
  // Non-zero starting angles reveal a key that overwrites the angle instead of adding to it.
  rig->RotationAngle.Y = 10;
  rig->getDummyOrientation()->RotationAngle.X = -5;
  const float got = joy.OrientationKeyManagement(c.right, c.left, c.up, c.down, c.goUp, c.goDown,
                                                 c.sideRight, c.sideLeft, c.sensibility, c.speed, c.maxspeed);
  EXPECT_FLOAT_EQ(got, c.wantSpeed) << c.what;
  EXPECT_FLOAT_EQ(heading() - 10, c.wantHeading) << c.what;
  EXPECT_FLOAT_EQ(pitch() + 5, c.wantPitch) << c.what;
}

// The limit is checked before the step, not after: -0.14 is inside 0.15 and steps to -0.19, and
// only a call that starts at -0.19 is clamped to -0.15. Up is handled before down, so with both
// held at -0.15, up clamps to -0.15 and down then gives -0.1. Either sideways key counts as up,
// and all of them together still step once, by 0.05 and not 0.15.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrientationKeys,
    ::testing::Values(
        KeyCase{"nothing held", 0, 0, 0, 0, 0, 0, 0, 0, 0.05f, -0.1f, 0.15f, -0.1f, 0, 0},
        KeyCase{"right turns by sensibility", 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0.15f, 0, 2, 0},
        KeyCase{"left turns back", 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0.15f, 0, -2, 0},
        KeyCase{"right and left cancel", 1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0.15f, 0, 0, 0},
        KeyCase{"goUp raises the pitch", 0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0.15f, 0, 0, 3},
        KeyCase{"goDown lowers the pitch", 0, 0, 0, 0, 0, 1, 0, 0, 3, 0, 0.15f, 0, 0, -3},
        KeyCase{"up speeds forward past the limit", 0, 0, 1, 0, 0, 0, 0, 0, 0.05f, -0.14f, 0.15f, -0.19f, 0, 0},
        KeyCase{"up at or past the limit clamps", 0, 0, 1, 0, 0, 0, 0, 0, 0.05f, -0.19f, 0.15f, -0.15f, 0, 0},
        KeyCase{"up exactly at the limit clamps", 0, 0, 1, 0, 0, 0, 0, 0, 0.05f, -0.15f, 0.15f, -0.15f, 0, 0},
        KeyCase{"down at the limit stays", 0, 0, 0, 1, 0, 0, 0, 0, 0.05f, 0.15f, 0.15f, 0.15f, 0, 0},
        KeyCase{"down past the limit clamps", 0, 0, 0, 1, 0, 0, 0, 0, 0.05f, 0.3f, 0.15f, 0.15f, 0, 0},
        KeyCase{"down slows a forward ship", 0, 0, 0, 1, 0, 0, 0, 0, 0.01f, -0.1f, 0.15f, -0.09f, 0, 0},
        KeyCase{"up and down cancel", 0, 0, 1, 1, 0, 0, 0, 0, 0.01f, 0, 0.15f, 0, 0, 0},
        KeyCase{"down works on up's result", 0, 0, 1, 1, 0, 0, 0, 0, 0.05f, -0.15f, 0.15f, -0.1f, 0, 0},
        KeyCase{"sideways left acts like up", 0, 0, 0, 0, 0, 0, 0, 1, 0.05f, 0, 0.15f, -0.05f, 0, 0},
        KeyCase{"sideways right acts like up", 0, 0, 0, 0, 0, 0, 1, 0, 0.05f, 0, 0.15f, -0.05f, 0, 0},
        KeyCase{"up and a sideways key step once", 0, 0, 1, 0, 0, 0, 1, 1, 0.05f, 0, 0.15f, -0.05f, 0, 0}));

TEST_F(Joystick, KeysWithoutRigTouchNothing) {
  joy.SetPlayerPosition(nullptr);
  // Right, up and goUp are all held with a sensibility of 1, so any of them taking effect would
  // show. The speed comes back unchanged.
  EXPECT_EQ(joy.OrientationKeyManagement(true, false, true, false, true, false, false, false, 1, -0.1f, 0.15f),
            -0.1f);
  EXPECT_EQ(heading(), 0);
  EXPECT_EQ(pitch(), 0);
}

// An animation whose OnProcess calls are counted.
TFloatAnimation* countingAnimation(TFmxObject* parent, int* calls) {
  auto* a = TFmxObject::Make<TFloatAnimation>(parent, parent);
  a->PropertyName = "Opacity";
  a->StopValue = 0.5f;
  a->Duration = 10;
  // Captures the pointer, not the number, so the counter has to outlive every call to OnProcess.
  a->OnProcess = [calls](TFmxObject*) { ++*calls; };
  a->Start();
  return a;
}

TEST_F(Joystick, DragStepsProcessTheViewportsOwnAnimations) {
  int direct = 0, nested = 0;
  TFloatAnimation* a = countingAnimation(&viewport, &direct);
  auto* layer = TFmxObject::Make<TLayout>(&viewport, &viewport);
  countingAnimation(layer, &nested);
  // Clears whatever starting the animations may have counted, so the figures below come from
  // traiterAnimations and the drag alone.
  direct = nested = 0;

  traiterAnimations(&viewport);
  EXPECT_EQ(direct, 1);
  EXPECT_EQ(nested, 0);  // grandchildren are not visited
  EXPECT_EQ(a->CurrentTime(), 0);  // a zero step

  // One processing pass per move with the left button held: this drag and the next move take the
  // count from 1 to 3, and the press adds none.
  drag({75, 75}, {80, 75});
  joy.MouseMove(kLeft, 85, 75);
  EXPECT_EQ(direct, 3);
  joy.MouseMove(kNone, 90, 75);  // not a drag
  EXPECT_EQ(direct, 3);
  // A null viewport has to be accepted; returning normally is the whole check.
  traiterAnimations(nullptr);
}

}  // namespace
