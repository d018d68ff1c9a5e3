#pragma once
// TChildBoxIndex: the boxes of a container's children (the saucers, the bonus boxes), copied once
// for a series of box tests against them, such as one tick's shots or the ship's contacts.
//
// FirstHit gives exactly what collisionEnfants(container, node) gives, as long as the children
// have not moved, been resized, added, removed or reordered since Build: the first child in child
// order whose own Visible flag is set and whose box overlaps the node's. The box test is
// collisionBoites's, the same operations in the same order, made on the copied boxes; each child's
// visibility is read live, so a saucer hidden during the series is skipped from then on. Many
// children are also bucketed on a grid over X and Z.
#include <cstdint>
#include <vector>
#include "kit/uNVXUtils3D.h"

namespace game {

class TChildBoxIndex {
 public:
  // Above this many children, and when asked for, Build buckets them on a grid.
  static constexpr size_t kGridThreshold = 64;

  // Copies the boxes of the children of `container` (null: none). `grid`: bucket many children, for
  // long series of tests; a short series is faster without.
  void Build(const TFmxObject* container, bool grid);
  // The first visible child, in child order, whose box overlaps `node`'s.
  TRetourCollision FirstHit(const TControl3D* node) const;
  // The same answer for a single test, walking the children without copying them: what
  // collisionEnfants gives, with a cheaper check that each child is a 3D node.
  static TRetourCollision Scan(const TFmxObject* container, const TControl3D* node);
  // Whether Build made a grid (for tests and benchmarks).
  bool UsesGrid() const { return !cellStart_.empty(); }

 private:
  // Whether child i's copied box overlaps the box at p of size s, by collisionBoites's test.
  bool Overlaps(size_t i, const TPoint3D& p, const TPoint3D& s) const;
  // Whether child i is visible and overlaps the box at p of size s.
  bool Hit(size_t i, const TPoint3D& p, const TPoint3D& s) const { return Overlaps(i, p, s) && nodes_[i]->Visible; }

  const TFmxObject* container_ = nullptr;
  bool fallback_ = false;  // a child is not a 3D node: defer to collisionEnfants, which reports it
  // The children's boxes as copied at Build, in child order, one array per field: centres and sizes.
  std::vector<TControl3D*> nodes_;
  std::vector<float> x_, y_, z_, w_, h_, d_;
  // Grid over the children's centres (X, Z); the children the grid cannot place (a size below 0, a
  // size or centre that is not finite) are kept apart and tested by every query.
  double minX_ = 0, minZ_ = 0, cell_ = 1, reach_ = 0;
  int nx_ = 0, nz_ = 0;
  std::vector<uint32_t> cellStart_;  // nx * nz + 1 offsets into cellItems_
  std::vector<uint32_t> cellItems_;  // child indices, ascending within a cell
  std::vector<uint32_t> apart_;      // child indices tested by every query
};

}  // namespace game
