#pragma once
// The two layers that draw the feedback of the effects model, through the canvas like every other
// control. The world layer lies over the 3D view and under the cockpit: bursts, hit flashes and the
// brackets. The cockpit layer lies over the cockpit and under the crosshair: the damage flash and
// the low-shield vignette, the pickup texts, the edge arrow, the radar, the speed needle and the
// zone warning. Neither takes the mouse.
#include <memory>
#include "framework/control.h"

class TfMain;

namespace game {

class WorldEffectsLayer : public TControl {
 public:
  WorldEffectsLayer(TFmxObject* owner, const TfMain& form);
  void Paint(TCanvas& canvas) override;

 private:
  const TfMain& form_;
  std::shared_ptr<TBitmap> flash_, debris_;
};

class CockpitEffectsLayer : public TControl {
 public:
  CockpitEffectsLayer(TFmxObject* owner, const TfMain& form);
  void Paint(TCanvas& canvas) override;

 private:
  const TfMain& form_;
};

}  // namespace game
