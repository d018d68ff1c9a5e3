#include "kit/NVXViewport3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Nearest whole number, halves to the even neighbour (799.5 -> 800, 800.5 -> 800).
int RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  double r;
  if (diff > 0.5)
    r = f + 1;
  else if (diff < 0.5)
    r = f;
  else
    r = std::fmod(f, 2.0) == 0 ? f : f + 1;
  return int(std::clamp(r, 0.0, 1.0e6));
}

// Restores a flag when the scope ends, however it ends.
struct TFlagGuard {
  bool& flag;
  ~TFlagGuard() { flag = false; }
};

// Ends an open scene when the scope ends, however it ends.
struct TSceneGuard {
  TContext3D& ctx;
  ~TSceneGuard() { ctx.EndScene(); }
};

}  // namespace

int64_t TNVXViewport3D::SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TNVXViewport3D::TNVXViewport3D(TFmxObject* owner, TTimeSource clock)
    : TViewport3D(owner), clock_(clock ? std::move(clock) : TTimeSource(&SteadyMilliseconds)) {
  fheureDebut = clock_();
}

TNVXViewport3D::~TNVXViewport3D() {
  // The context goes before the bitmap; view bitmaps stay with whoever still holds them.
  fMyContext.reset();
  FMyBitmap.reset();
}

void TNVXViewport3D::SetTimeSource(TTimeSource clock) {
  clock_ = clock ? std::move(clock) : TTimeSource(&SteadyMilliseconds);
  fheureDebut = clock_();
  fComputeFPS = 0;
}

void TNVXViewport3D::DoAddView(TCamera* camera) {
  for (const auto& v : views_)
    if (v.first == camera) throw EDuplicateView("Duplicates not allowed: this camera already has a view");
  views_.emplace_back(camera, std::make_shared<TBitmap>());
}

void TNVXViewport3D::DoRemoveView(TCamera* camera) {
  auto it = std::find_if(views_.begin(), views_.end(), [&](const auto& v) { return v.first == camera; });
  if (it != views_.end()) views_.erase(it);
}

void TNVXViewport3D::DoClearListView() { views_.clear(); }

std::shared_ptr<TBitmap> TNVXViewport3D::getBitmapFromView(TCamera* camera) const {
  // The stored bitmaps are being written: hand out a fresh one instead.
  if (FDrawing) return std::make_shared<TBitmap>();
  for (const auto& v : views_)
    if (v.first == camera) return v.second;
  return nullptr;
}

void TNVXViewport3D::DoAddObject(TFmxObject* child) {
  TViewport3D::DoAddObject(child);
  if (dynamic_cast<TControl3D*>(child)) majListeRendu();
}

void TNVXViewport3D::DoRemoveObject(TFmxObject* child) {
  TViewport3D::DoRemoveObject(child);
  // Also when the child is listed but no longer seen as a 3D node, so no stale pointer remains.
  const bool listed = std::find(FMyRenderingList.begin(), FMyRenderingList.end(), child) != FMyRenderingList.end();
  if (listed || dynamic_cast<TControl3D*>(child)) {
    majListeRendu();
    Repaint();
  }
}

void TNVXViewport3D::majListeRendu() {
  if (UpdateCount() != 0) {
    // Rebuilt by the next paint once the update is over, so no 3D child is missed.
    renderListStale_ = true;
    return;
  }
  renderListStale_ = false;
  FMyRenderingList.clear();
  for (TFmxObject* c : Children())
    if (auto* n = dynamic_cast<TControl3D*>(c)) FMyRenderingList.push_back(n);
}

void TNVXViewport3D::Resize() {
  TViewport3D::Resize();
  const bool had = fMyContext != nullptr;
  fMyContext.reset();
  FMyBitmap.reset();
  targetManager_ = TContextManager::Default();
  targetW_ = RoundHalfEven(Width());
  targetH_ = RoundHalfEven(Height());
  targetSamples_ = viewSamples_;
  targetDue_ = targetManager_ && targetW_ >= 1 && targetH_ >= 1;  // no render target of zero size
  if (had) MakeTarget();  // a target in use is replaced at once
}

void TNVXViewport3D::MakeTarget() const {
  if (!targetDue_) return;
  targetDue_ = false;
  // The manager of the resize only: one installed since then would not have made it.
  TContextManager* manager = TContextManager::Default();
  if (!manager || manager != targetManager_) return;
  fMyContext = manager->CreateFromTexture(targetW_, targetH_, targetSamples_, true);
  if (fMyContext) FMyBitmap = std::make_unique<TBitmap>(fMyContext->Width(), fMyContext->Height());
}

void TNVXViewport3D::CountFrame() {
  ++fComputeFPS;
  const int64_t now = clock_();
  const int64_t seconds = std::llabs(now - fheureDebut) / 1000;
  if (seconds > 0) {
    fFPS = int32_t(fComputeFPS / seconds);
    fComputeFPS = 0;
    fheureDebut = now;
  }
}

void TNVXViewport3D::RenderView(TCamera* camera, TBitmap& target) {
  TContext3D& off = *fMyContext;
  if (off.BeginScene()) {
    TSceneGuard endScene{off};
    const TMatrix3D view = camera->CameraMatrix();
    off.Clear(fBackgroundColor, 1.0f, true, true);
    // The projection and lights the scene was painted with from the main camera.
    off.SetProjection(CurrentCamera()->AngleOfView, 0.1f, 5000.f);
    off.SetLights(CollectLights());
    off.SetCameraMatrix(view);
    for (size_t k = 0; k < FMyRenderingList.size(); ++k) {
      TControl3D* node = FMyRenderingList[k];
      const bool chosen = node->Visible || node->Tag != 2 || (DesignMode && !node->Locked);
      if (!chosen || (DesignMode && !node->Visible)) continue;
      // The node itself even when hidden (Tag rule above), then its visible subtree.
      const TMatrix3D abs = node->LocalMatrix();
      node->RenderInternal(off, abs, node->Opacity);
      for (TFmxObject* c : node->Children())
        if (auto* n = dynamic_cast<TControl3D*>(c)) n->Render(off, abs, node->Opacity);
    }
  }
  off.CopyToBitmap(*FMyBitmap);
  target.Assign(*FMyBitmap);
}

void TNVXViewport3D::Paint(TCanvas& canvas) {
  TViewport3D::Paint(canvas);
  if (FDrawing) return;
  FDrawing = true;
  TFlagGuard reset{FDrawing};
  if (fActiveFPS) CountFrame();
  if (renderListStale_ && UpdateCount() == 0) majListeRendu();
  if (views_.empty()) return;
  MakeTarget();
  if (!fMyContext || !FMyBitmap) return;
  // A snapshot: a view added or removed from within a node's drawing takes effect next paint.
  const auto views = views_;
  for (const auto& [camera, bitmap] : views) RenderView(camera, *bitmap);
}
