/*
 * Assembles the form's recurring controls from framework parts and returns plain pointers to them.
 * The button builder calls the gradient, label and glow helpers, so a change in one of those
 * reaches the buttons too, while labels can also be made alone. No state is kept between calls.
 */
#include "game/form_looks.h"

namespace game {

// The bottom colour goes first; swapping the two would turn the shading upside down.
TGradient BlueButtonGradient() { return TGradient::Vertical(0xFF03739E, 0xFF2CA5BE); }

TGlowEffect* AddHoverGlow(TFmxObject* owner, TControl* parent) {
  // An unnamed parent gets an unnamed glow instead of one called just "Glow"; "Rectangle1" gives
  // "Rectangle1Glow".
  auto* glow = TFmxObject::Make<TGlowEffect>(owner, parent, parent->Name.empty() ? "" : parent->Name + "Glow");
  glow->GlowColor = TAlphaColors::Gold;
  glow->Softness = 0.8f;
  glow->Opacity = 1;
  glow->TriggerOnMouseOver = true;
  return glow;
}

TRectangle* MakeBlueButton(TFmxObject* owner, TFmxObject* parent, const std::string& name,
                           const std::string& caption, TAlphaColor borderBottom) {
  auto* button = TFmxObject::Make<TRectangle>(owner, parent, name);
  button->XRadius = button->YRadius = 10;
  button->Fill.Kind = TBrushKind::Gradient;
  button->Fill.Gradient = BlueButtonGradient();
  button->Stroke.Kind = TBrushKind::Gradient;
  button->Stroke.Gradient = TGradient::Vertical(borderBottom, TAlphaColors::White);
  button->Stroke.Thickness = 2;
  button->Stroke.Join = TStrokeJoin::Bevel;

  TLabel* text = MakeLabel(owner, button, name + "Text", caption, TAlphaColors::White, 22, kWeightBlack, true);
  text->TextSettings.HorzAlign = TTextAlign::Center;
  text->TextSettings.VertAlign = TTextAlign::Center;
  text->SetAlign(TAlignLayout::Client);
  AddHoverGlow(owner, button);
  return button;
}

TLabel* MakeLabel(TFmxObject* owner, TFmxObject* parent, const std::string& name, const std::string& text,
                  TAlphaColor color, float size, int weight, bool italic) {
  auto* label = TFmxObject::Make<TLabel>(owner, parent, name);
  label->Text = text;
  label->TextSettings.FontColor = color;
  label->TextSettings.Size = size;
  label->TextSettings.Weight = weight;
  label->TextSettings.Italic = italic;
  // The pointer passes through to the parent, so a caption filling a button doesn't take its
  // clicks.
  label->HitTest = false;
  return label;
}

}  // namespace game
