#pragma once
// 2D controls laid over the window: alignment with margins, size, opacity, visibility, hit testing,
// mouse events with the button state and automatic capture. Controls paint through TCanvas.
#include <functional>
#include "framework/canvas.h"
#include "framework/object.h"

enum class TAlignLayout { None, Top, Left, Right, Bottom, Client, Center, Contents, VertCenter, HorzCenter };
enum class TMouseButton { Left, Right, Middle };

// Button and modifier state that comes with a mouse event.
struct TShiftState {
  bool Left = false, Right = false, Middle = false, Shift = false, Ctrl = false, Alt = false;
  bool operator==(const TShiftState&) const = default;
};

struct TBounds {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TForm;
class TGlowEffect;

class TControl : public TFmxObject {
 public:
  explicit TControl(TFmxObject* owner = nullptr);
  ~TControl() override;

  TPointF Position;  // top-left corner in the parent control's coordinates
  TBounds Margins;
  TBounds Padding;
  float Opacity = 1;
  float RotationAngle = 0;  // degrees, about the centre
  bool HitTest = true;
  bool AutoCapture = false;  // once pressed, keeps the mouse until the button is released
  bool ClipChildren = false;

  bool Visible() const { return visible_; }
  bool IsShown() const override { return visible_; }
  virtual void SetVisible(bool v);
  float Width() const { return width_; }
  float Height() const { return height_; }
  virtual void SetWidth(float w) { SetSize(w, height_); }
  virtual void SetHeight(float h) { SetSize(width_, h); }
  // Changes the size; calls Resize() and lays the children out again when it changed.
  void SetSize(float w, float h);
  void SetBounds(float x, float y, float w, float h);
  TAlignLayout Align() const { return align_; }
  void SetAlign(TAlignLayout a);
  TRectF LocalRect() const { return {0, 0, width_, height_}; }

  // Parent control (nullptr when the parent is a form or not a control).
  TControl* ParentControl() const;
  TForm* ParentForm() const;
  // Control coordinates -> window coordinates and back (rotation included).
  glm::mat3 AbsoluteMatrix() const;
  TPointF LocalToAbsolute(TPointF p) const;
  TPointF AbsoluteToLocal(TPointF p) const;
  // Visible, and every ancestor control visible too.
  bool IsEffectivelyVisible() const;
  float AbsoluteOpacity() const;
  bool IsMouseOver() const { return mouseOver_; }

  // Lays out the aligned children inside this control (called on resize and child changes).
  virtual void Realign();
  // Painting: the framework's painter calls Paint with the canvas matrix set to this control.
  virtual void Paint(TCanvas& canvas);
  // Draws an active glow effect under the control: by default a halo around its rectangle.
  virtual void PaintGlow(TCanvas& canvas, const TGlowEffect& glow);
  // Paints this control, then its visible children in child order (and its glow effects).
  void PaintTree(TCanvas& canvas, float parentOpacity);
  // The topmost visible, hit-testable control at window point p in this subtree, or nullptr.
  TControl* ObjectAtPoint(TPointF windowPoint);

  // Mouse events, in this control's coordinates. Overrides call the base first.
  virtual void MouseDown(TMouseButton button, TShiftState shift, float x, float y);
  virtual void MouseMove(TShiftState shift, float x, float y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, float x, float y);
  virtual void DoMouseEnter();
  virtual void DoMouseLeave();
  // A left press and release on the control.
  virtual void Click();

  std::function<void(TFmxObject*)> OnClick;
  std::function<void(TFmxObject*, TMouseButton, TShiftState, float, float)> OnMouseDown;

  TPropertyRef GetProperty(std::string_view path) override;

 protected:
  // Called after the size changed.
  virtual void Resize() {}
  // The opacity to paint with during Paint (own opacity times the ancestors').
  float PaintOpacity() const { return paintOpacity_; }
  void DoAddObject(TFmxObject* child) override;
  void DoRemoveObject(TFmxObject* child) override;

 private:
  friend class TForm;
  float width_ = 100, height_ = 100;
  bool visible_ = true;
  bool mouseOver_ = false;
  TAlignLayout align_ = TAlignLayout::None;
  bool realigning_ = false;
  float paintOpacity_ = 1;
};

// A control that draws nothing: a frame for its children.
class TLayout : public TControl {
 public:
  using TControl::TControl;
};

// Lays its children out in rows, left to right, wrapping; each row centred when Justify is Center.
class TFlowLayout : public TControl {
 public:
  using TControl::TControl;
  enum class TJustify { Left, Center, Right };
  TJustify Justify = TJustify::Left;
  float HorizontalGap = 0, VerticalGap = 0;
  void Realign() override;

 protected:
  // Every child takes part in the flow, aligned or not: lay out again when one comes or goes.
  void DoAddObject(TFmxObject* child) override;
  void DoRemoveObject(TFmxObject* child) override;
};

// Rounded rectangle with fill and stroke.
class TRectangle : public TControl {
 public:
  using TControl::TControl;
  TBrush Fill;
  TStrokeBrush Stroke;
  float XRadius = 0, YRadius = 0;
  TCornerType CornerType = TCornerType::Round;
  void Paint(TCanvas& canvas) override;
  void PaintGlow(TCanvas& canvas, const TGlowEffect& glow) override;
  TPropertyRef GetProperty(std::string_view path) override;
};

// Ellipse filling the control's rectangle.
class TCircle : public TControl {
 public:
  using TControl::TControl;
  TBrush Fill;
  TStrokeBrush Stroke;
  void Paint(TCanvas& canvas) override;
};

// A straight line across the control (horizontal when LineType is Top, else the diagonal).
class TLine : public TControl {
 public:
  using TControl::TControl;
  enum class TLineType { Diagonal, Top, Left };
  TLineType LineType = TLineType::Top;
  TStrokeBrush Stroke;
  void Paint(TCanvas& canvas) override;
};

// Text. Line breaks are CR LF (a lone LF also breaks).
class TLabel : public TControl {
 public:
  explicit TLabel(TFmxObject* owner = nullptr);
  std::string Text;
  TTextSettings TextSettings;
  void Paint(TCanvas& canvas) override;
  void PaintGlow(TCanvas& canvas, const TGlowEffect& glow) override;
  TPropertyRef GetProperty(std::string_view path) override;
};

// How a picture fills its control: fitted keeps its proportions (the largest rectangle of its shape
// that fits, centred), stretched covers the whole control.
enum class TImageWrapMode { Fit, Stretch };

// A picture drawn in the control.
class TImage : public TControl {
 public:
  using TControl::TControl;
  std::shared_ptr<TBitmap> Bitmap;
  TImageWrapMode WrapMode = TImageWrapMode::Fit;
  // Where the picture is drawn, in the control's coordinates (the control's rectangle when it has no
  // picture).
  TRectF PictureRect() const;
  void Paint(TCanvas& canvas) override;
  void PaintGlow(TCanvas& canvas, const TGlowEffect& glow) override;
};

// A glow around its parent control, drawn under it, shown only while the pointer is over the parent
// (trigger "IsMouseOver=true") unless TriggerOnMouseOver is false.
class TGlowEffect : public TFmxObject {
 public:
  using TFmxObject::TFmxObject;
  TAlphaColor GlowColor = TAlphaColors::Gold;
  float Softness = 0.8f;
  float Opacity = 1;
  bool TriggerOnMouseOver = true;
  bool Enabled = true;
  // Whether it shows now.
  bool Active() const;
};
