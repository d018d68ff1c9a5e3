/*
 * Places 3D nodes in a tree and draws them. Render walks down from a node, multiplying matrices
 * and opacities on the way, and hands each visible node its absolute matrix through
 * RenderInternal, where shapes add their own size and call DrawMesh. AbsoluteMatrix reaches the
 * same kind of matrix from the other end, by climbing the parents, and the camera builds its view
 * from that. Turn matrices, sphere meshes and mesh bounds are kept between calls and rebuilt when
 * their inputs change.
 */
#include "framework/control3d.h"

#include <bit>
#include <map>
#include <glm/gtc/matrix_transform.hpp>
#include "framework/viewport3d.h"

TControl3D::TControl3D(TFmxObject* owner) : TFmxObject(owner) {}

TControl3D::~TControl3D() {
  // Children go first, then this node leaves its parent while it is still a whole TControl3D, so
  // the parent's remove notification sees a 3D node.
  DeleteChildren();
  SetParent(nullptr);
}

TMatrix3D TControl3D::LocalMatrix() const {
  // The turns only combine the first three columns, which translate leaves as the identity's: the
  // same columns as turning the identity, so they can be kept while the angles stay. Angles of
  // (+0, +0, +0), the bits turn_ starts with, turn the identity into itself exactly.
  const uint32_t angles[3] = {std::bit_cast<uint32_t>(RotationAngle.X), std::bit_cast<uint32_t>(RotationAngle.Y),
                              std::bit_cast<uint32_t>(RotationAngle.Z)};
  if (angles[0] != turnAngles_[0] || angles[1] != turnAngles_[1] || angles[2] != turnAngles_[2]) {
    TMatrix3D r(1.f);
    // Each glm::rotate multiplies on the right, so the last turn acts on a point first. With
    // angles (90, 0, 90), the point (1, 0, 0) goes to (0, 1, 0) by Z, then to (0, 0, 1) by X.
    r = glm::rotate(r, glm::radians(RotationAngle.X), glm::vec3(1, 0, 0));
    r = glm::rotate(r, glm::radians(RotationAngle.Y), glm::vec3(0, 1, 0));
    r = glm::rotate(r, glm::radians(RotationAngle.Z), glm::vec3(0, 0, 1));
    for (int i = 0; i < 3; ++i) {
      turn_[i] = r[i];
      turnAngles_[i] = angles[i];
    }
  }
  TMatrix3D m = glm::translate(TMatrix3D(1.f), Position.ToGlm());
  m[0] = turn_[0];
  m[1] = turn_[1];
  m[2] = turn_[2];
  return m;
}

TControl3D* TControl3D::ParentNode() const { return Parent() ? Parent()->AsControl3D() : nullptr; }

TMatrix3D TControl3D::AbsoluteMatrix() const {
  TMatrix3D m = LocalMatrix();
  // Parents multiply on the left because their transforms apply after the child's. The climb ends
  // at the first parent that is not a 3D node.
  for (const TControl3D* p = ParentNode(); p; p = p->ParentNode()) m = p->LocalMatrix() * m;
  return m;
}

TPoint3D TControl3D::AbsolutePosition() const {
  TMatrix3D m = AbsoluteMatrix();
  return {m[3][0], m[3][1], m[3][2]};
}

TViewport3D* TControl3D::Viewport() const {
  for (TFmxObject* p = Parent(); p; p = p->Parent())
    if (auto* v = dynamic_cast<TViewport3D*>(p)) return v;
  return nullptr;
}

void TControl3D::Render(TContext3D& ctx, const TMatrix3D& parentAbs, float parentOpacity) {
  // Returning before the loop hides the whole subtree, whatever the children's own Visible says.
  if (!Visible) return;
  const TMatrix3D abs = parentAbs * LocalMatrix();
  const float op = parentOpacity * Opacity;
  RenderInternal(ctx, abs, op);
  // Children receive abs without this node's size, and the multiplied opacity: 0.5 under 0.5 draws
  // at 0.25.
  for (TFmxObject* c : Children())
    if (auto* n = dynamic_cast<TControl3D*>(c)) n->Render(ctx, abs, op);
}

void TControl3D::RenderInternal(TContext3D&, const TMatrix3D&, float) {}

TPropertyRef TControl3D::GetProperty(std::string_view path) {
  struct Entry {
    const char* name;
    float* field;
  };
  const Entry entries[] = {{"Position.X", &Position.X},         {"Position.Y", &Position.Y},
                           {"Position.Z", &Position.Z},         {"RotationAngle.X", &RotationAngle.X},
                           {"RotationAngle.Y", &RotationAngle.Y}, {"RotationAngle.Z", &RotationAngle.Z},
                           {"Opacity", &Opacity}};
  for (const auto& e : entries) {
    if (SameText(path, e.name)) {
      // The lambdas copy the field's address, since the entries array is gone after the return.
      // The node must outlive the returned reference.
      float* f = e.field;
      return TPropertyRef::Float([f] { return *f; }, [f](float v) { *f = v; });
    }
  }
  // Sizes go through the virtual setters so that a subclass override also sees changes made by
  // property path.
  if (SameText(path, "Width")) return TPropertyRef::Float([this] { return Width; }, [this](float v) { SetWidth(v); });
  if (SameText(path, "Height"))
    return TPropertyRef::Float([this] { return Height; }, [this](float v) { SetHeight(v); });
  if (SameText(path, "Depth")) return TPropertyRef::Float([this] { return Depth; }, [this](float v) { SetDepth(v); });
  return TFmxObject::GetProperty(path);
}

static TMatrix3D SizeScale(const TMatrix3D& abs, float w, float h, float d) {
  return glm::scale(abs, glm::vec3(w, h, d));
}

void TShape3D::RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) {
  ctx.DrawMesh(Mesh(), SizeScale(abs, Width, Height, Depth), MaterialSource, opacity, TwoSide);
}

void TSphere::SetSubdivisions(int axes, int height) {
  if (axes == axes_ && height == height_) return;
  axes_ = axes;
  height_ = height;
  // Drops only this sphere's share; the cache in Mesh() still holds the old mesh for others.
  mesh_.reset();
}

const TMeshData& TSphere::Mesh() {
  if (!mesh_) {
    // Spheres of the same subdivisions share one unit mesh (and so one GPU buffer).
    static std::map<std::pair<int, int>, std::shared_ptr<const TMeshData>> cache;
    auto& slot = cache[{axes_, height_}];
    if (!slot) slot = std::make_shared<const TMeshData>(MeshBuilder::Sphere(axes_, height_));
    mesh_ = slot;
  }
  return *mesh_;
}

void TExtrudedRectangle::RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) {
  // Built once, at the first draw, and shared by every box.
  static const struct BoxMeshes {
    TMeshData front, back, sides;
    BoxMeshes() { MeshBuilder::Box(front, back, sides); }
  } box;
  const TMatrix3D m = SizeScale(abs, Width, Height, Depth);
  ctx.DrawMesh(box.front, m, MaterialSource, opacity, TwoSide);
  ctx.DrawMesh(box.back, m, MaterialBackSource, opacity, TwoSide);
  ctx.DrawMesh(box.sides, m, MaterialShaftSource, opacity, TwoSide);
}

TMatrix3D TMesh::MeshMatrix() const {
  // Fit and Resize are drawn unscaled, just like Original.
  if (WrapMode != TMeshWrapMode::Stretch) return TMatrix3D(1.f);
  if (boundsVersion_ != Data.Version() || boundsId_ != Data.Id()) {
    Data.Bounds(boundsMin_, boundsMax_);
    boundsVersion_ = Data.Version();
    boundsId_ = Data.Id();
  }
  const glm::vec3 mn = boundsMin_, mx = boundsMax_;
  glm::vec3 ext = mx - mn;
  glm::vec3 size(Width, Height, Depth);
  // A flat axis has no extent to divide by, so its scale stays 1.
  glm::vec3 s(ext.x > 0 ? size.x / ext.x : 1.f, ext.y > 0 ? size.y / ext.y : 1.f, ext.z > 0 ? size.z / ext.z : 1.f);
  // Centres the data first, then scales it. Bounds 2 to 6 with Width 2 give scale 0.5 and shift
  // -4, so the mesh spans -1 to 1.
  return glm::translate(glm::scale(TMatrix3D(1.f), s), -(mn + mx) * 0.5f);
}

void TMesh::RenderInternal(TContext3D& ctx, const TMatrix3D& abs, float opacity) {
  if (Data.Indices.empty()) return;
  ctx.DrawMesh(Data, abs * MeshMatrix(), MaterialSource, opacity, TwoSide);
}

TCamera::TCamera(TFmxObject* owner) : TControl3D(owner) { HitTest = false; }

TMatrix3D TCamera::CameraMatrix() const {
  const TMatrix3D abs = AbsoluteMatrix();
  if (!Target) return glm::inverse(abs);
  const glm::vec3 eye(abs[3]);
  const TPoint3D t = Target->AbsolutePosition();
  glm::vec3 f = t.ToGlm() - eye;
  // With the target at the eye there is no direction to normalize, so the node's own orientation
  // is used.
  if (glm::length(f) < 1e-6f) return glm::inverse(abs);
  f = glm::normalize(f);
  // Keep the camera's own down axis (+Y of its node) as the hint for "down" on the screen.
  glm::vec3 down = glm::vec3(abs[1]);
  glm::vec3 x = glm::cross(down, f);
  // A target straight along the down axis makes the cross product vanish. For down and f both (0,
  // 1, 0), the Z axis gives x = (-1, 0, 0) instead.
  if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, 1), f);
  x = glm::normalize(x);
  // Already unit length, as f and x are perpendicular unit vectors.
  glm::vec3 y = glm::cross(f, x);
  TMatrix3D camToWorld(1.f);
  camToWorld[0] = glm::vec4(x, 0);
  camToWorld[1] = glm::vec4(y, 0);
  camToWorld[2] = glm::vec4(f, 0);
  camToWorld[3] = glm::vec4(eye, 1);
  return glm::inverse(camToWorld);
}

TLight::TLight(TFmxObject* owner) : TControl3D(owner) { HitTest = false; }
