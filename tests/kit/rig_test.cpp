// The player position rig: its node tree, camera placement, sizes, look-ahead node and lifetime.
#include <gtest/gtest.h>

#include "point_printers.h"

#include <cmath>

#include "kit/NVXPlayerPosition.h"

namespace {

void expectNear(TPoint3D got, TPoint3D want, float tol = 1e-5f) {
  EXPECT_NEAR(got.X, want.X, tol);
  EXPECT_NEAR(got.Y, want.Y, tol);
  EXPECT_NEAR(got.Z, want.Z, tol);
}

// Counts its destructions, to observe what the rig frees.
struct Tracked : TDummy {
  explicit Tracked(TFmxObject* owner, int* count) : TDummy(owner), count_(count) {}
  ~Tracked() override { ++*count_; }
  int* count_;
};

TEST(PlayerPosition, NodeTree) {
  TNVXPlayerPosition rig;
  TDummy* orientation = rig.getDummyOrientation();
  TDummy* dir = rig.getPositionDirection();
  TCamera* cam = rig.getCamera();
  TDummy* next = rig.NextPosition();
  ASSERT_TRUE(orientation && dir && cam && next);

  EXPECT_EQ(orientation->Parent(), &rig);
  EXPECT_EQ(orientation->Position, TPoint3D(0, 0, 0));
  EXPECT_EQ(cam->Parent(), orientation);
  EXPECT_EQ(dir->Parent(), orientation);
  EXPECT_EQ(dir->Position, TPoint3D(0, 0, -0.01f));
  EXPECT_EQ(next->Parent(), nullptr);
  for (TFmxObject* o : {static_cast<TFmxObject*>(orientation), static_cast<TFmxObject*>(dir),
                        static_cast<TFmxObject*>(cam), static_cast<TFmxObject*>(next)})
    EXPECT_EQ(o->Owner(), &rig);
  for (TDummy* d : {orientation, dir, next}) {
    EXPECT_TRUE(d->Locked);
    EXPECT_FALSE(d->Stored);
  }
}

TEST(PlayerPosition, NewRigReadsThirdPersonButLeavesTheCameraAlone) {
  TNVXPlayerPosition rig;
  TCamera fresh;
  TCamera* cam = rig.getCamera();
  EXPECT_EQ(rig.TypePosition(), TNVXTypePosition::thirdPerson);
  EXPECT_EQ(cam->Position, fresh.Position);
  EXPECT_EQ(cam->AngleOfView, fresh.AngleOfView);
  EXPECT_EQ(cam->Target, nullptr);
}

TEST(PlayerPosition, PlacementModes) {
  TNVXPlayerPosition rig;
  TCamera* cam = rig.getCamera();

  rig.SetTypePosition(TNVXTypePosition::thirdPerson);
  EXPECT_EQ(cam->Position, TPoint3D(0, -1, -3));
  EXPECT_EQ(cam->Target, &rig);

  rig.SetTypePosition(TNVXTypePosition::other);  // keeps the place, drops the target
  EXPECT_EQ(rig.TypePosition(), TNVXTypePosition::other);
  EXPECT_EQ(cam->Position, TPoint3D(0, -1, -3));
  EXPECT_EQ(cam->Target, nullptr);

  rig.SetPositionCameraThirdPerson({2, 3, 4});
  rig.SetTypePosition(TNVXTypePosition::firstPerson);
  EXPECT_EQ(cam->Position, TPoint3D(0, 0, 0));
  EXPECT_EQ(cam->Target, nullptr);
}

TEST(PlayerPosition, CameraSettingsLiveOnTheCamera) {
  TNVXPlayerPosition rig;
  rig.SetAngleOfView(60);
  EXPECT_EQ(rig.getCamera()->AngleOfView, 60);
  rig.getCamera()->AngleOfView = 30;
  EXPECT_EQ(rig.AngleOfView(), 30);
  rig.SetPositionCameraThirdPerson({1, 2, 3});
  EXPECT_EQ(rig.getCamera()->Position, TPoint3D(1, 2, 3));
  rig.getCamera()->Position = {4, 5, 6};
  EXPECT_EQ(rig.PositionCameraThirdPerson(), TPoint3D(4, 5, 6));
}

// One row per dimension: the rig's setter, its getter and the node field it sizes.
struct Dimension {
  const char* name;
  void (TNVXPlayerPosition::*set)(float);
  float (TNVXPlayerPosition::*get)() const;
  float TControl3D::*field;
};
const Dimension kDimensions[] = {
    {"Width", &TNVXPlayerPosition::SetWidth, &TNVXPlayerPosition::GetWidth, &TControl3D::Width},
    {"Height", &TNVXPlayerPosition::SetHeight, &TNVXPlayerPosition::GetHeight, &TControl3D::Height},
    {"Depth", &TNVXPlayerPosition::SetDepth, &TNVXPlayerPosition::GetDepth, &TControl3D::Depth},
};

TEST(PlayerPosition, SizesGoToTheThreeNodesNotToTheRig) {
  const TDummy freshNode;
  for (const Dimension& d : kDimensions) {
    SCOPED_TRACE(d.name);
    TNVXPlayerPosition rig;
    TControl3D* sized[] = {rig.getDummyOrientation(), rig.NextPosition(), rig.getPositionDirection()};
    EXPECT_EQ((rig.*d.get)(), 0);
    for (TControl3D* n : sized) EXPECT_EQ(n->*d.field, 0);

    (rig.*d.set)(0.5f);
    EXPECT_EQ((rig.*d.get)(), 0.5f);
    for (TControl3D* n : sized) EXPECT_EQ(n->*d.field, 0.5f);
    EXPECT_EQ(rig.*d.field, freshNode.*d.field);  // the rig's own size is untouched
    EXPECT_EQ(rig.getCamera()->*d.field, TCamera().*d.field);
  }
}

TEST(PlayerPosition, SizeThroughTheNodeInterface) {
  // Code that sizes the rig as a plain 3D node sizes the player.
  TNVXPlayerPosition rig;
  TControl3D& node = rig;
  node.SetSize(0.5f, 0.25f, 2);
  const TDummy* next = rig.NextPosition();
  EXPECT_EQ(TPoint3D(next->Width, next->Height, next->Depth), TPoint3D(0.5f, 0.25f, 2));
  EXPECT_EQ(TPoint3D(rig.GetWidth(), rig.GetHeight(), rig.GetDepth()), TPoint3D(0.5f, 0.25f, 2));
  EXPECT_EQ(rig.Width, TDummy().Width);
}

TEST(PlayerPosition, HeadingAndPitchCarryCameraAndDirectionNode) {
  TNVXPlayerPosition rig;
  rig.Position = {1, 2, 3};
  rig.RotationAngle.Y = 90;
  TDummy* dir = rig.getPositionDirection();
  const TPoint3D offset = dir->AbsolutePosition() - rig.AbsolutePosition();
  EXPECT_NEAR(offset.Length(), 0.01, 1e-6);
  // (0, 0, -0.01) turned a quarter about Y.
  expectNear(offset, {-0.01f, 0, 0}, 1e-6f);
  // The camera's view axis (+Z of its node) turns the same way.
  const glm::vec3 view = glm::vec3(rig.getCamera()->AbsoluteMatrix()[2]);
  EXPECT_NEAR(view.x, 1, 1e-5);
  EXPECT_NEAR(view.z, 0, 1e-5);

  rig.getDummyOrientation()->RotationAngle.X = 30;
  const TPoint3D pitched = dir->AbsolutePosition() - rig.AbsolutePosition();
  EXPECT_NEAR(pitched.Length(), 0.01, 1e-6);
  EXPECT_GT(std::fabs(pitched.Y), 0.004f);  // sin 30 of the 0.01 offset
}

TEST(PlayerPosition, LookAheadNodeIsFree) {
  TNVXPlayerPosition rig;
  TDummy* next = rig.NextPosition();
  next->Position = {4, 5, 6};
  rig.Position = {10, 0, 0};
  rig.RotationAngle = {0, 45, 0};
  expectNear(next->AbsolutePosition(), {4, 5, 6});
  EXPECT_EQ(next->Position, TPoint3D(4, 5, 6));
}

TEST(PlayerPosition, ReplacingTheLookAheadNode) {
  int freed = 0;
  auto* outside = new Tracked(nullptr, &freed);
  {
    TNVXPlayerPosition rig;
    TDummy* original = rig.NextPosition();
    rig.SetWidth(0.5f);
    outside->SetSize(3, 3, 3);

    rig.SetNextPosition(outside);
    EXPECT_EQ(rig.NextPosition(), outside);
    EXPECT_EQ(outside->Width, 3);           // not resized by the replacement
    EXPECT_EQ(original->Owner(), &rig);     // the old one is kept, still the rig's
    rig.SetDepth(0.75f);
    EXPECT_EQ(outside->Depth, 0.75f);       // later sizes go to the new node
    EXPECT_EQ(original->Depth, 0);

    rig.SetNextPosition(nullptr);
    rig.SetHeight(2);                       // no look-ahead node: the other two still sized
    EXPECT_EQ(rig.getDummyOrientation()->Height, 2);
  }
  EXPECT_EQ(freed, 0);  // a replacement is not the rig's to free
  delete outside;
  EXPECT_EQ(freed, 1);
}

TEST(PlayerPosition, DestructionFreesTheTreeAndTheLookAheadNode) {
  int freed = 0;
  auto* rig = new TNVXPlayerPosition;
  new Tracked(rig->getDummyOrientation(), &freed);  // owned by the orientation node
  auto* gameChild = new Tracked(nullptr, &freed);    // a child the user added to the rig
  gameChild->SetParent(rig);
  new Tracked(rig->NextPosition(), &freed);           // owned by the look-ahead node
  delete rig;
  EXPECT_EQ(freed, 3);
}

}  // namespace
