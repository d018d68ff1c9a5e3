// The copied children's boxes used for the tick's many box tests must answer exactly as
// collisionEnfants does: same child, same order, hidden ones skipped, odd sizes and positions.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "framework/control3d.h"
#include "game/child_box_index.h"
#include "game/random.h"

namespace {

struct IndexCase {
  const char* name;
  int children;
  bool grid;
  float spread;  // children and probes within -spread .. spread on X and Z
};

class ChildBoxIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ChildBoxIndex, AnswersAsCollisionEnfantsDoes) {
  const IndexCase& c = GetParam();
  game::TRandomGenerator rnd(uint32_t(c.children) * 7 + (c.grid ? 1 : 0));
  auto coord = [&](float spread) { return (float(rnd.Next(20001)) / 10000.f - 1.f) * spread; };
  TDummy container;
  for (int i = 0; i < c.children; ++i) {
    // Mostly saucers and boxes, some rectangles of other sizes, some hidden, a few with sizes or
    // positions that are not finite, a few exactly on top of each other.
    TControl3D* k = i % 5 == 0 ? static_cast<TControl3D*>(TFmxObject::Make<TExtrudedRectangle>(nullptr, &container))
                               : TFmxObject::Make<TSphere>(nullptr, &container);
    k->Position = {coord(c.spread), coord(3), coord(c.spread)};
    k->SetSize(i % 3 ? 1.f : 0.5f, i % 3 ? 0.3f : 0.5f, i % 7 ? 1.f : 4.f);
    if (i % 11 == 0) k->Visible = false;
    if (i == 13) k->Position.X = std::numeric_limits<float>::quiet_NaN();
    if (i == 17) k->Width = std::numeric_limits<float>::infinity();
    if (i == 23) k->Width = -0.5f;
    if (i == 19) k->Position = static_cast<TControl3D*>(container.Children()[3])->Position;
  }
  game::TChildBoxIndex index;
  index.Build(&container, c.grid);
  EXPECT_EQ(index.UsesGrid(), c.grid && c.children > int(game::TChildBoxIndex::kGridThreshold));

  TDummy probe;
  int hits = 0;
  for (int q = 0; q < 3000; ++q) {
    const float size = q % 50 == 7 ? -0.1f : q % 4 == 0 ? 45.f : (q % 4 == 1 ? 0.5f : 0.2f);
    probe.SetSize(size, size, size);
    probe.Position = {coord(c.spread), coord(3), coord(c.spread)};
    if (q % 97 == 0 && q) {
      // Exactly on a child's centre, or on the limit of its box.
      const auto* k = static_cast<const TControl3D*>(container.Children()[size_t(q) % container.Children().size()]);
      probe.Position = k->Position;
      if (q % 2) probe.Position.X += 0.5f * (k->Width + size);
    }
    const TRetourCollision expected = collisionEnfants(&container, &probe);
    const TRetourCollision got = index.FirstHit(&probe);
    ASSERT_EQ(got.collision, expected.collision) << c.name << " query " << q;
    ASSERT_EQ(got.objet, expected.objet) << c.name << " query " << q;
    const TRetourCollision scanned = game::TChildBoxIndex::Scan(&container, &probe);
    ASSERT_EQ(scanned.objet, expected.objet) << c.name << " query " << q;
    hits += got.collision;
    // Hiding what was hit is seen by the next query, as in a walk of shots.
    if (got.collision && q % 3 == 0) got.objet->Visible = false;
  }
  EXPECT_GT(hits, 50) << "the probes must meet children for the comparison to mean anything";
}

INSTANTIATE_TEST_SUITE_P(Table, ChildBoxIndex,
                         ::testing::Values(IndexCase{"fewScanned", 25, true, 20},
                                           IndexCase{"manyScanned", 2000, false, 150},
                                           IndexCase{"manyOnAGrid", 2000, true, 150},
                                           IndexCase{"denseGrid", 3000, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChildBoxIndexFallback, AChildThatIsNotA3DNodeIsReportedAsCollisionEnfantsReportsIt) {
  TDummy container;
  TFmxObject::Make<TSphere>(nullptr, &container)->Position = {100, 0, 0};
  TFmxObject::Make<TFmxObject>(nullptr, &container);
  game::TChildBoxIndex index;
  index.Build(&container, true);
  TDummy probe;
  EXPECT_THROW(index.FirstHit(&probe), EInvalidCast);
  EXPECT_THROW(game::TChildBoxIndex::Scan(&container, &probe), EInvalidCast);
}

}  // namespace
