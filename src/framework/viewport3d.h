#pragma once
// A 2D control that shows a 3D scene: its 3D children are drawn from its camera, then its 2D children
// are painted over the 3D view, in child order.
#include "framework/control.h"
#include "framework/control3d.h"

class TViewport3D : public TControl {
 public:
  explicit TViewport3D(TFmxObject* owner = nullptr);
  ~TViewport3D() override;

  TCamera* Camera = nullptr;       // not owned
  bool UsingDesignCamera = true;   // when true, the viewport's own default camera is used
  TAlphaColor Color = TAlphaColors::White;  // background; Null leaves what is under it
  bool DesignMode = false;

  // The camera the scene is drawn from.
  TCamera* CurrentCamera() const;
  TCamera* DesignCamera() const { return designCamera_; }
  // Draws the scene into ctx: projection from the camera's angle of view and ctx's aspect, camera
  // matrix, point lights, clear to Color, then each visible direct 3D child.
  void RenderScene(TContext3D& ctx);
  // Collects the enabled point lights of the scene (absolute positions).
  std::vector<TLightInfo> CollectLights() const;
  // Paints the 3D view through canvas.DrawViewport3D.
  void Paint(TCanvas& canvas) override;
  // Asks for a repaint (counts requests; the platform repaints every frame anyway).
  void Repaint() { ++repaints_; }
  int RepaintRequests() const { return repaints_; }
  // Between BeginUpdate and EndUpdate, child notifications may skip expensive work.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate() { if (updateCount_ > 0) --updateCount_; }
  int UpdateCount() const { return updateCount_; }

 private:
  TCamera* designCamera_ = nullptr;
  int repaints_ = 0;
  int updateCount_ = 0;
};
