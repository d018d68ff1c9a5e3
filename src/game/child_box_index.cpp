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

inline bool TChildBoxIndex::Candidate(size_t i, const Query& q) const {
  const Box& b = q.box;
  // Bitwise operators: no branch per axis in this hot test.
  return exactOnly_[i] | b.exactOnly |
         ((std::fabs(b.x - x_[i]) < b.hw + hw_[i]) & (std::fabs(b.y - y_[i]) < b.hh + hh_[i]) &
          (std::fabs(b.z - z_[i]) < b.hd + hd_[i]));
}

inline bool TChildBoxIndex::Confirmed(size_t i, const Query& q) const {
  return nodes_[i]->Visible && collisionBoites(q.node, nodes_[i]).collision;
}

TRetourCollision TChildBoxIndex::Scan(const TFmxObject* container, const TControl3D* node) {
  TRetourCollision r;
  if (!container || !node) return collisionEnfants(container, node);
  // collisionBoites(node, child) with the node's box read once: the same operations in the same order.
  const TPoint3D p = node->Position;
  const TPoint3D s{node->Width, node->Height, node->Depth};
  for (TFmxObject* child : container->Children()) {
    TControl3D* k = as3D(child);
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
  for (auto* v : {&x_, &y_, &z_, &hw_, &hh_, &hd_}) v->clear();
  nodes_.clear();
  exactOnly_.clear();
  cellStart_.clear();
  cellItems_.clear();
  apart_.clear();
  if (!container) return;
  const size_t n = container->Children().size();
  const size_t padded = (n + kBlock - 1) / kBlock * kBlock;
  nodes_.reserve(n);
  for (auto* v : {&x_, &y_, &z_, &hw_, &hh_, &hd_}) v->reserve(padded);
  exactOnly_.reserve(padded);
  for (TFmxObject* child : container->Children()) {
    TControl3D* k = as3D(child);
    if (!k) {
      fallback_ = true;
      return;
    }
    const Box b = Box::Of(*k);
    nodes_.push_back(k);
    x_.push_back(b.x), y_.push_back(b.y), z_.push_back(b.z);
    hw_.push_back(b.hw), hh_.push_back(b.hh), hd_.push_back(b.hd);
    exactOnly_.push_back(b.exactOnly);
  }
  // A NaN centre fails every comparison of the looser test.
  x_.resize(padded, std::numeric_limits<float>::quiet_NaN());
  for (auto* v : {&y_, &z_, &hw_, &hh_, &hd_}) v->resize(padded, 0.f);
  exactOnly_.resize(padded, 0);
  if (!grid || n <= kGridThreshold) return;

  // Bounds of the centres and the widest half-size on X and Z, over the children not kept apart.
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
  double reach = 0;
  size_t counted = 0;
  for (size_t i = 0; i < n; ++i) {
    if (exactOnly_[i]) continue;
    minX = std::min(minX, double(x_[i])), maxX = std::max(maxX, double(x_[i]));
    minZ = std::min(minZ, double(z_[i])), maxZ = std::max(maxZ, double(z_[i]));
    reach = std::max({reach, double(hw_[i]), double(hd_[i])});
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
    if (exactOnly_[i]) {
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
  const Query q{node, Box::Of(*node)};
  uint32_t best = kNone;
  if (!UsesGrid() || q.box.exactOnly) {
    // Every child in order: the looser test over a whole block, then its candidates confirmed in order.
    const size_t n = nodes_.size();
    for (size_t base = 0; base < n && best == kNone; base += kBlock) {
      bool candidate[kBlock];
      for (size_t l = 0; l < kBlock; ++l) candidate[l] = Candidate(base + l, q);
      for (size_t l = 0; l < kBlock && base + l < n; ++l) {
        if (candidate[l] && Confirmed(base + l, q)) {
          best = uint32_t(base + l);
          break;
        }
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
          if (Hit(i, q)) {
            best = i;
            break;
          }
        }
      }
    }
    for (uint32_t i : apart_) {
      if (i >= best) break;
      if (Hit(i, q)) {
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
