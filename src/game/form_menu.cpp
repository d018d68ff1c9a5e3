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

}  // namespace

void TfMain::BuildMenu() {
  layMenu = Make<TLayout>(this, this, "layMenu");
  layMenu->HitTest = false;  // a frame for its children: the mouse passes through
  layMenu->SetAlign(TAlignLayout::Client);
  layMenu->SetVisible(false);

  // Background: a radial gradient, black until its animation brightens it.
  recFond = Make<TRectangle>(this, layMenu, "recFond");
  recFond->SetAlign(TAlignLayout::Client);
  recFond->Fill.Kind = TBrushKind::Gradient;
  recFond->Fill.Gradient.Style = TGradientStyle::Radial;
  recFond->Fill.Gradient.Points = {{TAlphaColors::Black, 0}, {TAlphaColors::Black, 1}};
  recFond->Stroke.Kind = TBrushKind::None;

  aniFond = Make<TGradientAnimation>(this, recFond, "aniFond");
  aniFond->PropertyName = "Fill.Gradient";
  aniFond->StartValue = recFond->Fill.Gradient;
  aniFond->StopValue = recFond->Fill.Gradient;
  aniFond->StopValue.Points = {{0xFF0A2A4B, 0}, {0xFF266D98, 1}};
  aniFond->Duration = 5;
  aniFond->Interpolation = TInterpolationType::Linear;
  aniFond->AutoReverse = true;
  aniFond->Loop = true;

  Image1 = Make<TImage>(this, recFond, "Image1");
  Image1->SetAlign(TAlignLayout::Top);
  Image1->SetHeight(193);
  Image1->Bitmap = game::Picture("Image1");

  aniTitre = Make<TFloatAnimation>(this, Image1, "aniTitre");
  aniTitre->PropertyName = "RotationAngle";
  aniTitre->StartValue = -10;
  aniTitre->StopValue = 10;
  aniTitre->Duration = 2;
  aniTitre->Interpolation = TInterpolationType::Bounce;
  aniTitre->AnimationType = TAnimationType::InOut;
  aniTitre->AutoReverse = true;
  aniTitre->Loop = true;

  Layout2 = Make<TLayout>(this, recFond, "Layout2");
  Layout2->SetSize(420, 210);
  Layout2->SetAlign(TAlignLayout::Center);
  Layout2->Opacity = 0.99f;
  Layout2->HitTest = true;

  layIHM = Make<TFlowLayout>(this, Layout2, "layIHM");
  layIHM->HitTest = false;  // a frame for its children: the mouse passes through
  layIHM->SetAlign(TAlignLayout::Client);
  layIHM->Justify = TFlowLayout::TJustify::Center;
  layIHM->HorizontalGap = layIHM->VerticalGap = 5;

  btnPlay = game::MakeBlueButton(this, layIHM, "btnPlay", "Play", 0xFF03739E);
  btnHowToPlay = game::MakeBlueButton(this, layIHM, "btnHowToPlay", "How to play", 0xFF969696);
  btnQuitter = game::MakeBlueButton(this, layIHM, "btnQuitter", "Quit", 0xFF969696);
  for (TRectangle* b : {btnPlay, btnHowToPlay, btnQuitter}) {
    b->SetSize(406, 60);
    b->Margins.Top = 5;
  }
  // The flow places children that have no alignment of their own, so adding them does not lay it
  // out: do it once they are all in.
  layIHM->Realign();

  // The panel comes after layIHM in Layout2, so it is drawn over the buttons.
  layHowtoplay = Make<TLayout>(this, Layout2, "layHowtoplay");
  layHowtoplay->HitTest = false;  // a frame for its children: the mouse passes through
  layHowtoplay->SetSize(600, 340);
  layHowtoplay->SetAlign(TAlignLayout::Center);
  layHowtoplay->Opacity = 0;
  layHowtoplay->SetVisible(false);

  aniLayHowToPlay = Make<TFloatAnimation>(this, layHowtoplay, "aniLayHowToPlay");
  aniLayHowToPlay->PropertyName = "Opacity";
  aniLayHowToPlay->StartValue = 0;
  aniLayHowToPlay->StopValue = 0.98f;
  aniLayHowToPlay->Duration = 0.4f;
  aniLayHowToPlay->Interpolation = TInterpolationType::Sinusoidal;
  aniLayHowToPlay->AnimationType = TAnimationType::Out;

  Rectangle3 = Make<TRectangle>(this, layHowtoplay, "Rectangle3");
  Rectangle3->SetAlign(TAlignLayout::Client);
  Rectangle3->Margins.Top = 5;
  Rectangle3->CornerType = TCornerType::InnerRound;
  Rectangle3->XRadius = 60;
  Rectangle3->YRadius = 40;
  Rectangle3->Fill.Kind = TBrushKind::Gradient;
  Rectangle3->Fill.Gradient = game::BlueButtonGradient();
  Rectangle3->Stroke.Kind = TBrushKind::Solid;
  Rectangle3->Stroke.Color = TAlphaColors::White;
  Rectangle3->Stroke.Thickness = 4;
  Rectangle3->Stroke.Join = TStrokeJoin::Bevel;

  // Top to bottom: title, dotted line, credits, the help text, the links row, the jam entry.
  Label6 = MakeLabel(this, Rectangle3, "Label6", "Credits", TAlphaColors::White, 22, kWeightBlack, true);
  Label6->TextSettings.HorzAlign = TTextAlign::Center;
  Label6->SetHeight(30);
  Label6->SetAlign(TAlignLayout::Top);
  Label6->Margins.Top = 10;

  Line3 = Make<TLine>(this, Rectangle3, "Line3");
  Line3->LineType = TLine::TLineType::Top;
  Line3->SetHeight(10);
  Line3->SetAlign(TAlignLayout::Top);
  SetMargins(Line3, 20, 5, 20);
  Line3->Stroke.Color = TAlphaColors::White;
  Line3->Stroke.Thickness = 4;
  Line3->Stroke.Dash = TStrokeDash::Dot;
  Line3->Stroke.Cap = TStrokeCap::Round;

  Label7 = GlowLabel(this, Rectangle3, "Label7", "Developped by Vessarin in 48 hours from scratch",
                     TAlphaColors::White, 14, kWeightBold, false);
  Label7->TextSettings.HorzAlign = TTextAlign::Center;
  Label7->SetHeight(20);
  Label7->SetAlign(TAlignLayout::Top);
  SetMargins(Label7, 20, 0, 20);

  Label10 = GlowLabel(this, Rectangle3, "Label10", "Made with SDL, OpenGL and C++", TAlphaColors::White, 14,
                      kWeightBold, false);
  Label10->TextSettings.HorzAlign = TTextAlign::Center;
  Label10->SetHeight(20);
  Label10->SetAlign(TAlignLayout::Top);
  SetMargins(Label10, 20, 5, 20);

  lblHowToPlay = GlowLabel(this, Rectangle3, "lblHowToPlay", "", TAlphaColors::White, 12, kWeightBold, false);
  lblHowToPlay->TextSettings.Family = "Courier New";
  lblHowToPlay->SetHeight(131);
  lblHowToPlay->SetAlign(TAlignLayout::Top);
  SetMargins(lblHowToPlay, 20, 0, 20);

  layFollowMe = Make<TLayout>(this, Rectangle3, "layFollowMe");
  layFollowMe->HitTest = false;  // a frame for its children: the mouse passes through
  layFollowMe->SetHeight(45);
  layFollowMe->SetAlign(TAlignLayout::Top);

  Label34 = GlowLabel(this, layFollowMe, "Label34", "Follow me on :", TAlphaColors::White, 14, kWeightBold, false);
  Label34->SetWidth(100);
  Label34->SetAlign(TAlignLayout::Left);
  Label34->Margins.Left = 20;
  constexpr TAlphaColor kLinkBlue = 0xFF033551;
  Label11 = GlowLabel(this, layFollowMe, "Label11", "Youtube", kLinkBlue, 16, kWeightBlack, true);
  Label11->SetWidth(97);
  Label11->SetAlign(TAlignLayout::Left);
  Label15 = GlowLabel(this, layFollowMe, "Label15", "GitHub", kLinkBlue, 16, kWeightBlack, true);
  Label15->SetWidth(80);
  Label15->SetAlign(TAlignLayout::Left);
  Label12 = GlowLabel(this, layFollowMe, "Label12", "itch.io", kLinkBlue, 16, kWeightBlack, true);
  Label12->SetAlign(TAlignLayout::Client);
  Label12->Margins.Right = 10;

  Label8 = GlowLabel(this, Rectangle3, "Label8", "Harrowjam Compo", TAlphaColors::White, 14, kWeightBold, false);
  Label8->TextSettings.HorzAlign = TTextAlign::Trailing;
  Label8->SetHeight(20);
  Label8->SetAlign(TAlignLayout::Top);
  SetMargins(Label8, 20, 0, 20);

  Layout4 = Make<TLayout>(this, Rectangle3, "Layout4");
  Layout4->HitTest = false;  // a frame for its children: the mouse passes through
  Layout4->SetHeight(60);
  Layout4->SetAlign(TAlignLayout::Bottom);
  SetMargins(Layout4, 10, 0, 10, 5);

  btnOkCredits = Make<TImage>(this, Layout4, "btnOkCredits");
  btnOkCredits->SetSize(61, 64);
  btnOkCredits->SetAlign(TAlignLayout::Center);
  btnOkCredits->Bitmap = game::Picture("btnOkCredits");
  game::AddHoverGlow(this, btnOkCredits);

  // Where a link that could not be opened is named: in the free space left of the OK picture, clear
  // of the panel's rounded corner, placed by hand so that nothing else moves.
  lblLinkError = MakeLabel(this, Layout4, "lblLinkError", "", 0xFFFFF3B0, 11, game::kWeightBold);
  lblLinkError->SetBounds(50, 0, 200, 34);
  lblLinkError->TextSettings.HorzAlign = TTextAlign::Leading;
  lblLinkError->TextSettings.VertAlign = TTextAlign::Leading;
  lblLinkError->SetVisible(false);

  layBas = Make<TLayout>(this, recFond, "layBas");
  layBas->HitTest = false;  // a frame for its children: the mouse passes through
  layBas->SetHeight(72);
  layBas->SetAlign(TAlignLayout::Bottom);
  layBas->Margins.Bottom = 10;
}
