#pragma once
// The 2D drawing interface that controls paint through. The renderer implements it with OpenGL;
// tests and the headless run use a canvas that draws nothing or records calls.
// Coordinates are the current control's local coordinates: the painter sets the matrix that maps
// them to window pixels before each control paints.
#include <string>
#include <glm/mat3x3.hpp>
#include "framework/bitmap.h"
#include "framework/brush.h"

class TViewport3D;

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  // Local-to-window affine transform (column vectors, 2D homogeneous).
  virtual void SetMatrix(const glm::mat3& m) = 0;
  virtual void FillRect(const TRectF& r, float radiusX, float radiusY, TCornerType corners, const TBrush& b,
                        float opacity) = 0;
  virtual void DrawRect(const TRectF& r, float radiusX, float radiusY, TCornerType corners, const TStrokeBrush& s,
                        float opacity) = 0;
  virtual void FillEllipse(const TRectF& r, const TBrush& b, float opacity) = 0;
  virtual void DrawEllipse(const TRectF& r, const TStrokeBrush& s, float opacity) = 0;
  virtual void DrawLine(TPointF a, TPointF b, const TStrokeBrush& s, float opacity) = 0;
  // Text laid out inside r: alignment, word wrap, CR LF or LF line breaks.
  virtual void FillText(const TRectF& r, const std::string& utf8, const TTextSettings& t, float opacity) = 0;
  // The whole bitmap stretched into dst.
  virtual void DrawBitmap(const TBitmap& bmp, const TRectF& dst, float opacity) = 0;
  // A soft halo of the given colour around the rounded rectangle r (softness 0..1 sets its reach).
  virtual void DrawGlow(const TRectF& r, float radius, TAlphaColor color, float softness, float opacity) = 0;
  // A soft halo of the given colour around the opaque parts of the bitmap stretched into dst.
  virtual void DrawBitmapGlow(const TBitmap& bmp, const TRectF& dst, TAlphaColor color, float softness,
                              float opacity) = 0;
  // A soft halo of the given colour around the letters FillText would draw with the same arguments.
  virtual void DrawTextGlow(const TRectF& r, const std::string& utf8, const TTextSettings& t, TAlphaColor color,
                            float softness, float opacity) = 0;
  // Renders the viewport's 3D scene into r (window pixels given by the current matrix). Called by
  // TViewport3D::Paint before its 2D children paint over it.
  virtual void DrawViewport3D(TViewport3D& viewport, const TRectF& r) = 0;
};

// A canvas that draws nothing (headless runs).
class TNullCanvas : public TCanvas {
 public:
  void SetMatrix(const glm::mat3&) override {}
  void FillRect(const TRectF&, float, float, TCornerType, const TBrush&, float) override {}
  void DrawRect(const TRectF&, float, float, TCornerType, const TStrokeBrush&, float) override {}
  void FillEllipse(const TRectF&, const TBrush&, float) override {}
  void DrawEllipse(const TRectF&, const TStrokeBrush&, float) override {}
  void DrawLine(TPointF, TPointF, const TStrokeBrush&, float) override {}
  void FillText(const TRectF&, const std::string&, const TTextSettings&, float) override {}
  void DrawBitmap(const TBitmap&, const TRectF&, float) override {}
  void DrawGlow(const TRectF&, float, TAlphaColor, float, float) override {}
  void DrawTextGlow(const TRectF&, const std::string&, const TTextSettings&, TAlphaColor, float, float) override {}
  void DrawBitmapGlow(const TBitmap&, const TRectF&, TAlphaColor, float, float) override {}
  void DrawViewport3D(TViewport3D&, const TRectF&) override {}
};
