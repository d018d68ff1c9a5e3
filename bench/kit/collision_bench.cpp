// collisionEnfants over a container of 10 000 visible children that the probe misses, against the
// limit for this work: a flat loop doing the same box test over arrays of positions and sizes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "framework/control3d.h"
#include "kit/uNVXUtils3D.h"

namespace {

constexpr int kChildren = 10000;

// Children spread on a grid well away from the probe at the origin, sizes varying a little.
TPoint3D childPosition(int i) { return {float(i % 100) * 3 + 10, float((i / 100) % 10) * 3, float(i / 1000) * 3}; }
TPoint3D childSize(int i) { return {1 + float(i % 3) * 0.1f, 1, 1 + float(i % 5) * 0.1f}; }

void BM_CollisionEnfants(benchmark::State& state) {
  TDummy container;
  for (int i = 0; i < kChildren; ++i) {
    auto* c = TFmxObject::Make<TDummy>(&container, &container);
    c->Position = childPosition(i);
    const TPoint3D s = childSize(i);
    c->SetSize(s.X, s.Y, s.Z);
  }
  TDummy probe;
  probe.SetSize(0.5f, 0.5f, 0.5f);
  for (auto _ : state) {
    TRetourCollision r = collisionEnfants(&container, &probe);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_CollisionEnfants);

// The same strict test, first hit returned, over plain arrays.
int flatFirstHit(const std::vector<TPoint3D>& pos, const std::vector<TPoint3D>& size, TPoint3D p, TPoint3D s) {
  for (size_t i = 0; i < pos.size(); ++i) {
    const TPoint3D d = p - pos[i];
    const TPoint3D h = (s + size[i]) * 0.5f;
    if (h.X > std::fabs(d.X) && h.Y > std::fabs(d.Y) && h.Z > std::fabs(d.Z)) return int(i);
  }
  return -1;
}

void BM_FlatLoop(benchmark::State& state) {
  std::vector<TPoint3D> pos, size;
  for (int i = 0; i < kChildren; ++i) {
    pos.push_back(childPosition(i));
    size.push_back(childSize(i));
  }
  const TPoint3D p{0, 0, 0}, s{0.5f, 0.5f, 0.5f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(pos.data());
    int hit = flatFirstHit(pos, size, p, s);
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * kChildren);
}
BENCHMARK(BM_FlatLoop);

}  // namespace
