#include "game/child_box_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr int kMaxCellsPerAxis = 1024;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// The grid's reach is widened by this slack: far above the rounding of the box test and of the
// reach itself, so the cells a query visits hold every child it can overlap.
constexpr float kLooseHalf = 0.5f * (1 + 1e-5f), kAbsoluteSlack = 1e-6f;

// Half a size, widened by the slack.
double Loose(float size) { return double(size * kLooseHalf + kAbsoluteSlack); }

// Whether the grid can place a box: sizes of 0 or more, sizes and centre finite. Written so that a
// NaN fails each comparison.
bool Placeable(const TPoint3D& p, float w, float h, float d) {
  constexpr float kMax = std::numeric_limits<float>::max();
  return w >= 0 && w <= kMax && h >= 0 && h <= kMax && d >= 0 && d <= kMax && std::fabs(p.X) <= kMax &&
         std::fabs(p.Y) <= kMax && std::fabs(p.Z) <= kMax;
}

// The cell of coordinate v on an axis of n cells; out-of-range and NaN values are clamped. Inserting
// and querying use this same function, so a centre inside a query's range lands in one of its cells.
int cellOf(double v, double origin, double cell, int n) {
  const double c = std::floor((v - origin) / cell);
  if (!(c >= 0)) return 0;
  if (c > n - 1) return n - 1;
  return int(c);
}

}  // namespace

inline bool TChildBoxIndex::Overlaps(size_t i, const TPoint3D& p, const TPoint3D& s) const {
  // collisionBoites(node, child): half the summed sizes strictly above the distance of the centres
  // on every axis, a NaN failing; an axis that fails ends the test.
  return (s.X + w_[i]) * 0.5f > std::fabs(p.X - x_[i]) && (s.Y + h_[i]) * 0.5f > std::fabs(p.Y - y_[i]) &&
         (s.Z + d_[i]) * 0.5f > std::fabs(p.Z - z_[i]);
}

TRetourCollision TChildBoxIndex::Scan(const TFmxObject* container, const TControl3D* node) {
  TRetourCollision r;
  if (!container || !node) return collisionEnfants(container, node);
  // collisionBoites(node, child) with the node's box read once: the same operations in the same order.
  const TPoint3D p = node->Position;
  const TPoint3D s{node->Width, node->Height, node->Depth};
  for (TFmxObject* child : container->Children()) {
    TControl3D* k = child->AsControl3D();
    if (!k) return collisionEnfants(container, node);  // which reports the child that is not 3D
    const TPoint3D d = p - k->Position;
    const TPoint3D h = (s + TPoint3D{k->Width, k->Height, k->Depth}) * 0.5f;
    if (k->Visible && h.X > std::fabs(d.X) && h.Y > std::fabs(d.Y) && h.Z > std::fabs(d.Z)) {
      r.collision = true;
      r.objet = k;
      return r;
    }
  }
  return r;
}

void TChildBoxIndex::Build(const TFmxObject* container, bool grid) {
  container_ = container;
  fallback_ = false;
  cellStart_.clear();
  cellItems_.clear();
  apart_.clear();
  const size_t n = container ? container->Children().size() : 0;
  nodes_.resize(n);
  for (auto* v : {&x_, &y_, &z_, &w_, &h_, &d_}) v->resize(n);
  for (size_t i = 0; i < n; ++i) {
    TControl3D* k = container->Children()[i]->AsControl3D();
    if (!k) {
      fallback_ = true;
      return;
    }
    nodes_[i] = k;
    x_[i] = k->Position.X, y_[i] = k->Position.Y, z_[i] = k->Position.Z;
    w_[i] = k->Width, h_[i] = k->Height, d_[i] = k->Depth;
  }
  if (!grid || n <= kGridThreshold) return;

  // Bounds of the centres and the widest half-size on X and Z, over the children the grid places.
  std::vector<uint8_t> placed(n);
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
  double reach = 0;
  size_t counted = 0;
  for (size_t i = 0; i < n; ++i) {
    placed[i] = Placeable({x_[i], y_[i], z_[i]}, w_[i], h_[i], d_[i]);
    if (!placed[i]) continue;
    minX = std::min(minX, double(x_[i])), maxX = std::max(maxX, double(x_[i]));
    minZ = std::min(minZ, double(z_[i])), maxZ = std::max(maxZ, double(z_[i]));
    reach = std::max({reach, Loose(w_[i]), Loose(d_[i])});
    ++counted;
  }
  if (counted == 0) minX = maxX = minZ = maxZ = 0;
  // About one child per cell.
  const double spanX = maxX - minX, spanZ = maxZ - minZ;
  double cell = std::sqrt(std::max(spanX * spanZ, 1e-12) / double(std::max<size_t>(counted, 1)));
  cell = std::max({cell, spanX / kMaxCellsPerAxis, spanZ / kMaxCellsPerAxis, 1e-3});
  minX_ = minX, minZ_ = minZ, cell_ = cell, reach_ = reach;
  nx_ = std::clamp(int(spanX / cell) + 1, 1, kMaxCellsPerAxis);
  nz_ = std::clamp(int(spanZ / cell) + 1, 1, kMaxCellsPerAxis);

  // Bucket the children by the cell of their centre, keeping child order within each cell.
  std::vector<uint32_t> cellOfChild(n, kNone);
  cellStart_.assign(size_t(nx_) * nz_ + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    if (!placed[i]) {
      apart_.push_back(i);
      continue;
    }
    cellOfChild[i] = uint32_t(cellOf(z_[i], minZ_, cell_, nz_) * nx_ + cellOf(x_[i], minX_, cell_, nx_));
    ++cellStart_[cellOfChild[i] + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellItems_.resize(cellStart_.back());
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i = 0; i < n; ++i)
    if (cellOfChild[i] != kNone) cellItems_[fill[cellOfChild[i]]++] = i;
}

TRetourCollision TChildBoxIndex::FirstHit(const TControl3D* node) const {
  if (fallback_) return collisionEnfants(container_, node);
  TRetourCollision r;
  if (!node) return r;
  const TPoint3D p = node->Position;
  const TPoint3D s{node->Width, node->Height, node->Depth};
  uint32_t best = kNone;
  if (!UsesGrid() || !Placeable(p, s.X, s.Y, s.Z)) {
    // Every child in order.
    const size_t n = nodes_.size();
    for (size_t i = 0; i < n; ++i) {
      if (Hit(i, p, s)) {
        best = uint32_t(i);
        break;
      }
    }
  } else {
    // A child can only overlap when its centre lies within the summed half-sizes on X and on Z.
    const double rx = Loose(s.X) + reach_, rz = Loose(s.Z) + reach_;
    const int x0 = cellOf(p.X - rx, minX_, cell_, nx_), x1 = cellOf(p.X + rx, minX_, cell_, nx_);
    const int z0 = cellOf(p.Z - rz, minZ_, cell_, nz_), z1 = cellOf(p.Z + rz, minZ_, cell_, nz_);
    for (int cz = z0; cz <= z1; ++cz) {
      for (int cx = x0; cx <= x1; ++cx) {
        const size_t c = size_t(cz) * nx_ + cx;
        for (uint32_t j = cellStart_[c]; j < cellStart_[c + 1]; ++j) {
          const uint32_t i = cellItems_[j];
          if (i >= best) break;  // ascending within a cell: nothing earlier is left here
          if (Hit(i, p, s)) {
            best = i;
            break;
          }
        }
      }
    }
    for (uint32_t i : apart_) {
      if (i >= best) break;
      if (Hit(i, p, s)) {
        best = i;
        break;
      }
    }
  }
  if (best == kNone) return r;
  r.collision = true;
  r.objet = nodes_[best];
  return r;
}

}  // namespace game
