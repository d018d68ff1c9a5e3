/*
 * Lays out, paints and hit-tests a tree of 2D controls. Changes of size, alignment or children
 * lead to Realign, which places aligned children, while TFlowLayout replaces that with wrapped
 * rows. PaintTree walks down the tree, storing the combined opacity that the Paint and PaintGlow
 * overrides then use, and ObjectAtPoint walks it in the opposite order to find the topmost
 * control. Both rely on AbsoluteMatrix, which chains the local transforms up through the parents.
 * GetProperty gives animations read and write access to fields by name.
 */
#include "framework/control.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include "framework/form.h"

TControl::TControl(TFmxObject* owner) : TFmxObject(owner) {}

TControl::~TControl() {
  // The form is found by walking up the parents, so this must come before SetParent(nullptr) cuts
  // the chain.
  if (TForm* f = ParentForm()) f->Forget(this);
  DeleteChildren();
  SetParent(nullptr);
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // Realign skips hidden controls, so showing or hiding an aligned one frees or takes space that
  // its siblings must share anew.
  if (TControl* p = ParentControl(); p && align_ != TAlignLayout::None) p->Realign();
}

void TControl::SetSize(float w, float h) {
  w = std::max(w, 0.f);
  h = std::max(h, 0.f);
  // Stopping on an unchanged size also ends the chain of calls between parent and child layouts.
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  Resize();
  Realign();
  // An aligned control, or any child of a flow layout, moves its siblings when its size changes.
  if (TControl* p = ParentControl();
      p && !p->realigning_ && (align_ != TAlignLayout::None || dynamic_cast<TFlowLayout*>(p)))
    p->Realign();
}

void TControl::SetBounds(float x, float y, float w, float h) {
  Position = {x, y};
  SetSize(w, h);
}

void TControl::SetAlign(TAlignLayout a) {
  if (a == align_) return;
  align_ = a;
  if (TControl* p = ParentControl()) p->Realign();
}

TControl* TControl::ParentControl() const { return dynamic_cast<TControl*>(Parent()); }

TForm* TControl::ParentForm() const {
  for (TFmxObject* p = Parent(); p; p = p->Parent())
    if (auto* f = dynamic_cast<TForm*>(p)) return f;
  return nullptr;
}

glm::mat3 TControl::AbsoluteMatrix() const {
  glm::mat3 m(1.f);
  // GLM matrices are indexed by column, so the third column holds the translation.
  m[2] = glm::vec3(Position.X, Position.Y, 1);
  if (RotationAngle != 0) {
    // Rotation about the control's centre.
    const float a = glm::radians(RotationAngle), c = std::cos(a), s = std::sin(a);
    glm::mat3 toC(1.f), rot(1.f), back(1.f);
    toC[2] = glm::vec3(width_ / 2, height_ / 2, 1);
    rot[0] = glm::vec3(c, s, 0);
    rot[1] = glm::vec3(-s, c, 0);
    back[2] = glm::vec3(-width_ / 2, -height_ / 2, 1);
    // Read from right to left: the centre moves to the origin, the point is turned, the centre
    // moves back, and Position is applied last. For a 100 by 50 control turned by 90 degrees,
    // local (0,0) becomes (-50,-25), then (25,-50), then (75,-25), plus Position.
    m = m * toC * rot * back;
  }
  if (TControl* p = ParentControl()) return p->AbsoluteMatrix() * m;
  return m;
}

TPointF TControl::LocalToAbsolute(TPointF p) const {
  glm::vec3 v = AbsoluteMatrix() * glm::vec3(p.X, p.Y, 1);
  return {v.x, v.y};
}

TPointF TControl::AbsoluteToLocal(TPointF p) const {
  // The inverse undoes the rotation and offset of this control and its parents together, so a
  // turned control is tested in its own upright rectangle.
  glm::vec3 v = glm::inverse(AbsoluteMatrix()) * glm::vec3(p.X, p.Y, 1);
  return {v.x, v.y};
}

bool TControl::IsEffectivelyVisible() const {
  for (const TControl* c = this; c; c = c->ParentControl())
    if (!c->visible_) return false;
  return true;
}

float TControl::AbsoluteOpacity() const {
  float o = Opacity;
  for (const TControl* c = ParentControl(); c; c = c->ParentControl()) o *= c->Opacity;
  return o;
}

void TControl::DoAddObject(TFmxObject* child) {
  TFmxObject::DoAddObject(child);
  if (auto* c = dynamic_cast<TControl*>(child); c && c->align_ != TAlignLayout::None) Realign();
}

void TControl::DoRemoveObject(TFmxObject* child) {
  // The base class takes the child out first, so that Realign gives its space to the remaining
  // children.
  TFmxObject::DoRemoveObject(child);
  if (auto* c = dynamic_cast<TControl*>(child); c && c->align_ != TAlignLayout::None) Realign();
}

// Each docking pass cuts its strip off r, and later passes see only the rest. In a 200 by 100
// control without padding or margins, a Top child 20 high leaves r.Top at 20, a Left child 50 wide
// then gets a height of 80, and a Client child gets 150 by 80. Several Client children share the
// same rectangle, since that pass does not shrink r.
void TControl::Realign() {
  // SetAlign or SetVisible on a child during the passes would lead back here; the flag turns such
  // nested calls into no-ops.
  if (realigning_) return;
  realigning_ = true;
  TRectF r{Padding.Left, Padding.Top, width_ - Padding.Right, height_ - Padding.Bottom};
  std::vector<TControl*> kids;
  for (TFmxObject* o : Children())
    if (auto* c = dynamic_cast<TControl*>(o); c && c->visible_ && c->align_ != TAlignLayout::None) kids.push_back(c);
  auto pass = [&](std::initializer_list<TAlignLayout> which, auto&& place) {
    for (TControl* c : kids)
      if (std::find(which.begin(), which.end(), c->align_) != which.end()) place(c, c->Margins);
  };
  // Docked controls first, in child order by side, then the ones that fill or centre in what is left.
  pass({TAlignLayout::Top}, [&](TControl* c, const TBounds& m) {
    c->Position = {r.Left + m.Left, r.Top + m.Top};
    c->SetSize(r.Width() - m.Left - m.Right, c->height_);
    r.Top += c->height_ + m.Top + m.Bottom;
  });
  pass({TAlignLayout::Bottom}, [&](TControl* c, const TBounds& m) {
    // The size is set before the position, which is measured back from the bottom edge by the
    // resulting height.
    c->SetSize(r.Width() - m.Left - m.Right, c->height_);
    c->Position = {r.Left + m.Left, r.Bottom - m.Bottom - c->height_};
    r.Bottom -= c->height_ + m.Top + m.Bottom;
  });
  pass({TAlignLayout::Left}, [&](TControl* c, const TBounds& m) {
    c->Position = {r.Left + m.Left, r.Top + m.Top};
    c->SetSize(c->width_, r.Height() - m.Top - m.Bottom);
    r.Left += c->width_ + m.Left + m.Right;
  });
  pass({TAlignLayout::Right}, [&](TControl* c, const TBounds& m) {
    // As with Bottom, the width must be settled before the left edge is computed from it.
    c->SetSize(c->width_, r.Height() - m.Top - m.Bottom);
    c->Position = {r.Right - m.Right - c->width_, r.Top + m.Top};
    r.Right -= c->width_ + m.Left + m.Right;
  });
  pass({TAlignLayout::Client}, [&](TControl* c, const TBounds& m) {
    c->Position = {r.Left + m.Left, r.Top + m.Top};
    c->SetSize(r.Width() - m.Left - m.Right, r.Height() - m.Top - m.Bottom);
  });
  // These children cover the whole control, ignoring padding, margins and the strips taken by
  // docked siblings.
  pass({TAlignLayout::Contents}, [&](TControl* c, const TBounds&) {
    c->Position = {0, 0};
    c->SetSize(width_, height_);
  });
  pass({TAlignLayout::Center, TAlignLayout::VertCenter, TAlignLayout::HorzCenter},
       [&](TControl* c, const TBounds& m) {
         const float availW = r.Width() - m.Left - m.Right, availH = r.Height() - m.Top - m.Bottom;
         float x = c->Position.X, y = c->Position.Y;
         if (c->align_ == TAlignLayout::Center || c->align_ == TAlignLayout::HorzCenter)
           x = r.Left + m.Left + (availW - c->width_) / 2;
         if (c->align_ == TAlignLayout::Center || c->align_ == TAlignLayout::VertCenter)
           y = r.Top + m.Top + (availH - c->height_) / 2;
         // VertCenter centres only vertically and fills the available width; HorzCenter does the
         // reverse. Center keeps the child's own size in both directions.
         if (c->align_ == TAlignLayout::VertCenter) { x = r.Left + m.Left; c->SetSize(availW, c->height_); }
         if (c->align_ == TAlignLayout::HorzCenter) { y = r.Top + m.Top; c->SetSize(c->width_, availH); }
         c->Position = {x, y};
       });
  realigning_ = false;
}

// Children are moved but not resized, so this does not set off further layout and needs no
// realigning_ guard. Their alignment is ignored, and hidden ones take no room.
void TFlowLayout::Realign() {
  // Rows from the top, left to right, wrapping when the next child does not fit.
  std::vector<TControl*> kids;
  for (TFmxObject* o : Children())
    if (auto* c = dynamic_cast<TControl*>(o); c && c->Visible()) kids.push_back(c);
  const float maxW = Width() - Padding.Left - Padding.Right;
  float y = Padding.Top;
  size_t i = 0;
  while (i < kids.size()) {
    size_t j = i;
    float rowW = 0, rowH = 0;
    while (j < kids.size()) {
      const TBounds& m = kids[j]->Margins;
      float w = kids[j]->Width() + m.Left + m.Right;
      float add = (j > i ? HorizontalGap : 0) + w;
      // The first child of a row is accepted even when too wide, so i moves on and the outer loop
      // ends. With maxW 100, a gap of 10 and three children 40 wide, the row grows to 40, then 90;
      // the third would make 140 and starts a new row.
      if (j > i && rowW + add > maxW) break;
      rowW += add;
      rowH = std::max(rowH, kids[j]->Height() + m.Top + m.Bottom);
      ++j;
    }
    float x = Padding.Left;
    // The free width goes to the left of the row, half of it for Center and all of it for Right.
    if (Justify == TJustify::Center) x += (maxW - rowW) / 2;
    if (Justify == TJustify::Right) x += maxW - rowW;
    for (size_t k = i; k < j; ++k) {
      const TBounds& m = kids[k]->Margins;
      kids[k]->Position = {x + m.Left, y + m.Top};
      x += kids[k]->Width() + m.Left + m.Right + HorizontalGap;
    }
    y += rowH + VerticalGap;
    i = j;
  }
}

void TFlowLayout::DoAddObject(TFmxObject* child) {
  TControl::DoAddObject(child);
  // The base class lays out again only for aligned children, but here a child of any alignment
  // takes a place in the rows.
  Realign();
}

void TFlowLayout::DoRemoveObject(TFmxObject* child) {
  TControl::DoRemoveObject(child);
  Realign();
}

void TControl::Paint(TCanvas&) {}

void TControl::PaintGlow(TCanvas& canvas, const TGlowEffect& glow) {
  canvas.DrawGlow(LocalRect(), 0, glow.GlowColor, glow.Softness, glow.Opacity * paintOpacity_);
}

void TControl::PaintTree(TCanvas& canvas, float parentOpacity) {
  if (!visible_) return;
  // Opacity multiplies down the tree: a control at 0.5 inside a parent at 0.5 paints at 0.25. It
  // is stored before any drawing because Paint and PaintGlow read it.
  paintOpacity_ = parentOpacity * Opacity;
  // A product of zero skips the children as well, since theirs could only be zero too.
  if (paintOpacity_ <= 0) return;
  canvas.SetMatrix(AbsoluteMatrix());
  // Glows are drawn before Paint so that the control covers their inner part.
  for (TFmxObject* o : Children())
    if (auto* g = dynamic_cast<TGlowEffect*>(o); g && g->Active()) PaintGlow(canvas, *g);
  Paint(canvas);
  // Children come last, in list order, so later ones lie on top. Each sets its own matrix, so this
  // control must not draw after the loop without setting its matrix again.
  for (TFmxObject* o : Children())
    if (auto* c = dynamic_cast<TControl*>(o)) c->PaintTree(canvas, paintOpacity_);
}

TControl* TControl::ObjectAtPoint(TPointF windowPoint) {
  if (!visible_) return nullptr;
  const auto& kids = Children();
  // The reverse of the painting order, so where children overlap the one painted last is hit
  // first.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* c = dynamic_cast<TControl*>(*it))
      if (TControl* hit = c->ObjectAtPoint(windowPoint)) return hit;
  // HitTest off excludes only this control; its children were already tried, even those reaching
  // outside its rectangle.
  if (HitTest && LocalRect().Contains(AbsoluteToLocal(windowPoint))) return this;
  return nullptr;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState, float, float) {}
void TControl::MouseUp(TMouseButton, TShiftState, float, float) {}
void TControl::DoMouseEnter() { mouseOver_ = true; }
void TControl::DoMouseLeave() { mouseOver_ = false; }
void TControl::Click() {
  if (OnClick) OnClick(this);
}

// The accessors capture this, so a TPropertyRef must not be used after the control is gone. Names
// not known here fall through to the base class.
TPropertyRef TControl::GetProperty(std::string_view path) {
  if (SameText(path, "Position.X")) return TPropertyRef::Float([this] { return Position.X; }, [this](float v) { Position.X = v; });
  if (SameText(path, "Position.Y")) return TPropertyRef::Float([this] { return Position.Y; }, [this](float v) { Position.Y = v; });
  if (SameText(path, "Opacity")) return TPropertyRef::Float([this] { return Opacity; }, [this](float v) { Opacity = v; });
  if (SameText(path, "RotationAngle"))
    return TPropertyRef::Float([this] { return RotationAngle; }, [this](float v) { RotationAngle = v; });
  // Width and Height are written through their setters so that an animated size triggers layout,
  // while Position is a plain field and moves only this control.
  if (SameText(path, "Width")) return TPropertyRef::Float([this] { return width_; }, [this](float v) { SetWidth(v); });
  if (SameText(path, "Height")) return TPropertyRef::Float([this] { return height_; }, [this](float v) { SetHeight(v); });
  return TFmxObject::GetProperty(path);
}

void TRectangle::Paint(TCanvas& canvas) {
  const TRectF r = LocalRect();
  if (Fill.Kind != TBrushKind::None) canvas.FillRect(r, XRadius, YRadius, CornerType, Fill, PaintOpacity());
  if (Stroke.Kind != TBrushKind::None && Stroke.Thickness > 0) {
    // The stroke sits inside the rectangle.
    const float h = Stroke.Thickness / 2;
    // The line is centred on its path, so the path moves inwards by half the thickness. For a 100
    // by 50 rectangle with thickness 4 it runs from (2,2) to (98,48), and a radius of 10 becomes
    // 8, which keeps the outer edge on the original corner.
    canvas.DrawRect({r.Left + h, r.Top + h, r.Right - h, r.Bottom - h}, std::max(0.f, XRadius - h),
                    std::max(0.f, YRadius - h), CornerType, Stroke, PaintOpacity());
  }
}

// A rounded rectangle's halo follows its corners.
void TRectangle::PaintGlow(TCanvas& canvas, const TGlowEffect& glow) {
  canvas.DrawGlow(LocalRect(), XRadius, glow.GlowColor, glow.Softness, glow.Opacity * PaintOpacity());
}

TPropertyRef TRectangle::GetProperty(std::string_view path) {
  if (SameText(path, "Fill.Gradient"))
    return TPropertyRef::Grad([this] { return Fill.Gradient; }, [this](const TGradient& g) { Fill.Gradient = g; });
  if (SameText(path, "Fill.Color"))
    return TPropertyRef::Color([this] { return Fill.Color; }, [this](TAlphaColor c) { Fill.Color = c; });
  return TControl::GetProperty(path);
}

void TCircle::Paint(TCanvas& canvas) {
  const TRectF r = LocalRect();
  if (Fill.Kind != TBrushKind::None) canvas.FillEllipse(r, Fill, PaintOpacity());
  if (Stroke.Kind != TBrushKind::None && Stroke.Thickness > 0) {
    // Half the thickness is taken off each side, which keeps the outline within the control's
    // bounds.
    const float h = Stroke.Thickness / 2;
    canvas.DrawEllipse({r.Left + h, r.Top + h, r.Right - h, r.Bottom - h}, Stroke, PaintOpacity());
  }
}

void TLine::Paint(TCanvas& canvas) {
  // Top and Left lines are shifted by half the thickness so that they lie inside the control's
  // edge; the diagonal runs from corner to corner without a shift.
  const float h = Stroke.Thickness / 2;
  switch (LineType) {
    case TLineType::Top: canvas.DrawLine({0, h}, {Width(), h}, Stroke, PaintOpacity()); break;
    case TLineType::Left: canvas.DrawLine({h, 0}, {h, Height()}, Stroke, PaintOpacity()); break;
    case TLineType::Diagonal: canvas.DrawLine({0, 0}, {Width(), Height()}, Stroke, PaintOpacity()); break;
  }
}

TLabel::TLabel(TFmxObject* owner) : TControl(owner) {
  // Clicks pass through the text to whatever lies beneath it.
  HitTest = false;
  TextSettings.WordWrap = true;  // labels wrap long lines unless told otherwise
  SetSize(120, 17);
}

void TLabel::Paint(TCanvas& canvas) {
  if (!Text.empty()) canvas.FillText(LocalRect(), Text, TextSettings, PaintOpacity());
}

// A label has no background: its glow follows the letters.
void TLabel::PaintGlow(TCanvas& canvas, const TGlowEffect& glow) {
  if (!Text.empty())
    canvas.DrawTextGlow(LocalRect(), Text, TextSettings, glow.GlowColor, glow.Softness, glow.Opacity * PaintOpacity());
}

TPropertyRef TLabel::GetProperty(std::string_view path) {
  // Both spellings reach the same field, so an animation may use the short or the full path.
  if (SameText(path, "TextSettings.FontColor") || SameText(path, "FontColor"))
    return TPropertyRef::Color([this] { return TextSettings.FontColor; },
                               [this](TAlphaColor c) { TextSettings.FontColor = c; });
  return TControl::GetProperty(path);
}

TRectF TImage::PictureRect() const {
  const TRectF r = LocalRect();
  if (WrapMode == TImageWrapMode::Stretch || !Bitmap || Bitmap->IsEmpty() || r.Width() <= 0 || r.Height() <= 0)
    return r;
  // The smaller ratio lets the whole picture fit with its proportions kept. A 100 by 100 bitmap in
  // a 200 by 100 control has ratios 2 and 1, so it is drawn at scale 1 from x = 50 to x = 150. The
  // early return above also keeps zero bitmap sizes out of this division.
  const float scale = std::min(r.Width() / float(Bitmap->Width()), r.Height() / float(Bitmap->Height()));
  const float w = float(Bitmap->Width()) * scale, h = float(Bitmap->Height()) * scale;
  const float left = (r.Width() - w) * 0.5f, top = (r.Height() - h) * 0.5f;
  return {left, top, left + w, top + h};
}

// A picture's glow follows its opaque parts (a round button glows round).
void TImage::PaintGlow(TCanvas& canvas, const TGlowEffect& glow) {
  if (Bitmap && !Bitmap->IsEmpty())
    canvas.DrawBitmapGlow(*Bitmap, PictureRect(), glow.GlowColor, glow.Softness, glow.Opacity * PaintOpacity());
}

void TImage::Paint(TCanvas& canvas) {
  // PaintGlow uses the same PictureRect, so the halo stays aligned with the picture in every wrap
  // mode.
  if (Bitmap && !Bitmap->IsEmpty()) canvas.DrawBitmap(*Bitmap, PictureRect(), PaintOpacity());
}

bool TGlowEffect::Active() const {
  if (!Enabled) return false;
  if (!TriggerOnMouseOver) return true;
  // The effect is a child of the control it decorates, so the hover state is read from the parent.
  // Without a control as parent, a hover-triggered glow stays off.
  auto* p = dynamic_cast<TControl*>(Parent());
  return p && p->IsMouseOver();
}
