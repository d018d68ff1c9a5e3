// The menu screen and the "How to play" and credits panel, as the form describes them.
#include "game/form_looks.h"
#include "game/form_pictures.h"
#include "game/uMain.h"

using game::kWeightBlack;
using game::kWeightBold;
using game::MakeLabel;

namespace {

void SetMargins(TControl* c, float left, float top, float right, float bottom = 0) {
  c->Margins = {left, top, right, bottom};
}

// A label of the credits panel: hit-testable, with the hover glow (the links open on click).
TLabel* GlowLabel(TfMain* form, TControl* parent, const char* name, const std::string& text, TAlphaColor color,
                  float size, int weight, bool italic) {
  TLabel* label = MakeLabel(form, parent, name, text, color, size, weight, italic);
  label->HitTest = true;
  game::AddHoverGlow(form, label);
  return label;
}

// The menu's frame and background: the brightening gradient and the swinging title.
void BuildMenuBackground(TfMain* f) {
  f->layMenu = TFmxObject::Make<TLayout>(f, f, "layMenu");
  f->layMenu->HitTest = false;  // a frame for its children: the mouse passes through
  f->layMenu->SetAlign(TAlignLayout::Client);
  f->layMenu->SetVisible(false);

  // Background: a radial gradient, black until its animation brightens it.
  f->recFond = TFmxObject::Make<TRectangle>(f, f->layMenu, "recFond");
  f->recFond->SetAlign(TAlignLayout::Client);
  f->recFond->Fill.Kind = TBrushKind::Gradient;
  f->recFond->Fill.Gradient.Style = TGradientStyle::Radial;
  f->recFond->Fill.Gradient.Points = {{TAlphaColors::Black, 0}, {TAlphaColors::Black, 1}};
  f->recFond->Stroke.Kind = TBrushKind::None;

  f->aniFond = TFmxObject::Make<TGradientAnimation>(f, f->recFond, "aniFond");
  f->aniFond->PropertyName = "Fill.Gradient";
  f->aniFond->StartValue = f->recFond->Fill.Gradient;
  f->aniFond->StopValue = f->recFond->Fill.Gradient;
  f->aniFond->StopValue.Points = {{0xFF0A2A4B, 0}, {0xFF266D98, 1}};
  f->aniFond->Duration = 5;
  f->aniFond->Interpolation = TInterpolationType::Linear;
  f->aniFond->AutoReverse = true;
  f->aniFond->Loop = true;

  f->Image1 = TFmxObject::Make<TImage>(f, f->recFond, "Image1");
  f->Image1->SetAlign(TAlignLayout::Top);
  f->Image1->SetHeight(193);
  f->Image1->Bitmap = game::Picture("Image1");

  f->aniTitre = TFmxObject::Make<TFloatAnimation>(f, f->Image1, "aniTitre");
  f->aniTitre->PropertyName = "RotationAngle";
  f->aniTitre->StartValue = -10;
  f->aniTitre->StopValue = 10;
  f->aniTitre->Duration = 2;
  f->aniTitre->Interpolation = TInterpolationType::Bounce;
  f->aniTitre->AnimationType = TAnimationType::InOut;
  f->aniTitre->AutoReverse = true;
  f->aniTitre->Loop = true;
}

// The three buttons, centred in their flow.
void BuildMenuButtons(TfMain* f) {
  f->Layout2 = TFmxObject::Make<TLayout>(f, f->recFond, "Layout2");
  f->Layout2->SetSize(420, 210);
  f->Layout2->SetAlign(TAlignLayout::Center);
  f->Layout2->Opacity = 0.99f;
  f->Layout2->HitTest = true;

  f->layIHM = TFmxObject::Make<TFlowLayout>(f, f->Layout2, "layIHM");
  f->layIHM->HitTest = false;  // a frame for its children: the mouse passes through
  f->layIHM->SetAlign(TAlignLayout::Client);
  f->layIHM->Justify = TFlowLayout::TJustify::Center;
  f->layIHM->HorizontalGap = f->layIHM->VerticalGap = 5;

  f->btnPlay = game::MakeBlueButton(f, f->layIHM, "btnPlay", "Play", 0xFF03739E);
  f->btnHowToPlay = game::MakeBlueButton(f, f->layIHM, "btnHowToPlay", "How to play", 0xFF969696);
  f->btnQuitter = game::MakeBlueButton(f, f->layIHM, "btnQuitter", "Quit", 0xFF969696);
  for (TRectangle* b : {f->btnPlay, f->btnHowToPlay, f->btnQuitter}) {
    b->SetSize(406, 60);
    b->Margins.Top = 5;
  }
  // The flow places children that have no alignment of their own, so adding them does not lay it
  // out: do it once they are all in.
  f->layIHM->Realign();
}

// The panel's title, its dotted line, the credits and the help text.
void BuildCreditsText(TfMain* f) {
  f->Label6 = MakeLabel(f, f->Rectangle3, "Label6", "Credits", TAlphaColors::White, 22, kWeightBlack, true);
  f->Label6->TextSettings.HorzAlign = TTextAlign::Center;
  f->Label6->SetHeight(30);
  f->Label6->SetAlign(TAlignLayout::Top);
  f->Label6->Margins.Top = 10;

  f->Line3 = TFmxObject::Make<TLine>(f, f->Rectangle3, "Line3");
  f->Line3->LineType = TLine::TLineType::Top;
  f->Line3->SetHeight(10);
  f->Line3->SetAlign(TAlignLayout::Top);
  SetMargins(f->Line3, 20, 5, 20);
  f->Line3->Stroke.Color = TAlphaColors::White;
  f->Line3->Stroke.Thickness = 4;
  f->Line3->Stroke.Dash = TStrokeDash::Dot;
  f->Line3->Stroke.Cap = TStrokeCap::Round;

  f->Label7 = GlowLabel(f, f->Rectangle3, "Label7", "Developped by Vessarin in 48 hours from scratch",
                        TAlphaColors::White, 14, kWeightBold, false);
  f->Label7->TextSettings.HorzAlign = TTextAlign::Center;
  f->Label7->SetHeight(20);
  f->Label7->SetAlign(TAlignLayout::Top);
  SetMargins(f->Label7, 20, 0, 20);

  f->Label10 = GlowLabel(f, f->Rectangle3, "Label10", "Made with SDL, OpenGL and C++", TAlphaColors::White, 14,
                         kWeightBold, false);
  f->Label10->TextSettings.HorzAlign = TTextAlign::Center;
  f->Label10->SetHeight(20);
  f->Label10->SetAlign(TAlignLayout::Top);
  SetMargins(f->Label10, 20, 5, 20);

  f->lblHowToPlay = GlowLabel(f, f->Rectangle3, "lblHowToPlay", "", TAlphaColors::White, 12, kWeightBold, false);
  f->lblHowToPlay->TextSettings.Family = "Courier New";
  f->lblHowToPlay->SetHeight(131);
  f->lblHowToPlay->SetAlign(TAlignLayout::Top);
  SetMargins(f->lblHowToPlay, 20, 0, 20);
}

// The row of links.
void BuildCreditsLinks(TfMain* f) {
  f->layFollowMe = TFmxObject::Make<TLayout>(f, f->Rectangle3, "layFollowMe");
  f->layFollowMe->HitTest = false;  // a frame for its children: the mouse passes through
  f->layFollowMe->SetHeight(45);
  f->layFollowMe->SetAlign(TAlignLayout::Top);

  f->Label34 = GlowLabel(f, f->layFollowMe, "Label34", "Follow me on :", TAlphaColors::White, 14, kWeightBold, false);
  f->Label34->SetWidth(100);
  f->Label34->SetAlign(TAlignLayout::Left);
  f->Label34->Margins.Left = 20;
  constexpr TAlphaColor kLinkBlue = 0xFF033551;
  f->Label11 = GlowLabel(f, f->layFollowMe, "Label11", "Youtube", kLinkBlue, 16, kWeightBlack, true);
  f->Label11->SetWidth(97);
  f->Label11->SetAlign(TAlignLayout::Left);
  f->Label15 = GlowLabel(f, f->layFollowMe, "Label15", "GitHub", kLinkBlue, 16, kWeightBlack, true);
  f->Label15->SetWidth(80);
  f->Label15->SetAlign(TAlignLayout::Left);
  f->Label12 = GlowLabel(f, f->layFollowMe, "Label12", "itch.io", kLinkBlue, 16, kWeightBlack, true);
  f->Label12->SetAlign(TAlignLayout::Client);
  f->Label12->Margins.Right = 10;
}

// The jam entry, the OK picture and the place where a failed link is named.
void BuildCreditsFooter(TfMain* f) {
  f->Label8 = GlowLabel(f, f->Rectangle3, "Label8", "Harrowjam Compo", TAlphaColors::White, 14, kWeightBold, false);
  f->Label8->TextSettings.HorzAlign = TTextAlign::Trailing;
  f->Label8->SetHeight(20);
  f->Label8->SetAlign(TAlignLayout::Top);
  SetMargins(f->Label8, 20, 0, 20);

  f->Layout4 = TFmxObject::Make<TLayout>(f, f->Rectangle3, "Layout4");
  f->Layout4->HitTest = false;  // a frame for its children: the mouse passes through
  f->Layout4->SetHeight(60);
  f->Layout4->SetAlign(TAlignLayout::Bottom);
  SetMargins(f->Layout4, 10, 0, 10, 5);

  f->btnOkCredits = TFmxObject::Make<TImage>(f, f->Layout4, "btnOkCredits");
  f->btnOkCredits->SetSize(61, 64);
  f->btnOkCredits->SetAlign(TAlignLayout::Center);
  f->btnOkCredits->Bitmap = game::Picture("btnOkCredits");
  game::AddHoverGlow(f, f->btnOkCredits);

  // Where a link that could not be opened is named: in the free space left of the OK picture, clear
  // of the panel's rounded corner, placed by hand so that nothing else moves.
  f->lblLinkError = MakeLabel(f, f->Layout4, "lblLinkError", "", 0xFFFFF3B0, 11, game::kWeightBold);
  f->lblLinkError->SetBounds(50, 0, 200, 34);
  f->lblLinkError->TextSettings.HorzAlign = TTextAlign::Leading;
  f->lblLinkError->TextSettings.VertAlign = TTextAlign::Leading;
  f->lblLinkError->SetVisible(false);
}

// The "How to play" and credits panel, hidden until asked for; top to bottom: title, dotted
// line, credits, the help text, the links row, the jam entry.
void BuildCreditsPanel(TfMain* f) {
  f->layHowtoplay = TFmxObject::Make<TLayout>(f, f->Layout2, "layHowtoplay");
  f->layHowtoplay->HitTest = false;  // a frame for its children: the mouse passes through
  f->layHowtoplay->SetSize(600, 340);
  f->layHowtoplay->SetAlign(TAlignLayout::Center);
  f->layHowtoplay->Opacity = 0;
  f->layHowtoplay->SetVisible(false);

  f->aniLayHowToPlay = TFmxObject::Make<TFloatAnimation>(f, f->layHowtoplay, "aniLayHowToPlay");
  f->aniLayHowToPlay->PropertyName = "Opacity";
  f->aniLayHowToPlay->StartValue = 0;
  f->aniLayHowToPlay->StopValue = 0.98f;
  f->aniLayHowToPlay->Duration = 0.4f;
  f->aniLayHowToPlay->Interpolation = TInterpolationType::Sinusoidal;
  f->aniLayHowToPlay->AnimationType = TAnimationType::Out;

  f->Rectangle3 = TFmxObject::Make<TRectangle>(f, f->layHowtoplay, "Rectangle3");
  f->Rectangle3->SetAlign(TAlignLayout::Client);
  f->Rectangle3->Margins.Top = 5;
  f->Rectangle3->CornerType = TCornerType::InnerRound;
  f->Rectangle3->XRadius = 60;
  f->Rectangle3->YRadius = 40;
  f->Rectangle3->Fill.Kind = TBrushKind::Gradient;
  f->Rectangle3->Fill.Gradient = game::BlueButtonGradient();
  f->Rectangle3->Stroke.Kind = TBrushKind::Solid;
  f->Rectangle3->Stroke.Color = TAlphaColors::White;
  f->Rectangle3->Stroke.Thickness = 4;
  f->Rectangle3->Stroke.Join = TStrokeJoin::Bevel;
  BuildCreditsText(f);
  BuildCreditsLinks(f);
  BuildCreditsFooter(f);
}

}  // namespace

void TfMain::BuildMenu() {
  BuildMenuBackground(this);
  BuildMenuButtons(this);
  // The panel comes after layIHM in Layout2, so it is drawn over the buttons.
  BuildCreditsPanel(this);

  layBas = Make<TLayout>(this, recFond, "layBas");
  layBas->HitTest = false;  // a frame for its children: the mouse passes through
  layBas->SetHeight(72);
  layBas->SetAlign(TAlignLayout::Bottom);
  layBas->Margins.Bottom = 10;
}
