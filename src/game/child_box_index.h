#pragma once
// TChildBoxIndex: the boxes of a container's children (the saucers, the bonus boxes), copied once
// for a series of box tests against them, such as one tick's shots or the ship's contacts.
//
// FirstHit gives exactly what collisionEnfants(container, node) gives, as long as the children
// have not moved, been resized, added, removed or reordered since Build: the first child in child
// order whose own Visible flag is set and whose box overlaps the node's. The copied boxes only
// pick the candidates; each candidate is confirmed by collisionBoites on the node itself, and its
// visibility is read then, so a saucer hidden during the series is skipped from then on. Many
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
  // A box as the looser test sees it: centre and half-sizes, widened a little. A box with a size
  // below 0 or a size or centre that is not finite is left to the exact test alone.
  struct Box {
    float x, y, z, hw, hh, hd;
    bool exactOnly;
    static Box Of(const TControl3D& n);
  };
  // A child's box as copied at Build.
  struct Entry {
    TControl3D* node;
    Box box;
  };
  // The box test's query.
  struct Query {
    const TControl3D* node;
    Box box;
  };
  // Whether `e` is visible and overlaps the query. A test a little looser than the exact one picks
  // the candidates (it never drops a child that the exact test keeps); the exact test decides.
  static bool Hit(const Entry& e, const Query& q);

  const TFmxObject* container_ = nullptr;
  bool fallback_ = false;  // a child is not a 3D node: defer to collisionEnfants, which reports it
  std::vector<Entry> entries_;  // in child order
  // Grid over the children's centres (X, Z); the children left to the exact test are kept apart and
  // tested by every query.
  double minX_ = 0, minZ_ = 0, cell_ = 1, reach_ = 0;
  int nx_ = 0, nz_ = 0;
  std::vector<uint32_t> cellStart_;  // nx * nz + 1 offsets into cellItems_
  std::vector<uint32_t> cellItems_;  // child indices, ascending within a cell
  std::vector<uint32_t> apart_;      // child indices tested by every query
};

}  // namespace game
