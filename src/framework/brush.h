#pragma once
// Fills and strokes of 2D shapes, and text settings: plain data that the canvas reads.
#include <string>
#include <vector>
#include "framework/types.h"

struct TGradientPoint {
  TAlphaColor Color = TAlphaColors::Black;
  float Offset = 0;  // 0 .. 1 along the gradient
  bool operator==(const TGradientPoint&) const = default;
};

enum class TGradientStyle { Linear, Radial };

// A colour ramp. Linear: runs from StartPosition to StopPosition, given in the shape's unit square
// ((0,0) top-left, (1,1) bottom-right). Radial: from the centre (offset 0) to the edge (offset 1).
struct TGradient {
  TGradientStyle Style = TGradientStyle::Linear;
  std::vector<TGradientPoint> Points{{TAlphaColors::Black, 0}, {TAlphaColors::White, 1}};
  TPointF StartPosition{0, 0};
  TPointF StopPosition{0, 1};
  bool operator==(const TGradient&) const = default;
  // Colour at offset t (clamped), blending between the neighbouring points.
  TAlphaColor ColorAt(float t) const;
  // A vertical ramp from `bottom` (offset 0, at the bottom) to `top` (offset 1).
  static TGradient Vertical(TAlphaColor bottom, TAlphaColor top, float topOffset = 1.f);
};

enum class TBrushKind { None, Solid, Gradient };

struct TBrush {
  TBrushKind Kind = TBrushKind::Solid;
  TAlphaColor Color = TAlphaColors::White;
  TGradient Gradient;
  TBrush() = default;
  TBrush(TBrushKind k, TAlphaColor c) : Kind(k), Color(c) {}
};

enum class TStrokeDash { Solid, Dash, Dot, DashDot };
enum class TStrokeCap { Flat, Round };
enum class TStrokeJoin { Miter, Round, Bevel };

struct TStrokeBrush : TBrush {
  float Thickness = 1;
  TStrokeDash Dash = TStrokeDash::Solid;
  TStrokeCap Cap = TStrokeCap::Flat;
  TStrokeJoin Join = TStrokeJoin::Miter;
  TStrokeBrush() { Color = TAlphaColors::Black; }
};

enum class TTextAlign { Leading, Center, Trailing };

struct TTextSettings {
  std::string Family;   // empty: the default family
  float Size = 12;
  int Weight = 400;     // 400 regular, 600 semibold, 700 bold, 800 extra bold ("black" in the form)
  bool Italic = false;
  TAlphaColor FontColor = TAlphaColors::Black;
  TTextAlign HorzAlign = TTextAlign::Leading;
  TTextAlign VertAlign = TTextAlign::Center;
  bool WordWrap = false;
};

// Which corners are rounded and how.
enum class TCornerType { Round, Bevel, InnerRound, InnerLine };
