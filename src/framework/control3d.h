#pragma once
// 3D scene nodes. The scene is Y-down: a camera without target looks along +Z of its node with
// the node's -Y axis up on the screen (+X to the right).
//
// A node's local matrix is T * Rx * Ry * Rz (column vectors: Z is applied first, X last), angles in
// degrees. Width/Height/Depth size the node's own shape only; they never scale its children.
#include <memory>
#include "framework/context3d.h"
#include "framework/mesh_data.h"
#include "framework/object.h"

class TViewport3D;
class TMaterialSource;

class TControl3D : public TFmxObject {
 public:
  explicit TControl3D(TFmxObject* owner = nullptr);
  ~TControl3D() override;

  TPoint3D Position;       // relative to the parent node
  TPoint3D RotationAngle;  // degrees about X, Y, Z
  float Width = 1, Height = 1, Depth = 1;
  float Opacity = 1;
  bool Visible = true;
  bool HitTest = true;
  bool TwoSide = false;

  bool IsShown() const override { return Visible; }
  TControl3D* AsControl3D() override { return this; }
  virtual void SetWidth(float v) { Width = v; }
  virtual void SetHeight(float v) { Height = v; }
  virtual void SetDepth(float v) { Depth = v; }
  void SetSize(float w, float h, float d) { SetWidth(w); SetHeight(h); SetDepth(d); }

  // T * Rx * Ry * Rz of this node (size not included).
  TMatrix3D LocalMatrix() const;
  // Product of the local matrices from the top 3D node down to this one (the scene root frame:
  // the viewport's, or the top node's parent frame when there is no viewport).
  TMatrix3D AbsoluteMatrix() const;
  // This node's origin in the scene root frame.
  TPoint3D AbsolutePosition() const;
  // The nearest 3D node above this one, or nullptr.
  TControl3D* ParentNode() const;
  // The viewport the node is drawn in, or nullptr.
  TViewport3D* Viewport() const;

  // Draws this node and its visible children through ctx. `parentOpacity` multiplies Opacity.
  void Render(TContext3D& ctx, const TMatrix3D& parentAbs, float parentOpacity);
  // Draws this node's own shape (not its children) with `abs` as its absolute matrix.
  virtual void RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity);

  TPropertyRef GetProperty(std::string_view path) override;

 private:
  // The turn part of LocalMatrix (its first three columns) does not depend on the position: it is
  // kept from the last call and made again only when an angle changes (compared bit for bit).
  mutable glm::vec4 turn_[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  mutable uint32_t turnAngles_[3] = {0, 0, 0};  // the bits of the angles turn_ was made for
};

// An empty node: a frame for its children; draws nothing.
class TDummy : public TControl3D {
 public:
  using TControl3D::TControl3D;
};

// A shape node drawn from a unit mesh scaled by Width/Height/Depth, with one material.
class TShape3D : public TControl3D {
 public:
  using TControl3D::TControl3D;
  TMaterialSource* MaterialSource = nullptr;  // not owned
  void RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) override;
  virtual const TMeshData& Mesh() = 0;
};

// A UV sphere. Subdivisions: axes (around Y) x height (pole to pole), default 16 x 12.
class TSphere : public TShape3D {
 public:
  using TShape3D::TShape3D;
  void SetSubdivisions(int axes, int height);
  int SubdivisionsAxes() const { return axes_; }
  int SubdivisionsHeight() const { return height_; }
  const TMeshData& Mesh() override;

 private:
  int axes_ = 16, height_ = 12;
  std::shared_ptr<const TMeshData> mesh_;
};

// A box with separate materials for the front (-Z), back (+Z) and side faces.
class TExtrudedRectangle : public TControl3D {
 public:
  using TControl3D::TControl3D;
  TMaterialSource* MaterialSource = nullptr;       // front face
  TMaterialSource* MaterialBackSource = nullptr;   // back face
  TMaterialSource* MaterialShaftSource = nullptr;  // sides
  void RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) override;
};

enum class TMeshWrapMode { Original, Fit, Stretch, Resize };

// A node drawing its own mesh data; with wrap mode Stretch the mesh's bounds are stretched to
// Width x Height x Depth, with Original the data is drawn as it is.
class TMesh : public TControl3D {
 public:
  using TControl3D::TControl3D;
  TMeshData Data;
  TMaterialSource* MaterialSource = nullptr;
  TMeshWrapMode WrapMode = TMeshWrapMode::Stretch;
  void RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) override;
  // The matrix that maps mesh data into the node's frame (the wrap mode's scaling).
  TMatrix3D MeshMatrix() const;

 private:
  // The data's bounds, recomputed only when the data changes.
  mutable uint64_t boundsVersion_ = 0, boundsId_ = 0;
  mutable glm::vec3 boundsMin_{0}, boundsMax_{0};
};

// A camera. Without a target it looks along +Z of its node, -Y up; with one it looks at the
// target's absolute position, keeping its -Y as close to up as it can.
class TCamera : public TControl3D {
 public:
  explicit TCamera(TFmxObject* owner = nullptr);
  float AngleOfView = 45;    // vertical, degrees
  TControl3D* Target = nullptr;  // not owned
  // Scene root -> eye matrix (eye looks along +Z, -Y up).
  TMatrix3D CameraMatrix() const;
};

enum class TLightType { Directional, Point, Spot };

// A light. Only point lights are used: they shine from the node's absolute position.
class TLight : public TControl3D {
 public:
  explicit TLight(TFmxObject* owner = nullptr);
  TLightType LightType = TLightType::Point;
  TAlphaColor Color = TAlphaColors::White;
  bool Enabled = true;
};
