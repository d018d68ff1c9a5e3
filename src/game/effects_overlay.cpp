#include "game/effects_overlay.h"

#include <algorithm>
#include <cmath>
#include "game/effects_frame.h"
#include "game/form_pictures.h"
#include "game/like_shapes_together.h"
#include "game/uMain.h"

namespace game {
namespace {

TStrokeBrush Stroke(TAlphaColor colour, float thickness) {
  TStrokeBrush s;
  s.Kind = TBrushKind::Solid;
  s.Color = colour;
  s.Thickness = thickness;
  s.Cap = TStrokeCap::Round;
  return s;
}

TTextSettings Text(float size, TAlphaColor colour, TTextAlign align = TTextAlign::Center) {
  TTextSettings t;
  t.Size = size;
  t.Weight = 700;
  t.FontColor = colour;
  t.HorzAlign = align;
  t.VertAlign = TTextAlign::Center;
  return t;
}

// A linear ramp from `inner` at `from` to clear at `to` (unit-square positions).
TBrush EdgeRamp(TAlphaColor inner, TPointF from, TPointF to) {
  TBrush b(TBrushKind::Gradient, inner);
  b.Gradient.Points = {{inner, 0}, {inner & 0x00FFFFFF, 1}};
  b.Gradient.StartPosition = from;
  b.Gradient.StopPosition = to;
  return b;
}

// Red bands along the four edges, `depth` of the shorter side deep, fading inwards; the side bands
// run the whole height, so the corners, where two overlap, are the deepest red.
void EdgeGlow(TCanvas& cv, const TRectF& r, TAlphaColor colour, float depth, float opacity) {
  const float d = std::min(r.Width(), r.Height()) * depth;
  cv.FillRect({r.Left, r.Top, r.Right, r.Top + d}, 0, 0, TCornerType::Round, EdgeRamp(colour, {0, 0}, {0, 1}), opacity);
  cv.FillRect({r.Left, r.Bottom - d, r.Right, r.Bottom}, 0, 0, TCornerType::Round, EdgeRamp(colour, {0, 1}, {0, 0}),
              opacity);
  cv.FillRect({r.Left, r.Top, r.Left + d, r.Bottom}, 0, 0, TCornerType::Round, EdgeRamp(colour, {0, 0}, {1, 0}),
              opacity);
  cv.FillRect({r.Right - d, r.Top, r.Right, r.Bottom}, 0, 0, TCornerType::Round, EdgeRamp(colour, {1, 0}, {0, 0}),
              opacity);
}

// The box of a line of the radar's stems (1.5 thick, round ends).
TRectF Around(TPointF a, TPointF b) {
  return {std::min(a.X, b.X) - 1, std::min(a.Y, b.Y) - 1, std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1};
}

// Four corner marks of a bracket.
void Corners(TCanvas& cv, const TRectF& b, const TStrokeBrush& s, float opacity) {
  const float l = std::min(10.f, b.Width() / 3);
  for (const float x : {b.Left, b.Right})
    for (const float y : {b.Top, b.Bottom}) {
      const float dx = x == b.Left ? l : -l, dy = y == b.Top ? l : -l;
      cv.DrawLine({x, y}, {x + dx, y}, s, opacity);
      cv.DrawLine({x, y}, {x, y + dy}, s, opacity);
    }
}

void Arrow(TCanvas& cv, const EdgeArrow& a, float opacity) {
  const TPointF d{std::cos(a.angle), std::sin(a.angle)}, n{-d.Y, d.X};
  const TPointF tip = a.tip;
  const TPointF back{tip.X - d.X * 22, tip.Y - d.Y * 22};
  const TStrokeBrush s = Stroke(0xFFFF6A4A, 4);
  cv.DrawLine(tip, {back.X + n.X * 12, back.Y + n.Y * 12}, s, opacity);
  cv.DrawLine(tip, {back.X - n.X * 12, back.Y - n.Y * 12}, s, opacity);
  const TPointF label{back.X - d.X * 26, back.Y - d.Y * 26};
  cv.FillText({label.X - 40, label.Y - 10, label.X + 40, label.Y + 10}, std::to_string(a.distance),
              Text(14, 0xFFFF8A6A), opacity);
}

// The radar: a round screen, a mark for the ship, rings, blips with a tick up or down.
void Radar(TCanvas& cv, TPointF c, float r, const std::vector<RadarBlip>& blips, float opacity) {
  const TRectF disc{c.X - r, c.Y - r, c.X + r, c.Y + r};
  cv.FillEllipse(disc, TBrush(TBrushKind::Solid, 0xE0081C24), opacity);
  cv.DrawEllipse(disc, Stroke(0xFF9AA3AE, 3), opacity);
  const TRectF half{c.X - r / 2, c.Y - r / 2, c.X + r / 2, c.Y + r / 2};
  cv.DrawEllipse(half, Stroke(0x6040C8E0, 1), opacity);
  cv.DrawLine({c.X, c.Y - r + 4}, {c.X, c.Y + r - 4}, Stroke(0x4040C8E0, 1), opacity);
  cv.DrawLine({c.X - r + 4, c.Y}, {c.X + r - 4, c.Y}, Stroke(0x4040C8E0, 1), opacity);
  // The ship, pointing up: ahead is up on the radar.
  const TStrokeBrush ship = Stroke(0xFFE8F4FF, 2);
  cv.DrawLine({c.X, c.Y - 5}, {c.X - 4, c.Y + 4}, ship, opacity);
  cv.DrawLine({c.X, c.Y - 5}, {c.X + 4, c.Y + 4}, ship, opacity);
  const float dot = std::max(2.f, r / 30);
  // Each blip is a dot (a disc for a saucer, a square for a box) and, above or below the ship, a
  // stem towards where it is. Drawn in an order that keeps discs, squares and stems together, so
  // that the canvas draws each kind in one go instead of switching at every blip.
  enum Kind { kDisc, kSquare, kStem };
  struct Shape {
    size_t blip;
    TPointF from, to;  // a stem's ends
  };
  std::vector<ShapeToOrder> shapes;
  std::vector<Shape> what;
  shapes.reserve(blips.size() * 2);
  what.reserve(blips.size() * 2);
  for (size_t i = 0; i < blips.size(); ++i) {
    const RadarBlip& b = blips[i];
    const TPointF p{c.X + b.x * r, c.Y - b.y * r};
    const float s = b.saucer ? dot * 1.4f : dot;
    shapes.push_back({b.saucer ? kDisc : kSquare, {p.X - s, p.Y - s, p.X + s, p.Y + s}});
    what.push_back({i, p, p});
    if (b.height != 0) {  // up above the ship, down below
      const TPointF from{p.X, p.Y - float(b.height) * s}, to{p.X, p.Y - float(b.height) * (s + 5)};
      shapes.push_back({kStem, Around(from, to)});
      what.push_back({i, from, to});
    }
  }
  for (const size_t k : LikeShapesTogether(shapes)) {
    const RadarBlip& b = blips[what[k].blip];
    if (shapes[k].kind == kStem)
      cv.DrawLine(what[k].from, what[k].to, Stroke(b.colour, 1.5f), opacity);
    else if (shapes[k].kind == kDisc)
      cv.FillEllipse(shapes[k].box, TBrush(TBrushKind::Solid, b.colour), opacity);
    else
      cv.FillRect(shapes[k].box, 0, 0, TCornerType::Round, TBrush(TBrushKind::Solid, b.colour), opacity);
  }
}

}  // namespace

WorldEffectsLayer::WorldEffectsLayer(TFmxObject* owner, const TfMain& form)
    : TControl(owner), form_(form), flash_(Picture("fxBurstFlash")), debris_(Picture("fxBurstDebris")) {
  HitTest = false;
  SetAlign(TAlignLayout::Contents);
}

void WorldEffectsLayer::Paint(TCanvas& cv) {
  const EffectsFrame fr = ComputeEffectsFrame(form_);
  const float o = PaintOpacity();
  // A burst: a flash that swells and fades in its first third, debris flying out over the whole.
  for (const ScreenBurst& b : fr.bursts) {
    const float p = b.progress;
    if (debris_) {
      const float r = b.radius * (0.6f + 0.8f * p);
      cv.DrawBitmap(*debris_, {b.centre.X - r, b.centre.Y - r, b.centre.X + r, b.centre.Y + r}, o * (1 - p));
    }
    if (flash_ && p < 0.35f) {
      const float r = b.radius * (0.5f + 1.2f * p);
      cv.DrawBitmap(*flash_, {b.centre.X - r, b.centre.Y - r, b.centre.X + r, b.centre.Y + r}, o * (1 - p / 0.35f));
    }
  }
  // A hit: a short white flash and a few sparks.
  for (const ScreenBurst& b : fr.flashes) {
    const float p = b.progress, r = b.radius;
    if (flash_) cv.DrawBitmap(*flash_, {b.centre.X - r, b.centre.Y - r, b.centre.X + r, b.centre.Y + r}, o * (1 - p));
    if (debris_) {
      const float s = r * (0.8f + p);
      cv.DrawBitmap(*debris_, {b.centre.X - s, b.centre.Y - s, b.centre.X + s, b.centre.Y + s}, o * 0.7f * (1 - p));
    }
  }
  // Every bracket's corners, then every distance: the canvas draws each of the two in one go.
  const TStrokeBrush bracket = Stroke(0xFFFF5A40, 2);
  for (const Bracket& b : fr.brackets) Corners(cv, b.box, bracket, o * 0.9f);
  for (const Bracket& b : fr.brackets)
    cv.FillText({b.box.Left - 30, b.box.Bottom + 2, b.box.Right + 30, b.box.Bottom + 18}, std::to_string(b.distance),
                Text(12, 0xFFFF8A6A), o * 0.9f);
}

CockpitEffectsLayer::CockpitEffectsLayer(TFmxObject* owner, const TfMain& form) : TControl(owner), form_(form) {
  HitTest = false;
  SetAlign(TAlignLayout::Contents);
}

void CockpitEffectsLayer::Paint(TCanvas& cv) {
  const EffectsFrame fr = ComputeEffectsFrame(form_);
  const float o = PaintOpacity();
  const TRectF all = LocalRect();
  // The low-shield vignette stays on for as long as the shield is low: a rim an eighth of the
  // shorter side deep, since every pixel it covers is blended on every frame (twice as deep, it
  // made the busiest frame a fifth slower on a software renderer, against a tenth now).
  if (fr.vignette) EdgeGlow(cv, all, 0xFFB00000, 0.12f, o * 0.35f);
  // A hit's flash stays near the edges (every pixel it covers is blended, which a software
  // renderer pays for): a bigger loss reaches a little deeper and shows brighter.
  if (fr.damage > 0) EdgeGlow(cv, all, 0xFFFF1A1A, 0.05f + 0.07f * fr.damage, o * 0.8f * fr.damage);

  // The cockpit picture is 1920 x 1080, stretched over the view: its parts are placed in its pixels.
  const TControl* cockpit = form_.imgTableauBord;
  const TPointF at = AbsoluteToLocal(cockpit->LocalToAbsolute({0, 0}));
  const float sx = cockpit->Width() / 1920.f, sy = cockpit->Height() / 1080.f;
  auto place = [&](float x, float y) { return TPointF{at.X + x * sx, at.Y + y * sy}; };

  // The speed needle over the console's right gauge, sweeping as the picture's scale does.
  const TPointF g = place(1226, 862);
  const float a = 3.14159265f * (0.8f + 1.4f * fr.needle);
  const float k = std::min(sx, sy);
  const TPointF tip{g.X + std::cos(a) * 22.5f * sx, g.Y + std::sin(a) * 22.5f * sy};
  cv.DrawLine(g, tip, Stroke(0xFF3CFF6A, std::max(1.5f, 2.6f * k)), o);
  cv.FillEllipse({g.X - 3 * k, g.Y - 3 * k, g.X + 3 * k, g.Y + 3 * k}, TBrush(TBrushKind::Solid, 0xFF6A737E), o);

  // The radar, beside the console on the left, where the view is open under the left pillar.
  Radar(cv, place(455, 965), 82 * k, fr.radar, o);

  if (fr.arrow) Arrow(cv, *fr.arrow, o);
  for (const ShownPickup& p : fr.pickups) {
    cv.DrawTextGlow(p.box, p.text, Text(22, p.colour), 0xFF000000, 0.6f, o * p.opacity * 0.8f);
    cv.FillText(p.box, p.text, Text(22, p.colour), o * p.opacity);
  }
  if (fr.leavingShown) {
    const TPointF c = fr.crosshair.Center();
    const TRectF box{c.X - 300, all.Top + all.Height() * 0.18f, c.X + 300, all.Top + all.Height() * 0.18f + 44};
    cv.DrawTextGlow(box, "Leaving the battle zone", Text(30, 0xFFFFC040), 0xFF000000, 0.7f, o);
    cv.FillText(box, "Leaving the battle zone", Text(30, 0xFFFFC040), o);
  }
}

}  // namespace game
