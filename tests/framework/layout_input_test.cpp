/*
 * Checks where controls are placed, which of them gets the mouse, and how bitmaps are blurred,
 * copied and fitted into a control. Setting a size or an alignment makes the parent place its
 * children again, so most positions are read without asking for a layout. Mouse events enter
 * through the form in form coordinates and reach a control in its own. The picture test joins
 * layout and painting: a docked image is painted to a canvas that records rectangles instead of
 * drawing.
 */
#include <gtest/gtest.h>

#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/form.h"

#include <memory>
#include <vector>

namespace {

TEST(Layout, DockedControlsTakeTheirSidesWithMarginsAndCentredOnesTheRest) {
  TForm form;
  form.SetClientSize(711, 270);
  auto* right = TFmxObject::Make<TLayout>(nullptr, &form, "right");
  right->SetSize(150, 10);
  right->SetAlign(TAlignLayout::Right);
  // Added before left, yet placed after it: centred controls get what the docked ones leave,
  // whatever the order of creation.
  auto* centre = TFmxObject::Make<TLayout>(nullptr, &form, "centre");
  centre->SetSize(250, 150);
  centre->Margins.Top = 20;
  centre->SetAlign(TAlignLayout::Center);
  auto* left = TFmxObject::Make<TLayout>(nullptr, &form, "left");
  left->SetSize(100, 10);
  // The order is left, top, right, bottom, so the height becomes 270 - 25 - 25 = 220. The margins
  // are set before SetAlign so that its layout pass sees them.
  left->Margins = {0, 25, 0, 25};
  left->SetAlign(TAlignLayout::Left);
  auto* bottom = TFmxObject::Make<TLayout>(nullptr, right, "bottom");
  bottom->SetSize(150, 150);
  bottom->SetAlign(TAlignLayout::Bottom);

  EXPECT_EQ(right->Position, TPointF(561, 0));
  EXPECT_FLOAT_EQ(right->Height(), 270);
  EXPECT_EQ(left->Position, TPointF(0, 25));
  EXPECT_FLOAT_EQ(left->Height(), 220);
  // Between left's edge at 100 and right's at 561 lie 461 units; the 250 wide control is centred
  // in them at 205.5. Its top margin is taken off the height before centring, which gives 20 + 50
  // = 70.
  EXPECT_FLOAT_EQ(centre->Position.X, 100 + (461 - 250) / 2.f);
  EXPECT_FLOAT_EQ(centre->Position.Y, 20 + (250 - 150) / 2.f);
  EXPECT_EQ(bottom->Position, TPointF(0, 120));

  // Setting a docked control's width to 0 is undone by its parent's layout at once.
  bottom->SetWidth(0);
  EXPECT_FLOAT_EQ(bottom->Width(), 150);
}

TEST(Layout, FlowLayoutFollowsItsChildrenWithoutBeingAsked) {
  TFlowLayout flow;
  flow.SetSize(300, 300);
  auto* a = TFmxObject::Make<TLayout>(nullptr, &flow, "a");
  // Two widths of 200 do not fit in a row of 300, so b has to wrap.
  a->SetSize(200, 40);
  auto* b = TFmxObject::Make<TLayout>(nullptr, &flow, "b");
  b->SetSize(200, 40);
  EXPECT_FLOAT_EQ(b->Position.Y, 40);  // wrapped under a, as soon as it was added and sized
  // Deleting a child also lays the flow out again, which moves b up into the first row.
  delete a;
  EXPECT_FLOAT_EQ(b->Position.Y, 0);
}

TEST(Layout, FlowLayoutStacksCentredRowsWithGaps) {
  TFlowLayout flow;
  flow.SetSize(420, 210);
  flow.Justify = TFlowLayout::TJustify::Center;
  flow.VerticalGap = 5;
  for (int i = 0; i < 3; ++i) {
    auto* b = TFmxObject::Make<TRectangle>(nullptr, &flow, "b" + std::to_string(i));
    b->SetSize(406, 60);
    b->Margins.Top = 5;
  }
  // Margins are plain fields: lay out again after changing them.
  flow.Realign();
  const auto& kids = flow.Children();
  // Centred across: (420 - 406) / 2 = 7.
  EXPECT_FLOAT_EQ(static_cast<TControl*>(kids[0])->Position.X, 7);
  EXPECT_FLOAT_EQ(static_cast<TControl*>(kids[0])->Position.Y, 5);
  // The first row ends at 5 + 60 = 65; the gap of 5 and this child's own top margin of 5 bring it
  // to 75.
  EXPECT_FLOAT_EQ(static_cast<TControl*>(kids[1])->Position.Y, 75);
}

// Logs each mouse call after the base class has handled it, so the usual behaviour stays and the
// order of entries shows what the form calls after what. Coordinates are cut to whole numbers to
// keep the entries easy to compare.
struct Recorder : TLayout {
  using TLayout::TLayout;
  std::vector<std::string> log;
  void MouseDown(TMouseButton b, TShiftState s, float x, float y) override {
    TLayout::MouseDown(b, s, x, y);
    log.push_back("down " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  void MouseMove(TShiftState s, float x, float y) override {
    TLayout::MouseMove(s, x, y);
    log.push_back(std::string("move ") + (s.Left ? "L " : "") + std::to_string(int(x)));
  }
  void MouseUp(TMouseButton b, TShiftState s, float x, float y) override {
    TLayout::MouseUp(b, s, x, y);
    log.push_back("up " + std::to_string(int(x)));
  }
  void DoMouseLeave() override {
    TLayout::DoMouseLeave();
    log.push_back("leave");
  }
};

TEST(MouseRouting, CaptureKeepsTheMouseUntilReleaseAndClicksNeedPressAndReleaseOnTheControl) {
  TForm form;
  form.SetClientSize(400, 300);
  auto* pad = TFmxObject::Make<Recorder>(nullptr, &form, "pad");
  pad->SetBounds(100, 100, 50, 50);
  pad->AutoCapture = true;
  int clicks = 0;
  pad->OnClick = [&](TFmxObject*) { ++clicks; };
  TShiftState left;
  left.Left = true;

  form.MouseDown(TMouseButton::Left, left, 110, 120);
  form.MouseMove(left, 300, 120);  // far outside: still delivered, in pad's coordinates
  // The shift state is empty because the left button is already up when the release is reported.
  form.MouseUp(TMouseButton::Left, {}, 300, 120);
  // pad starts at (100, 100), so 110,120 arrives as 10,20 and 300 as 200. The leave comes after
  // the up: capture holds it back until the button is released, although the pointer left earlier.
  EXPECT_EQ(pad->log, (std::vector<std::string>{"down 10,20", "move L 200", "up 200", "leave"}));
  EXPECT_EQ(clicks, 0);  // released outside

  form.MouseDown(TMouseButton::Left, left, 110, 110);
  form.MouseUp(TMouseButton::Left, {}, 111, 111);
  EXPECT_EQ(clicks, 1);
}

TEST(MouseRouting, HiddenAndNonHitTestControlsLetTheMouseThroughAndGlowFollowsThePointer) {
  TForm form;
  form.SetClientSize(400, 300);
  auto* button = TFmxObject::Make<TRectangle>(nullptr, &form, "button");
  button->SetBounds(0, 0, 100, 50);
  auto* glow = TFmxObject::Make<TGlowEffect>(nullptr, button, "glow");
  auto* label = TFmxObject::Make<TLabel>(nullptr, button, "label");  // labels do not take the mouse
  label->SetBounds(0, 0, 100, 50);
  auto* cover = TFmxObject::Make<TRectangle>(nullptr, &form, "cover");
  cover->SetBounds(0, 0, 100, 50);
  cover->SetVisible(false);
  // Both label and the hidden cover lie over this point, and both must be passed over to reach
  // button.
  EXPECT_EQ(form.ObjectAtPoint({10, 10}), button);
  EXPECT_FALSE(glow->Active());
  form.MouseMove({}, 10, 10);
  EXPECT_TRUE(glow->Active());
  form.MouseMove({}, 300, 200);
  EXPECT_FALSE(glow->Active());
  // A freed control is forgotten by the form.
  form.MouseMove({}, 10, 10);
  // The move just before makes button the hovered control, so the null below comes from the
  // deletion.
  delete button;
  EXPECT_EQ(form.Hovered(), nullptr);
}

TEST(Bitmap, StackBlurUsesTriangularWeightsAndClampsEdges) {
  TBitmap b(5, 1);
  b.Clear(0xFF000000);
  b.SetPixel(2, 0, 0xFFFF0000);  // red 255 in the middle
  b.StackBlur(1);
  // Horizontal: weights 1 2 1 over 4, truncated: 63, 127, 63. The vertical pass over one row keeps them.
  EXPECT_EQ((b.Pixel(1, 0) >> 16) & 0xFF, 63u);
  EXPECT_EQ((b.Pixel(2, 0) >> 16) & 0xFF, 127u);
  // Two pixels from the red one, this is outside the radius of 1.
  EXPECT_EQ((b.Pixel(0, 0) >> 16) & 0xFF, 0u);
  // The missing left neighbour is replaced by the edge pixel itself. Counting it as empty would
  // lower alpha to 255 * 3 / 4, about 191.
  EXPECT_EQ(b.Pixel(0, 0) >> 24, 255u);
  TBitmap same(3, 3);
  same.Clear(0xFF102030);
  // Radius 0 must leave the picture as it is.
  same.StackBlur(0);
  EXPECT_EQ(same.Pixel(1, 1), 0xFF102030u);
}

TEST(Bitmap, StaticPixelsAreCopiedOnFirstWrite) {
  const uint8_t px[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  auto b = TBitmap::FromStatic(2, 1, px);
  // The bytes lie in memory as red, green, blue, alpha, while Pixel returns alpha in the top byte:
  // 5, 6, 7, 8 reads as 0x08050607.
  EXPECT_EQ(b->Pixel(1, 0), 0x08050607u);
  b->SetPixel(0, 0, 0);
  // The caller's array keeps its value; the write went to the bitmap's own copy.
  EXPECT_EQ(px[0], 1);
  EXPECT_EQ(b->Pixel(0, 0), 0u);
}

// Records where pictures are drawn and where their glows go.
struct PictureCanvas : TNullCanvas {
  std::vector<TRectF> pictures, glows;
  void DrawBitmap(const TBitmap&, const TRectF& dst, float) override { pictures.push_back(dst); }
  void DrawBitmapGlow(const TBitmap&, const TRectF& dst, TAlphaColor, float, float) override { glows.push_back(dst); }
};

TEST(Picture, KeepsItsProportionsCentredUnlessStretched) {
  struct Case {
    int bw, bh;
    float cw, ch;
    TImageWrapMode mode;
    TRectF expected;
  };
  // Expected rectangles are left, top, right, bottom. Fit uses the smaller of the two scales: for
  // 512x256 in 1920x193 that is 193 / 256, giving a width of 386, and (1920 - 386) / 2 = 767 on
  // each side.
  const Case cases[] = {
      {512, 256, 1920, 193, TImageWrapMode::Fit, {767, 0, 1153, 193}},        // wide strip: centred across
      {64, 64, 61, 64, TImageWrapMode::Fit, {0, 1.5f, 61, 62.5f}},           // a little too high: centred down
      {32, 32, 50, 50, TImageWrapMode::Fit, {0, 0, 50, 50}},                  // same shape: scaled up whole
      {1920, 1080, 1600, 1000, TImageWrapMode::Stretch, {0, 0, 1600, 1000}},  // stretched: the whole control
      {0, 0, 80, 40, TImageWrapMode::Fit, {0, 0, 80, 40}},                    // no picture: the control
  };
  for (const Case& c : cases) {
    TImage img;
    img.Bitmap = std::make_shared<TBitmap>(c.bw, c.bh);
    img.WrapMode = c.mode;
    img.SetSize(c.cw, c.ch);
    EXPECT_EQ(img.PictureRect(), c.expected) << c.bw << "x" << c.bh << " in " << c.cw << "x" << c.ch;
  }

  // The picture and its glow are drawn there; the control keeps its own rectangle.
  TForm form;
  form.SetClientSize(400, 300);
  auto* img = TFmxObject::Make<TImage>(nullptr, &form, "title");
  img->Bitmap = std::make_shared<TBitmap>(512, 256);
  img->SetAlign(TAlignLayout::Top);
  img->SetHeight(100);
  auto* glow = TFmxObject::Make<TGlowEffect>(nullptr, img, "glow");
  // Without this the glow would wait for the pointer, and no mouse event is sent here.
  glow->TriggerOnMouseOver = false;
  PictureCanvas canvas;
  img->PaintTree(canvas, 1);
  ASSERT_EQ(canvas.pictures.size(), 1u);
  ASSERT_EQ(canvas.glows.size(), 1u);
  // Docking makes the control 400x100; the 2:1 picture fits as 200x100, leaving 100 on either
  // side.
  EXPECT_EQ(canvas.pictures[0], TRectF(100, 0, 300, 100));
  EXPECT_EQ(canvas.glows[0], TRectF(100, 0, 300, 100));
  EXPECT_FLOAT_EQ(img->Width(), 400);
}

}  // namespace
