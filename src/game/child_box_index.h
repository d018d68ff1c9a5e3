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
  // The box test's query.
  struct Query {
    const TControl3D* node;
    Box box;
  };
  // Children are tested this many at a time, with no branch: the looser test over a block vectorises.
  static constexpr size_t kBlock = 8;
  // Whether child i passes the looser test, which picks the candidates (it never drops a child that
  // the exact test keeps).
  bool Candidate(size_t i, const Query& q) const;
  // Whether candidate i is visible and overlaps the query by the exact test, which decides.
  bool Confirmed(size_t i, const Query& q) const;
  // Whether child i is visible and overlaps the query.
  bool Hit(size_t i, const Query& q) const { return Candidate(i, q) && Confirmed(i, q); }

  const TFmxObject* container_ = nullptr;
  bool fallback_ = false;  // a child is not a 3D node: defer to collisionEnfants, which reports it
  // The children's boxes as copied at Build, in child order, one array per field; the box arrays
  // are padded to whole blocks with boxes that match nothing (a NaN centre).
  std::vector<TControl3D*> nodes_;
  std::vector<float> x_, y_, z_, hw_, hh_, hd_;
  std::vector<uint8_t> exactOnly_;
  // Grid over the children's centres (X, Z); the children left to the exact test are kept apart and
  // tested by every query.
  double minX_ = 0, minZ_ = 0, cell_ = 1, reach_ = 0;
  int nx_ = 0, nz_ = 0;
  std::vector<uint32_t> cellStart_;  // nx * nz + 1 offsets into cellItems_
  std::vector<uint32_t> cellItems_;  // child indices, ascending within a cell
  std::vector<uint32_t> apart_;      // child indices tested by every query
};

}  // namespace game
