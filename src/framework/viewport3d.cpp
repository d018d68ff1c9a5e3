/*
 * Sets up a 3D view over a control's child tree: RenderScene chooses a camera, hands projection,
 * camera matrix and lights to the context, and clears it before rendering the children.
 */
#include "framework/viewport3d.h"

#include <glm/gtc/matrix_transform.hpp>

TViewport3D::TViewport3D(TFmxObject* owner) : TControl(owner) {
  // The default camera: 20 units back from the origin, looking at it.
  designCamera_ = new TCamera(this);
  designCamera_->Name = "DesignCamera";
  designCamera_->Position = {0, 0, -20};
}

TViewport3D::~TViewport3D() = default;  // the design camera is owned and freed with the viewport

TCamera* TViewport3D::CurrentCamera() const {
  // The flag starts true, so assigning Camera has no effect until UsingDesignCamera is cleared;
  // with Camera null the design camera still steps in.
  if (UsingDesignCamera || !Camera) return designCamera_;
  return Camera;
}

static void CollectFrom(const TFmxObject* o, std::vector<TLightInfo>& out) {
  for (const TFmxObject* c : o->Children()) {
    if (auto* l = dynamic_cast<const TLight*>(c)) {
      if (l->Enabled && l->LightType == TLightType::Point) out.push_back({l->AbsolutePosition().ToGlm(), l->Color});
    }
    // Descends through 3D nodes only, so a light under any other child is not found; Visible is
    // not checked, so lights under hidden nodes still count.
    if (dynamic_cast<const TControl3D*>(c)) CollectFrom(c, out);
  }
}

std::vector<TLightInfo> TViewport3D::CollectLights() const {
  std::vector<TLightInfo> lights;
  CollectFrom(this, lights);
  return lights;
}

void TViewport3D::RenderScene(TContext3D& ctx) {
  TCamera* cam = CurrentCamera();
  ctx.SetProjection(cam->AngleOfView, 0.1f, 5000.f);
  ctx.SetCameraMatrix(cam->CameraMatrix());
  ctx.SetLights(CollectLights());
  ctx.Clear(Color, 1.f, ColorA(Color) > 0, true);
  for (TFmxObject* c : Children())
    if (auto* n = dynamic_cast<TControl3D*>(c)) n->Render(ctx, TMatrix3D(1.f), 1.f);
}

void TViewport3D::Paint(TCanvas& canvas) { canvas.DrawViewport3D(*this, LocalRect()); }
