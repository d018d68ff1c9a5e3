// The scene conventions the game depends on: Y-down world, camera looking along +Z with -Y up,
// rotation order T * Rx * Ry * Rz.
#include <gtest/gtest.h>

#include "framework/control3d.h"

namespace {

constexpr float kEps = 1e-4f;

glm::vec3 ToEye(const TCamera& cam, TPoint3D worldPoint) {
  return glm::vec3(cam.CameraMatrix() * glm::vec4(worldPoint.ToGlm(), 1));
}

// The game's frame: hSol turned 180 degrees about X, a ship node under it turned 180 about X with a
// heading (Y) and an orientation child with a pitch (X) that carries the camera.
struct ShipFrame : ::testing::Test {
  TDummy world;
  TDummy* hSol = TFmxObject::Make<TDummy>(nullptr, &world, "hSol");
  TDummy* ship = TFmxObject::Make<TDummy>(nullptr, hSol, "ship");
  TDummy* orientation = TFmxObject::Make<TDummy>(nullptr, ship, "orientation");
  TCamera* camera = TFmxObject::Make<TCamera>(nullptr, orientation, "camera");
  void SetUp() override {
    hSol->RotationAngle.X = 180;
    ship->RotationAngle.X = 180;
  }
  // Where the camera looks, in the world frame.
  glm::vec3 Forward() const { return glm::normalize(glm::vec3(camera->AbsoluteMatrix() * glm::vec4(0, 0, 1, 0))); }
};

TEST_F(ShipFrame, TwoHalfTurnsAboutXCancel) {
  const TMatrix3D m = ship->AbsoluteMatrix();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(m[c][r], c == r ? 1.f : 0.f, kEps);
}

TEST_F(ShipFrame, APointOfHSolLiesMirroredInTheWorld) {
  ship->Position = {1, 2, 50};
  const TPoint3D p = ship->AbsolutePosition();
  EXPECT_NEAR(p.X, 1, kEps);
  EXPECT_NEAR(p.Y, -2, kEps);
  EXPECT_NEAR(p.Z, -50, kEps);
}

TEST_F(ShipFrame, RaisingTheHeadingTurnsTheViewRight) {
  ship->RotationAngle.Y = 10;
  const glm::vec3 f = Forward();
  EXPECT_GT(f.x, 0.1f);  // +X is right on screen
  // A point straight ahead before the turn now lies left of the centre.
  const glm::vec3 eye = ToEye(*camera, {0, 0, 10});
  EXPECT_LT(eye.x, 0);
}

TEST_F(ShipFrame, LoweringThePitchLooksDown) {
  orientation->RotationAngle.X = -10;
  EXPECT_GT(Forward().y, 0.1f);  // +Y is down on screen
}

TEST(Conventions, CameraLooksAlongPlusZWithMinusYUp) {
  TDummy root;
  auto* cam = TFmxObject::Make<TCamera>(nullptr, &root, "cam");
  const glm::vec3 ahead = ToEye(*cam, {0, 0, 5});
  EXPECT_NEAR(ahead.z, 5, kEps);
  EXPECT_NEAR(ahead.x, 0, kEps);
  cam->Position = {0, 0, -5};
  auto* target = TFmxObject::Make<TDummy>(nullptr, &root, "t");
  target->Position = {3, 0, 0};
  cam->Target = target;
  const glm::vec3 t = ToEye(*cam, target->Position);
  EXPECT_NEAR(t.x, 0, kEps);
  EXPECT_NEAR(t.y, 0, kEps);
  EXPECT_GT(t.z, 0);
}

TEST(Conventions, DomeOfATurnedSaucerShowsOnTop) {
  TDummy world;
  auto* hSol = TFmxObject::Make<TDummy>(nullptr, &world, "hSol");
  hSol->RotationAngle.X = 180;
  auto* body = TFmxObject::Make<TSphere>(nullptr, hSol, "body");
  body->RotationAngle = {0, 37, 180};
  auto* dome = TFmxObject::Make<TSphere>(nullptr, body, "dome");
  dome->Position = {0, -0.15f, 0};
  // Up on the screen is -Y of the world.
  EXPECT_LT(dome->AbsolutePosition().Y, body->AbsolutePosition().Y - 0.1f);
}

TEST(Conventions, SizeDoesNotScaleChildren) {
  TDummy root;
  auto* planet = TFmxObject::Make<TSphere>(nullptr, &root, "planet");
  planet->SetSize(7, 7, 7);
  auto* ring = TFmxObject::Make<TSphere>(nullptr, planet, "ring");
  ring->Position = {1, 0, 0};
  EXPECT_NEAR(ring->AbsolutePosition().X, 1, kEps);
}

}  // namespace
