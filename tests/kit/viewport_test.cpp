// The multi-view viewport with a recording context manager in place of the GPU: off-screen
// resources, views and their bitmaps, the render list and the hidden-node rule, the re-entry
// guard and frame counting on a hand-driven clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include "kit/NVXViewport3D.h"
#include "recording_context.h"

namespace {

// A node that notes each time it is drawn, and can run a hook while drawn.
class TProbe : public TDummy {
 public:
  using TDummy::TDummy;
  void RenderInternal(TContext3D& ctx, const TMatrix3D&, float) override {
    ++draws;
    lastContext = &ctx;
    if (onDraw) onDraw();
  }
  int draws = 0;
  TContext3D* lastContext = nullptr;
  std::function<void()> onDraw;
};

class Viewport : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = TContextManager::Default();
    TContextManager::SetDefault(&manager);
  }
  void TearDown() override { TContextManager::SetDefault(previous_); }
  TRecordingContext& Off() { return *static_cast<TRecordingContext*>(vp->MyContext()); }
  // A viewport of 200 x 100 whose off-screen context exists.
  void MakeSized() {
    vp = std::make_unique<TNVXViewport3D>(nullptr, [this] { return now; });
    vp->SetSize(200, 100);
    ASSERT_NE(vp->MyContext(), nullptr);
  }
  TProbe* AddProbe(TFmxObject* parent, int tag, bool visible) {
    TProbe* p = TFmxObject::Make<TProbe>(nullptr, parent);
    p->Tag = tag;
    p->Visible = visible;
    return p;
  }

  TRecordingContextManager manager;
  TNullCanvas canvas;
  int64_t now = 5'000'000;
  std::unique_ptr<TNVXViewport3D> vp;

 private:
  TContextManager* previous_ = nullptr;
};

}  // namespace

TEST_F(Viewport, OffScreenTargetMadeOnResizeAtTheRoundedSize) {
  struct TSizeCase {
    float w, h;
    int wantW, wantH;
  };
  const TSizeCase cases[] = {{799.5f, 600.5f, 800, 600}, {800.5f, 601.5f, 800, 602}, {1.4f, 2.6f, 1, 3}, {320, 240, 320, 240}};
  for (const auto& c : cases) {
    TNVXViewport3D v;
    EXPECT_EQ(v.MyContext(), nullptr);  // nothing before the first resize
    v.SetSize(c.w, c.h);
    ASSERT_NE(v.MyContext(), nullptr) << c.w;
    EXPECT_EQ(manager.requests.back().width, c.wantW) << c.w;
    EXPECT_EQ(manager.requests.back().height, c.wantH) << c.h;
    EXPECT_EQ(manager.requests.back().samples, 4);
    EXPECT_TRUE(manager.requests.back().depth);
    ASSERT_NE(v.MyBitmap(), nullptr);
    EXPECT_EQ(v.MyBitmap()->Width(), c.wantW);
    EXPECT_EQ(v.MyBitmap()->Height(), c.wantH);
  }
}

TEST_F(Viewport, PaintsNeverRemakeTheTargetAndResizesReplaceIt) {
  MakeSized();
  const size_t made = manager.requests.size();
  TCamera cam;
  vp->DoAddView(&cam);
  for (int k = 0; k < 5; ++k) vp->Paint(canvas);
  EXPECT_EQ(manager.requests.size(), made);
  vp->SetSize(300, 100);
  EXPECT_EQ(manager.requests.size(), made + 1);
  EXPECT_EQ(vp->MyBitmap()->Width(), 300);
  vp->Paint(canvas);
  vp->SetSize(0, 100);  // no target of zero size
  EXPECT_EQ(vp->MyContext(), nullptr);
  vp->Paint(canvas);
  EXPECT_EQ(vp->getBitmapFromView(&cam)->Width(), 300);  // keeps the content of its last paint
}

TEST_F(Viewport, WithoutAContextManagerNoViewRenders) {
  TContextManager::SetDefault(nullptr);
  TNVXViewport3D v;
  v.SetSize(640, 480);
  EXPECT_EQ(v.MyContext(), nullptr);
  EXPECT_EQ(v.MyBitmap(), nullptr);
  TCamera cam;
  v.DoAddView(&cam);
  TProbe* p = AddProbe(&v, 0, true);
  v.Paint(canvas);
  EXPECT_EQ(p->draws, 0);
  EXPECT_TRUE(v.getBitmapFromView(&cam)->IsEmpty());
}

TEST_F(Viewport, AViewIsRenderedFromItsCameraIntoABitmapOfTheViewportSize) {
  MakeSized();
  vp->SetBackgroundColor(0xFF102030);
  vp->DesignCamera()->AngleOfView = 60;
  TCamera cam;
  cam.Position = {1, 2, 3};
  TProbe* p = AddProbe(vp.get(), 0, true);
  vp->DoAddView(&cam);
  auto bmp = vp->getBitmapFromView(&cam);
  ASSERT_TRUE(bmp);
  EXPECT_TRUE(bmp->IsEmpty());  // sized by the next paint
  vp->Paint(canvas);
  EXPECT_EQ(bmp->Width(), 200);
  EXPECT_EQ(bmp->Height(), 100);
  EXPECT_EQ(bmp->Pixel(10, 10), 0xFF102030u);  // what the target was cleared to
  auto& off = Off();
  EXPECT_EQ(off.beginScenes, 1);
  EXPECT_EQ(off.endScenes, 1);
  ASSERT_EQ(off.clears.size(), 1u);
  EXPECT_EQ(off.clears[0].depth, 1.0f);
  EXPECT_TRUE(off.clears[0].color_ && off.clears[0].depth_);
  EXPECT_EQ(off.camera, cam.CameraMatrix());
  EXPECT_EQ(off.projectionAngle, 60.f);  // the main camera's projection
  EXPECT_EQ(p->draws, 1);
  EXPECT_EQ(p->lastContext, &off);
  EXPECT_EQ(vp->getBitmapFromView(&cam), bmp);  // the stored bitmap itself, not a copy
}

TEST_F(Viewport, HiddenDirectChildrenFollowTheTagRule) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  struct TTagCase {
    int tag;
    bool visible;
    int runDraws, designDraws;
  };
  const TTagCase cases[] = {{0, false, 1, 0}, {2, false, 0, 0}, {2, true, 1, 1}, {5, false, 1, 0}, {0, true, 1, 1}};
  std::vector<TProbe*> probes;
  for (const auto& c : cases) probes.push_back(AddProbe(vp.get(), c.tag, c.visible));
  vp->Paint(canvas);
  vp->DesignMode = true;
  vp->Paint(canvas);
  for (size_t k = 0; k < probes.size(); ++k) {
    EXPECT_EQ(probes[k]->draws - 0, cases[k].runDraws + cases[k].designDraws)
        << "Tag " << cases[k].tag << (cases[k].visible ? " visible" : " hidden");
  }
}

TEST_F(Viewport, RenderListHoldsDirectThreeDChildrenOnly) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  TDummy* world = TFmxObject::Make<TDummy>(nullptr, vp.get(), "world");
  TFmxObject::Make<TLayout>(nullptr, vp.get(), "overlay");  // a 2D child: not listed
  ASSERT_EQ(vp->RenderingList().size(), 1u);
  TProbe* deep = AddProbe(world, 0, true);
  EXPECT_EQ(vp->RenderingList().size(), 1u);  // deeper additions leave it alone
  vp->Paint(canvas);
  EXPECT_EQ(deep->draws, 1);  // drawn as part of its parent
  TProbe* hiddenDeep = AddProbe(world, 0, false);
  vp->Paint(canvas);
  EXPECT_EQ(hiddenDeep->draws, 0);  // below the top level only visible nodes are drawn

  const int repaints = vp->RepaintRequests();
  TProbe* direct = AddProbe(vp.get(), 0, true);
  EXPECT_EQ(vp->RenderingList().back(), direct);
  delete direct;  // leaves the list, and asks for a repaint
  EXPECT_EQ(vp->RenderingList().size(), 1u);
  EXPECT_EQ(vp->RepaintRequests(), repaints + 1);
  vp->Paint(canvas);
}

TEST_F(Viewport, ChildrenAddedDuringAnUpdateAreDrawnAfterIt) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  vp->BeginUpdate();
  TProbe* p = AddProbe(vp.get(), 0, true);
  vp->EndUpdate();
  vp->Paint(canvas);
  EXPECT_EQ(p->draws, 1);
  EXPECT_EQ(vp->RenderingList().size(), 1u);
}

TEST_F(Viewport, DuplicateViewFailsAndKeepsTheFirst) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  auto first = vp->getBitmapFromView(&cam);
  EXPECT_THROW(vp->DoAddView(&cam), EDuplicateView);
  EXPECT_EQ(vp->ViewCount(), 1);
  EXPECT_EQ(vp->getBitmapFromView(&cam), first);
  TCamera other;
  EXPECT_EQ(vp->getBitmapFromView(&other), nullptr);
  vp->DoRemoveView(&other);  // ignored
  EXPECT_EQ(vp->ViewCount(), 1);
}

TEST_F(Viewport, HandedOutBitmapsOutliveTheirViewsAndTheViewport) {
  MakeSized();
  TCamera a, b;
  vp->DoAddView(&a);
  vp->DoAddView(&b);
  vp->SetBackgroundColor(0xFF0000FF);
  vp->Paint(canvas);
  auto bmpA = vp->getBitmapFromView(&a), bmpB = vp->getBitmapFromView(&b);
  vp->DoRemoveView(&a);
  vp->SetBackgroundColor(0xFF00FF00);
  vp->Paint(canvas);
  EXPECT_EQ(bmpA->Pixel(0, 0), 0xFF0000FFu);  // no longer updated
  EXPECT_EQ(bmpB->Pixel(0, 0), 0xFF00FF00u);
  vp->DoClearListView();
  EXPECT_EQ(vp->ViewCount(), 0);
  vp.reset();
  EXPECT_EQ(bmpB->Width(), 200);  // still usable
  EXPECT_EQ(bmpB->Pixel(5, 5), 0xFF00FF00u);
}

TEST_F(Viewport, DuringTheViewsGetBitmapGivesAFreshBitmapAndPaintDoesNotReenter) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  auto stored = vp->getBitmapFromView(&cam);
  TProbe* p = AddProbe(vp.get(), 0, true);
  std::shared_ptr<TBitmap> during;
  p->onDraw = [&] {
    EXPECT_TRUE(vp->Drawing());
    during = vp->getBitmapFromView(&cam);
    vp->Paint(canvas);  // a nested paint does the base painting only
  };
  vp->Paint(canvas);
  ASSERT_TRUE(during);
  EXPECT_NE(during, stored);
  EXPECT_TRUE(during->IsEmpty());
  EXPECT_EQ(p->draws, 1);
  EXPECT_EQ(Off().beginScenes, 1);
  EXPECT_FALSE(vp->Drawing());
  EXPECT_EQ(vp->getBitmapFromView(&cam), stored);
}

TEST_F(Viewport, AnErrorWhileDrawingEndsTheSceneAndResetsTheGuard) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  TProbe* p = AddProbe(vp.get(), 0, true);
  p->onDraw = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(vp->Paint(canvas), std::runtime_error);
  EXPECT_FALSE(vp->Drawing());
  EXPECT_EQ(Off().endScenes, 1);
  EXPECT_FALSE(Off().inScene);
  p->onDraw = nullptr;
  vp->Paint(canvas);  // the next paint renders again
  EXPECT_EQ(p->draws, 2);
}

TEST_F(Viewport, FailedBeginSceneSkipsDrawingButStillCopies) {
  MakeSized();
  TCamera cam;
  vp->DoAddView(&cam);
  TProbe* p = AddProbe(vp.get(), 0, true);
  Off().beginSucceeds = false;
  vp->Paint(canvas);
  EXPECT_EQ(p->draws, 0);
  EXPECT_EQ(Off().endScenes, 0);
  EXPECT_EQ(Off().copies, 1);
  EXPECT_EQ(vp->getBitmapFromView(&cam)->Pixel(0, 0), 0xFF123456u);  // whatever the target held
}

TEST_F(Viewport, FramesAreCountedOverWholeSeconds) {
  MakeSized();
  vp->Paint(canvas);  // not counted: counting is off
  vp->SetActiveFPS(true);
  // 60 paints within the first second, the 61st exactly one second after the start.
  for (int k = 0; k < 60; ++k) {
    now += 16;
    vp->Paint(canvas);
  }
  EXPECT_EQ(vp->FPS(), 0);
  now = 5'000'000 + 1000;
  vp->Paint(canvas);
  EXPECT_EQ(vp->FPS(), 61);
  // 29 paints at once, then one 3 whole seconds (3.9 s) later: 30 / 3.
  for (int k = 0; k < 29; ++k) vp->Paint(canvas);
  now += 3900;
  vp->Paint(canvas);
  EXPECT_EQ(vp->FPS(), 10);
  // A clock that goes back counts by its distance too.
  now -= 2000;
  vp->Paint(canvas);
  EXPECT_EQ(vp->FPS(), 0);  // 1 paint over 2 s
}

TEST_F(Viewport, CountingSwitchedOnLateMeasuresFromConstruction) {
  MakeSized();
  now += 100'000;  // 100 s idle
  vp->SetActiveFPS(true);
  vp->Paint(canvas);
  EXPECT_EQ(vp->FPS(), 0);  // 1 paint over 100 s
  for (int k = 0; k < 49; ++k) vp->Paint(canvas);
  now += 1000;
  vp->Paint(canvas);
  EXPECT_EQ(vp->FPS(), 50);
}
