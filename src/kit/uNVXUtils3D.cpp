#include "kit/uNVXUtils3D.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "framework/animation.h"
#include "framework/viewport3d.h"

namespace {

// The overlap rule shared by both tests: half the summed sizes strictly exceeds the distance of the
// centres on every axis. Written with `>` so that a NaN on any axis gives false.
inline bool boxesOverlap(const TPoint3D& posA, const TPoint3D& sizeA, const TPoint3D& posB,
                         const TPoint3D& sizeB) {
  const TPoint3D d = posA - posB;
  const TPoint3D h = (sizeA + sizeB) * 0.5f;
  return h.X > std::fabs(d.X) && h.Y > std::fabs(d.Y) && h.Z > std::fabs(d.Z);
}

inline TPoint3D sizeOf(const TControl3D& n) { return {n.Width, n.Height, n.Depth}; }

// The children of a container are nearly always of one class: once a class has been checked to be a
// 3D node, the next child of the very same class skips the (costly) dynamic_cast. Any other class
// goes through dynamic_cast, so the answer is always the one dynamic_cast gives.
class NodeCast {
 public:
  TControl3D* operator()(TFmxObject* o) {
    const std::type_info* t = &typeid(*o);
    if (t == known_) return static_cast<TControl3D*>(o);
    auto* n = dynamic_cast<TControl3D*>(o);
    if (n) known_ = t;
    return n;
  }

 private:
  const std::type_info* known_ = nullptr;
};

}  // namespace

TPoint3D tailleObjet3D(const TControl3D* node) {
  if (!node) return {0, 0, 0};
  return sizeOf(*node);
}

TRetourCollision collisionBoites(const TControl3D* a, TControl3D* b) {
  TRetourCollision r;
  if (!a || !b) return r;
  if (boxesOverlap(a->Position, sizeOf(*a), b->Position, sizeOf(*b))) {
    r.collision = true;
    r.objet = b;
  }
  return r;
}

TRetourCollision collisionEnfants(const TFmxObject* container, const TControl3D* node) {
  TRetourCollision r;
  if (!container || !node) return r;
  // The node's box is the same for every child: read it once.
  const TPoint3D pos = node->Position;
  const TPoint3D size = sizeOf(*node);
  NodeCast asNode;
  const auto& children = container->Children();
  const size_t count = children.size();
  for (size_t i = 0; i < count; ++i) {
    TFmxObject* child = children[i];
    TControl3D* k = asNode(child);
    if (!k) {
      throw EInvalidCast("collisionEnfants: child '" + child->Name + "' of '" + container->Name +
                         "' is not a 3D node");
    }
    if (!k->Visible) continue;
    if (boxesOverlap(pos, size, k->Position, sizeOf(*k))) {
      r.collision = true;
      r.objet = k;
      return r;
    }
  }
  return r;
}

void traiterAnimations(TViewport3D* viewport) {
  if (!viewport) return;
  // Indexed walk, re-reading the size: an animation's handler may add or free children meanwhile.
  const auto& children = viewport->Children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (auto* a = dynamic_cast<TAnimation*>(children[i])) a->ProcessTick(0, 0);
  }
}
