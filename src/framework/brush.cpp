/*
 * Blends gradient colours between neighbouring points, and builds two-point vertical ramps.
 */
#include "framework/brush.h"

#include <algorithm>

TAlphaColor TGradient::ColorAt(float t) const {
  if (Points.empty()) return TAlphaColors::Null;
  if (t <= Points.front().Offset) return Points.front().Color;
  for (size_t i = 1; i < Points.size(); ++i) {
    const auto& a = Points[i - 1];
    const auto& b = Points[i];
    if (t <= b.Offset) {
      float span = b.Offset - a.Offset;
      // Points must be in ascending Offset order. Between offsets 0.2 and 0.6, t = 0.3 blends a
      // quarter of the way from a to b.
      return InterpolateColor(a.Color, b.Color, span > 0 ? (t - a.Offset) / span : 1.f);
    }
  }
  return Points.back().Color;
}

TGradient TGradient::Vertical(TAlphaColor bottom, TAlphaColor top, float topOffset) {
  TGradient g;
  g.Style = TGradientStyle::Linear;
  g.Points = {{bottom, 0}, {top, topOffset}};
  // Offset 0 sits at the bottom edge, offset 1 at the top edge.
  g.StartPosition = {0.5f, 1};
  g.StopPosition = {0.5f, 0};
  return g;
}
