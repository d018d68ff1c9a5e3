#include "kit/NVXHeightUtils.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// The vertex's height, after checking that the mesh really holds it.
float VertexHeight(const TMesh& node, int64_t index) {
  if (index < 0 || index >= int64_t(node.Data.Vertices.size())) throw std::out_of_range("Argument hors limites");
  return node.Data.Vertices[size_t(index)].Position.y;
}

}  // namespace

float hauteurBarycentrique(TPoint3D p1, TPoint3D p2, TPoint3D p3, TPointF pos) {
  // Single precision throughout, each intermediate rounded when stored.
  const float det = (p2.Z - p3.Z) * (p1.X - p3.X) + (p3.X - p2.X) * (p1.Z - p3.Z);
  const float r = 1.0f / det;
  const float l1 = ((p2.Z - p3.Z) * (pos.X - p3.X) + (p3.X - p2.X) * (pos.Y - p3.Z)) * r;
  const float l2 = ((p3.Z - p1.Z) * (pos.X - p3.X) + (p1.X - p3.X) * (pos.Y - p3.Z)) * r;
  const float l3 = 1.0f - l1 - l2;
  return l1 * p1.Y + l2 * p2.Y + l3 * p3.Y;
}

float hauteurSurMaillage(const TMesh& node, TPoint3D P, float scale, int cx, int cz) {
  if (cx <= 0 || cz <= 0) return 0;
  const float hw = float(double(node.Width) * 0.5);
  const float hd = float(double(node.Depth) * 0.5);
  const float cw = float(double(node.Width) / cx);
  const float cd = float(double(node.Depth) / cz);
  const float a = float((double(P.X) + hw) / cw);
  const float b = float((double(P.Z) + hd) / cd);
  // Range test before converting to integers: a column is trunc(a), so the grid holds
  // -1 < a < cx. This also turns away NaN and infinities (zero-sized nodes, wild points).
  if (!(a > -1.0f && a < float(cx)) || !(b > -1.0f && b < float(cz))) return 0;
  const int i = int(std::trunc(a));
  const int j = int(std::trunc(b));
  if (i >= cx || j >= cz || i < 0 || j < 0) return 0;
  const float fx = a - std::trunc(a);
  const float fz = b - std::trunc(b);
  const int64_t base = 4 * (int64_t(j) * cx + i);
  const TPointF at{fx, fz};
  float h;
  if (1.0f - fz >= fx) {
    const float hA = VertexHeight(node, base), hB = VertexHeight(node, base + 1), hD = VertexHeight(node, base + 3);
    h = hauteurBarycentrique({0, hA, 0}, {1, hB, 0}, {0, hD, 1}, at);
  } else {
    const float hB = VertexHeight(node, base + 1), hC = VertexHeight(node, base + 2), hD = VertexHeight(node, base + 3);
    h = hauteurBarycentrique({1, hB, 0}, {1, hC, 1}, {0, hD, 1}, at);
  }
  return h * scale;
}
