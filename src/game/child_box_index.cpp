#include "game/child_box_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace game {

namespace {

constexpr int kMaxCellsPerAxis = 1024;
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// The looser test's slack: far above the rounding of the exact single-precision test and of the
// looser test itself.
constexpr float kLooseHalf = 0.5f * (1 + 1e-5f), kAbsoluteSlack = 1e-6f;

// Half a size, widened by the slack. Summing two of them and comparing a distance to the sum keeps
// every pair of boxes of sizes 0 or more that the exact test finds overlapping.
float Loose(float size) { return size * kLooseHalf + kAbsoluteSlack; }

// The cell of coordinate v on an axis of n cells; out-of-range and NaN values are clamped. Inserting
// and querying use this same function, so a centre inside a query's range lands in one of its cells.
int cellOf(double v, double origin, double cell, int n) {
  const double c = std::floor((v - origin) / cell);
  if (!(c >= 0)) return 0;
  if (c > n - 1) return n - 1;
  return int(c);
}

// A child as a 3D node, or null. The containers hold one or two classes of node, so the classes
// already known to be 3D nodes are remembered (by the address of their type information) and a
// child of one of them needs no dynamic cast.
TControl3D* as3D(TFmxObject* o) {
  thread_local const std::type_info* known[4] = {};
  const std::type_info* type = &typeid(*o);
  for (const std::type_info* k : known) {
    if (k == type) return static_cast<TControl3D*>(o);
    if (!k) break;
  }
  auto* n = dynamic_cast<TControl3D*>(o);
  if (n) {
    for (const std::type_info*& k : known) {
      if (!k) {
        k = type;
        break;
      }
    }
  }
  return n;
}

}  // namespace

TChildBoxIndex::Box TChildBoxIndex::Box::Of(const TControl3D& n) {
  const TPoint3D p = n.Position;
  constexpr float kMax = std::numeric_limits<float>::max();
  // Written so that a NaN fails each comparison.
  const bool sizesOk = n.Width >= 0 && n.Width <= kMax && n.Height >= 0 && n.Height <= kMax && n.Depth >= 0 &&
                       n.Depth <= kMax;
  const bool centreOk = std::fabs(p.X) <= kMax && std::fabs(p.Y) <= kMax && std::fabs(p.Z) <= kMax;
  return {p.X, p.Y, p.Z, Loose(n.Width), Loose(n.Height), Loose(n.Depth), !(sizesOk && centreOk)};
}

inline bool TChildBoxIndex::Hit(const Entry& e, const Query& q) {
  const Box& a = e.box;
  const Box& b = q.box;
  // Bitwise operators: no branch per axis in this hot test.
  const bool candidate = a.exactOnly | b.exactOnly |
                         ((std::fabs(b.x - a.x) < b.hw + a.hw) & (std::fabs(b.y - a.y) < b.hh + a.hh) &
                          (std::fabs(b.z - a.z) < b.hd + a.hd));
  if (!candidate) [[likely]]
    return false;
  return e.node->Visible && collisionBoites(q.node, e.node).collision;
}

TRetourCollision TChildBoxIndex::Scan(const TFmxObject* container, const TControl3D* node) {
  TRetourCollision r;
  if (!container || !node) return collisionEnfants(container, node);
  for (TFmxObject* child : container->Children()) {
    TControl3D* k = as3D(child);
    if (!k) return collisionEnfants(container, node);  // which reports the child that is not 3D
    if (k->Visible && collisionBoites(node, k).collision) {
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
  entries_.clear();
  cellStart_.clear();
  cellItems_.clear();
  apart_.clear();
  if (!container) return;
  const size_t n = container->Children().size();
  entries_.reserve(n);
  for (TFmxObject* child : container->Children()) {
    TControl3D* k = as3D(child);
    if (!k) {
      fallback_ = true;
      return;
    }
    entries_.push_back({k, Box::Of(*k)});
  }
  if (!grid || n <= kGridThreshold) return;

  // Bounds of the centres and the widest half-size on X and Z, over the children not kept apart.
  auto isApart = [](const Entry& e) { return e.box.exactOnly; };
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
  double reach = 0;
  size_t counted = 0;
  for (const Entry& e : entries_) {
    if (isApart(e)) continue;
    minX = std::min(minX, double(e.box.x)), maxX = std::max(maxX, double(e.box.x));
    minZ = std::min(minZ, double(e.box.z)), maxZ = std::max(maxZ, double(e.box.z));
    reach = std::max({reach, double(e.box.hw), double(e.box.hd)});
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
    const Entry& e = entries_[i];
    if (isApart(e)) {
      apart_.push_back(i);
      continue;
    }
    cellOfChild[i] = uint32_t(cellOf(e.box.z, minZ_, cell_, nz_) * nx_ + cellOf(e.box.x, minX_, cell_, nx_));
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
  const Query q{node, Box::Of(*node)};
  uint32_t best = kNone;
  if (!UsesGrid() || q.box.exactOnly) {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
      if (Hit(entries_[i], q)) {
        best = i;
        break;
      }
    }
  } else {
    // A child can only overlap when its centre lies within the summed half-sizes on X and on Z.
    const double rx = double(q.box.hw) + reach_, rz = double(q.box.hd) + reach_;
    const int x0 = cellOf(q.box.x - rx, minX_, cell_, nx_), x1 = cellOf(q.box.x + rx, minX_, cell_, nx_);
    const int z0 = cellOf(q.box.z - rz, minZ_, cell_, nz_), z1 = cellOf(q.box.z + rz, minZ_, cell_, nz_);
    for (int cz = z0; cz <= z1; ++cz) {
      for (int cx = x0; cx <= x1; ++cx) {
        const size_t c = size_t(cz) * nx_ + cx;
        for (uint32_t j = cellStart_[c]; j < cellStart_[c + 1]; ++j) {
          const uint32_t i = cellItems_[j];
          if (i >= best) break;  // ascending within a cell: nothing earlier is left here
          if (Hit(entries_[i], q)) {
            best = i;
            break;
          }
        }
      }
    }
    for (uint32_t i : apart_) {
      if (i >= best) break;
      if (Hit(entries_[i], q)) {
        best = i;
        break;
      }
    }
  }
  if (best == kNone) return r;
  r.collision = true;
  r.objet = entries_[best].node;
  return r;
}

}  // namespace game
