#pragma once
// TNVXViewport3D: a 3D viewport that paints its scene from its camera as the base viewport does,
// and can also render the same scene from further cameras (views), each into a bitmap of its own,
// and count the frames it paints per second. It knows nothing of any game.
//
// Views are rendered into an off-screen context made through TContextManager::Default(); with no
// manager (headless) there is none and views are not rendered. View bitmaps are shared: a bitmap
// handed out stays valid for as long as its holder keeps it, also after its view is removed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>
#include "framework/bitmap.h"
#include "framework/context3d.h"
#include "framework/viewport3d.h"

// Adding a view for a camera that already has one.
class EDuplicateView : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class TNVXViewport3D : public TViewport3D {
 public:
  // Milliseconds on a fixed, monotonic origin; the frame counter's only source of time.
  using TTimeSource = std::function<int64_t()>;
  // The default time source: the steady clock.
  static int64_t SteadyMilliseconds();

  // `clock` replaces the steady clock (tests drive time by hand with it).
  explicit TNVXViewport3D(TFmxObject* owner = nullptr, TTimeSource clock = {});
  // Frees the off-screen context and bitmap; view bitmaps live on with whoever holds them.
  ~TNVXViewport3D() override;

  // Adds a view of the scene from `camera` with a new, empty bitmap (sized at the next paint).
  // EDuplicateView when the camera already has one; the existing view is left as it was.
  void DoAddView(TCamera* camera);
  // Removes the camera's view; a camera without a view is ignored. Its bitmap is not freed.
  void DoRemoveView(TCamera* camera);
  // Removes every view.
  void DoClearListView();
  // The camera's view bitmap (shared, updated by every paint), or null when it has no view. While
  // a paint is rendering the views: a new, empty bitmap of the caller's own instead.
  std::shared_ptr<TBitmap> getBitmapFromView(TCamera* camera) const;
  // Number of views.
  int ViewCount() const { return int(views_.size()); }

  // Frame counting on or off (no other effect).
  bool ActiveFPS() const { return fActiveFPS; }
  void SetActiveFPS(bool on) { fActiveFPS = on; }
  // Frames per second of the last measurement (whole seconds).
  int FPS() const { return fFPS; }
  // Colour the views are cleared with (0: transparent black).
  TAlphaColor BackgroundColor() const { return fBackgroundColor; }
  void SetBackgroundColor(TAlphaColor c) { fBackgroundColor = c; }
  // The off-screen context the views are rendered into (null before the first resize or headless).
  // It is made, with the bitmap, on first need: the first paint with a view, or a call here; a
  // resize replaces one that exists at once. A viewport without views (the game's) never holds one.
  TContext3D* MyContext() const {
    MakeTarget();
    return fMyContext.get();
  }
  // Replaces the off-screen context; the viewport owns and frees it (the previous one is freed now).
  void SetMyContext(std::unique_ptr<TContext3D> context) {
    MakeTarget();
    fMyContext = std::move(context);
  }
  // Off-screen copy of the last rendered view (null before the first resize or headless).
  const TBitmap* MyBitmap() const {
    MakeTarget();
    return FMyBitmap.get();
  }
  // The direct 3D children, in child order, as last rebuilt (empty before the first 3D child).
  const std::vector<TControl3D*>& RenderingList() const { return FMyRenderingList; }
  // True while a paint renders the views.
  bool Drawing() const { return FDrawing; }
  // Samples per pixel of the off-screen target (4: four-sample multisampling); a change applies
  // from the next resize. 1 is much cheaper on a software renderer.
  int ViewSamples() const { return viewSamples_; }
  void SetViewSamples(int samples) { viewSamples_ = samples < 1 ? 1 : samples; }
  // Replaces the time source and starts a new measurement from its current time.
  void SetTimeSource(TTimeSource clock);

  // The base painting, then frame counting and the views (not re-entered from within a view).
  void Paint(TCanvas& canvas) override;

 protected:
  // Frees the off-screen context and bitmap; new ones are due at the new size, rounded (halves to
  // even), with the manager and samples of this moment, and made at once if there were some.
  void Resize() override;
  // A 3D child added directly under the viewport rebuilds the render list.
  void DoAddObject(TFmxObject* child) override;
  // A 3D child removed from directly under the viewport rebuilds the render list and repaints.
  void DoRemoveObject(TFmxObject* child) override;

 private:
  void majListeRendu();
  void CountFrame();
  void RenderView(TCamera* camera, TBitmap& target);
  // Makes the off-screen context and bitmap that the last resize left due, if any.
  void MakeTarget() const;

  bool FDrawing = false;
  bool fActiveFPS = false;
  int32_t fFPS = 0;
  int32_t fComputeFPS = 0;
  // Made on first need (MakeTarget): an off-screen target costs the renderer several copies of
  // the viewport's pixels.
  mutable std::unique_ptr<TBitmap> FMyBitmap;
  mutable std::unique_ptr<TContext3D> fMyContext;
  mutable bool targetDue_ = false;
  TContextManager* targetManager_ = nullptr;  // compared only, never followed once stale
  int targetW_ = 0, targetH_ = 0, targetSamples_ = 4;
  TAlphaColor fBackgroundColor = 0;
  std::vector<TControl3D*> FMyRenderingList;
  bool renderListStale_ = false;  // a 3D child changed during a begin/end update
  std::vector<std::pair<TCamera*, std::shared_ptr<TBitmap>>> views_;  // in the order they were added
  int viewSamples_ = 4;
  TTimeSource clock_;
  int64_t fheureDebut = 0;  // start of the current measurement, milliseconds
};
