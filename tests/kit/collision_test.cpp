// Box collisions: strict overlap of stored positions and sizes, child walks of containers.
#include <gtest/gtest.h>

#include "point_printers.h"

#include <limits>
#include <memory>

#include "framework/control.h"
#include "framework/control3d.h"
#include "kit/uNVXUtils3D.h"

namespace {

struct BoxCase {
  const char* what;
  TPoint3D posA, sizeA, posB, sizeB;
  bool hit;
};

class BoxOverlap : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxOverlap, StrictOverlapOnAllThreeAxes) {
  const BoxCase& c = GetParam();
  TDummy a, b;
  a.Position = c.posA;
  a.SetSize(c.sizeA.X, c.sizeA.Y, c.sizeA.Z);
  b.Position = c.posB;
  b.SetSize(c.sizeB.X, c.sizeB.Y, c.sizeB.Z);
  const TRetourCollision r = collisionBoites(&a, &b);
  EXPECT_EQ(r.collision, c.hit) << c.what;
  EXPECT_EQ(r.objet, c.hit ? &b : nullptr) << c.what;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const TPoint3D kUnit{1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    ::testing::Values(
        BoxCase{"faces touching on X", {0, 0, 0}, kUnit, {1, 0, 0}, kUnit, false},
        BoxCase{"0.999 apart on X", {0, 0, 0}, kUnit, {0.999f, 0, 0}, kUnit, true},
        BoxCase{"faces touching on Y", {0, 0, 0}, kUnit, {0, -1, 0}, kUnit, false},
        BoxCase{"faces touching on Z", {0, 0, 5}, kUnit, {0, 0, 4}, kUnit, false},
        BoxCase{"0.999 apart on Z, negative side", {0, 0, 0}, kUnit, {0, 0, -0.999f}, kUnit, true},
        BoxCase{"overlap on X and Y but not Z", {0, 0, 0}, kUnit, {0.5f, 0.5f, 3}, kUnit, false},
        BoxCase{"different sizes: half sums", {0, 0, 0}, {4, 1, 1}, {2.4f, 0, 0}, {1, 1, 1}, true},
        BoxCase{"different sizes: just out", {0, 0, 0}, {4, 1, 1}, {2.5f, 0, 0}, {1, 1, 1}, false},
        BoxCase{"point inside a box", {0.2f, -0.3f, 0.4f}, {0, 0, 0}, {0, 0, 0}, kUnit, true},
        BoxCase{"point on a face", {0.5f, 0, 0}, {0, 0, 0}, {0, 0, 0}, kUnit, false},
        BoxCase{"two points at the same place", {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, false},
        BoxCase{"NaN position never overlaps", {kNaN, 0, 0}, kUnit, {0, 0, 0}, kUnit, false},
        BoxCase{"NaN size never overlaps", {0, 0, 0}, {1, kNaN, 1}, {0, 0, 0}, kUnit, false}));

TEST(CollisionBoites, RotationIsIgnored) {
  TDummy a, b;
  a.SetSize(4, 0.2f, 0.2f);  // a long thin bar along X
  b.Position = {1.5f, 0, 0};
  ASSERT_TRUE(collisionBoites(&a, &b).collision);
  a.RotationAngle = {0, 90, 0};  // would point along Z if rotations counted
  EXPECT_TRUE(collisionBoites(&a, &b).collision);
  a.RotationAngle = {33, 71, 12};
  b.RotationAngle = {90, 0, 45};
  EXPECT_TRUE(collisionBoites(&a, &b).collision);
}

TEST(CollisionBoites, ComparesStoredPositionsNotWorldPositions) {
  // Same local position under parents far apart: the test still sees them in the same place.
  TDummy left, right;
  left.Position = {-100, 0, 0};
  right.Position = {100, 0, 0};
  auto* a = TFmxObject::Make<TDummy>(&left, &left);
  auto* b = TFmxObject::Make<TDummy>(&right, &right);
  EXPECT_TRUE(collisionBoites(a, b).collision);
  // And nodes whose world boxes overlap are apart when their stored positions are.
  b->Position = {-200, 0, 0};
  EXPECT_FALSE(collisionBoites(a, b).collision);
}

TEST(CollisionBoites, TheSecondNodeIsTheOneNamed) {
  TDummy a, b;
  b.Position = {0.5f, 0, 0};
  const TRetourCollision ab = collisionBoites(&a, &b), ba = collisionBoites(&b, &a);
  EXPECT_TRUE(ab.collision);
  EXPECT_TRUE(ba.collision);
  EXPECT_EQ(ab.objet, &b);
  EXPECT_EQ(ba.objet, &a);
}

TEST(CollisionBoites, AnAbsentNodeOverlapsNothing) {
  TDummy a;
  EXPECT_FALSE(collisionBoites(nullptr, &a).collision);
  EXPECT_FALSE(collisionBoites(&a, nullptr).collision);
}

TEST(TailleObjet3D, SizeOrZero) {
  EXPECT_EQ(tailleObjet3D(nullptr), TPoint3D(0, 0, 0));
  TDummy a;
  a.SetSize(2, 3, 4);
  EXPECT_EQ(tailleObjet3D(&a), TPoint3D(2, 3, 4));
}

// A container at the origin and a probe node of size 1.
class CollisionEnfants : public ::testing::Test {
 protected:
  TDummy* add(TPoint3D pos, bool visible = true, TFmxObject* parent = nullptr) {
    auto* d = TFmxObject::Make<TDummy>(&container, parent ? parent : &container);
    d->Position = pos;
    d->Visible = visible;
    return d;
  }
  TDummy container;
  TDummy probe;
};

TEST_F(CollisionEnfants, NoChildrenOrAllHiddenGivesNothing) {
  TRetourCollision r = collisionEnfants(&container, &probe);
  EXPECT_FALSE(r.collision);
  EXPECT_EQ(r.objet, nullptr);
  add({0, 0, 0}, false);
  add({0.2f, 0, 0}, false);
  r = collisionEnfants(&container, &probe);
  EXPECT_FALSE(r.collision);
  EXPECT_EQ(r.objet, nullptr);
}

TEST_F(CollisionEnfants, NoOverlapGivesNothing) {
  add({5, 0, 0});
  add({0, 0, 1});
  const TRetourCollision r = collisionEnfants(&container, &probe);
  EXPECT_FALSE(r.collision);
  EXPECT_EQ(r.objet, nullptr);
}

TEST_F(CollisionEnfants, FirstHitInChildOrderIsReturned) {
  add({9, 9, 9});
  TDummy* first = add({0.5f, 0, 0});
  TDummy* second = add({0, 0, 0});  // overlaps more, but comes later
  EXPECT_EQ(collisionEnfants(&container, &probe).objet, first);
  // Taken out and added again, a child goes to the end of the order.
  container.RemoveObject(first);
  container.AddObject(first);
  EXPECT_EQ(collisionEnfants(&container, &probe).objet, second);
}

TEST_F(CollisionEnfants, HiddenChildIsSkippedButHiddenContainerIsNot) {
  add({0, 0, 0}, false);
  TDummy* visible = add({0.3f, 0, 0});
  const TRetourCollision r = collisionEnfants(&container, &probe);
  EXPECT_TRUE(r.collision);
  EXPECT_EQ(r.objet, visible);
  container.Visible = false;
  EXPECT_EQ(collisionEnfants(&container, &probe).objet, visible);
}

TEST_F(CollisionEnfants, GrandchildrenAreNotVisited) {
  TDummy* far = add({50, 0, 0});
  add({0, 0, 0}, true, far);  // its stored position would overlap the probe
  EXPECT_FALSE(collisionEnfants(&container, &probe).collision);
}

TEST_F(CollisionEnfants, AChildThatIsNotA3DNodeThrowsInvalidCast) {
  auto* label = TFmxObject::Make<TLayout>(&container, &container, "notANode");
  add({0, 0, 0});
  try {
    collisionEnfants(&container, &probe);
    FAIL() << "expected EInvalidCast";
  } catch (const EInvalidCast& e) {
    EXPECT_NE(std::string(e.what()).find("notANode"), std::string::npos) << e.what();
  }
  // A hit earlier in the order ends the walk before the stray child is reached.
  container.RemoveObject(label);
  container.AddObject(label);
  EXPECT_TRUE(collisionEnfants(&container, &probe).collision);
}

TEST_F(CollisionEnfants, ChildNamedAndProbePassedFirst) {
  // The probe is bigger than the child: only the half-sum matters, and the child is the one named.
  probe.SetSize(10, 10, 10);
  TDummy* child = add({5.2f, 0, 0});
  child->SetSize(0.5f, 0.5f, 0.5f);
  const TRetourCollision r = collisionEnfants(&container, &probe);
  EXPECT_TRUE(r.collision);
  EXPECT_EQ(r.objet, child);
}

}  // namespace
