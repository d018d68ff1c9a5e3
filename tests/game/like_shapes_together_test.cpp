// The radar's blips are drawn in an order that keeps like shapes together: fewer switches, and the
// same picture, since a shape never passes an earlier one that it comes near.
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include "game/like_shapes_together.h"

namespace {

using game::LikeShapesTogether;
using game::ShapeToOrder;

ShapeToOrder At(int kind, float x, float y) { return {kind, {x, y, x + 4, y + 4}}; }

int Runs(const std::vector<ShapeToOrder>& s, const std::vector<size_t>& order) {
  int runs = 0;
  for (size_t k = 0; k < order.size(); ++k) runs += k == 0 || s[order[k]].kind != s[order[k - 1]].kind;
  return runs;
}

TEST(LikeShapesTogether, FarApartShapesGatherIntoOneRunPerKind) {
  const std::vector<ShapeToOrder> s = {At(0, 0, 0), At(1, 50, 0), At(0, 100, 0), At(1, 150, 0), At(2, 200, 0),
                                       At(0, 250, 0), At(2, 300, 0)};
  const std::vector<size_t> order = LikeShapesTogether(s);
  EXPECT_EQ(order, (std::vector<size_t>{0, 2, 5, 1, 3, 4, 6}));
  EXPECT_EQ(Runs(s, order), 3);
}

TEST(LikeShapesTogether, AShapeStaysAfterAnEarlierOneItComesNear) {
  // A disc, a square over it, another disc over the square: each must stay over the one before.
  // The far disc at the end joins the first run.
  const std::vector<ShapeToOrder> s = {At(0, 0, 0), At(1, 2, 0), At(0, 4, 0), At(0, 100, 100)};
  EXPECT_EQ(LikeShapesTogether(s), (std::vector<size_t>{0, 3, 1, 2}));
  // Near counts from a few units apart (smoothed edges reach beyond the boxes).
  EXPECT_TRUE(game::ShapesTouch({0, 0, 4, 4}, {8, 0, 12, 4}));
  EXPECT_FALSE(game::ShapesTouch({0, 0, 4, 4}, {12, 0, 16, 4}));
}

TEST(LikeShapesTogether, CrowdedRadarKeepsEveryNearPairInItsOrder) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> where(0, 120);
  for (int round = 0; round < 20; ++round) {
    std::vector<ShapeToOrder> s;
    for (int i = 0; i < 60; ++i) s.push_back(At(int(random() % 3), where(random), where(random)));
    const std::vector<size_t> order = LikeShapesTogether(s);
    ASSERT_EQ(order.size(), s.size());
    std::vector<size_t> place(s.size(), s.size());
    for (size_t k = 0; k < order.size(); ++k) {
      ASSERT_LT(order[k], s.size());
      ASSERT_EQ(place[order[k]], s.size()) << "placed twice";
      place[order[k]] = k;
    }
    for (size_t i = 0; i < s.size(); ++i)
      for (size_t j = i + 1; j < s.size(); ++j)
        if (game::ShapesTouch(s[i].box, s[j].box)) {
          EXPECT_LT(place[i], place[j]) << i << " and " << j;
        }
    // Sorting helps: fewer switches than the shapes' own order.
    std::vector<size_t> asGiven(s.size());
    for (size_t i = 0; i < s.size(); ++i) asGiven[i] = i;
    EXPECT_LE(Runs(s, order), Runs(s, asGiven));
  }
}

}  // namespace
