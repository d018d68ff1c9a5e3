// The cockpit over the 3D view: the dashboard with its console screen, the post-it with the key
// help, the joystick, the end-of-game message, and the crosshair on top of everything.
#include "game/effects_overlay.h"
#include "game/form_looks.h"
#include "game/form_pictures.h"
#include "game/uMain.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"

using game::MakeLabel;

namespace {

// The dashboard over the 3D view (after the viewport's 3D children, so it is painted over
// them), its frames, and the joystick at its right.
void BuildDashboard(TfMain* f) {
  f->imgTableauBord = TFmxObject::Make<TImage>(f, f->NVXViewport3D, "imgTableauBord");
  f->imgTableauBord->SetAlign(TAlignLayout::Client);
  f->imgTableauBord->Bitmap = game::Picture("imgTableauBord");
  f->imgTableauBord->WrapMode = TImageWrapMode::Stretch;  // the struts reach the window's edges whatever its shape

  f->layHUD = TFmxObject::Make<TLayout>(f, f->imgTableauBord, "layHUD");
  f->layHUD->HitTest = false;  // a frame for its children: the mouse passes through
  f->layHUD->SetHeight(150);
  f->layHUD->SetAlign(TAlignLayout::Bottom);

  f->layHUD2 = TFmxObject::Make<TLayout>(f, f->layHUD, "layHUD2");
  f->layHUD2->HitTest = false;  // a frame for its children: the mouse passes through
  f->layHUD2->SetSize(600, 150);
  f->layHUD2->SetAlign(TAlignLayout::Center);

  f->layJoystick = TFmxObject::Make<TLayout>(f, f->layHUD2, "layJoystick");
  f->layJoystick->HitTest = false;  // a frame for its children: the mouse passes through
  f->layJoystick->SetWidth(150);
  f->layJoystick->SetAlign(TAlignLayout::Right);

  f->NVXJoystick1 = TFmxObject::Make<TNVXJoystick>(f, f->layJoystick, "NVXJoystick1");
  f->NVXJoystick1->SetSize(150, 150);
  f->NVXJoystick1->SetAlign(TAlignLayout::Bottom);
  f->NVXJoystick1->SetPlayerPosition(f->NVXPlayerPosition);
  f->NVXJoystick1->SetJoystickType(TNVXJoystickType::jtOrientationDeplacement);
  f->NVXJoystick1->SetViewport3D(f->NVXViewport3D);
  f->NVXJoystick1->SetShowIntegrateJoystick(true);
  f->NVXJoystick1->SetSensitivity(90);
  f->NVXJoystick1->SetMouseCapture(false);
}

// The console screen with the dashboard text.
void BuildConsoleScreen(TfMain* f) {
  f->screen = TFmxObject::Make<TRectangle>(f, f->layHUD2, "screen");
  f->screen->SetSize(250, 150);
  f->screen->SetAlign(TAlignLayout::Center);
  f->screen->Margins.Top = 20;
  f->screen->HitTest = false;
  f->screen->XRadius = f->screen->YRadius = 10;
  f->screen->Fill.Kind = TBrushKind::Gradient;
  f->screen->Fill.Gradient = TGradient::Vertical(0xFF076DA3, 0xFF0557BC, 0.9938f);
  f->screen->Stroke.Kind = TBrushKind::Gradient;
  f->screen->Stroke.Gradient = TGradient::Vertical(TAlphaColors::Black, 0xFF9D9D9D);
  f->screen->Stroke.Thickness = 3;

  f->Label2 = MakeLabel(f, f->screen, "Label2", "", TAlphaColors::White, 14, game::kWeightBold);
  f->Label2->TextSettings.Family = "Courier New";
  f->Label2->TextSettings.HorzAlign = TTextAlign::Leading;
  f->Label2->TextSettings.VertAlign = TTextAlign::Center;
  f->Label2->SetAlign(TAlignLayout::Client);
  f->Label2->Margins = {10, 5, 10, 5};

  // The shield warning: the text blinks from white to red and back.
  f->FontColorAnimation = TFmxObject::Make<TColorAnimation>(f, f->Label2, "FontColorAnimation");
  f->FontColorAnimation->PropertyName = "TextSettings.FontColor";
  f->FontColorAnimation->StartValue = TAlphaColors::White;
  f->FontColorAnimation->StopValue = TAlphaColors::Red;
  f->FontColorAnimation->Duration = 0.5f;
  f->FontColorAnimation->Interpolation = TInterpolationType::Linear;
  f->FontColorAnimation->AutoReverse = true;
  f->FontColorAnimation->Loop = true;
}

// The post-it with the key help, pinned by a red circle.
void BuildPostIt(TfMain* f) {
  f->recPostIt = TFmxObject::Make<TRectangle>(f, f->layHUD2, "recPostIt");
  f->recPostIt->SetWidth(100);
  f->recPostIt->SetAlign(TAlignLayout::Left);
  f->recPostIt->Margins = {0, 25, 0, 25};
  f->recPostIt->Fill = TBrush(TBrushKind::Solid, 0xFFF9ED85);

  f->lblKeys = MakeLabel(f, f->recPostIt, "lblKeys", "", TAlphaColors::Darkgreen, 12, game::kWeightRegular);
  f->lblKeys->TextSettings.VertAlign = TTextAlign::Leading;
  f->lblKeys->SetAlign(TAlignLayout::Client);
  f->lblKeys->Margins = {5, 5, 5, 5};

  f->Layout1 = TFmxObject::Make<TLayout>(f, f->recPostIt, "Layout1");
  f->Layout1->HitTest = false;  // a frame for its children: the mouse passes through
  f->Layout1->SetHeight(17);
  f->Layout1->SetAlign(TAlignLayout::Top);
  f->Layout1->Margins.Top = -7;

  f->Circle1 = TFmxObject::Make<TCircle>(f, f->Layout1, "Circle1");
  f->Circle1->SetSize(17, 17);
  f->Circle1->SetAlign(TAlignLayout::Center);
  f->Circle1->Fill = TBrush(TBrushKind::Solid, 0xFFF80404);
}

// The end-of-game message, hidden until the game is lost or won.
void BuildEndMessage(TfMain* f) {
  f->recMessage = TFmxObject::Make<TRectangle>(f, f->imgTableauBord, "recMessage");
  f->recMessage->SetSize(300, 150);
  f->recMessage->SetAlign(TAlignLayout::Center);
  f->recMessage->Fill = TBrush(TBrushKind::Solid, 0xFF1389AE);
  f->recMessage->Stroke.Color = 0xFF585858;
  f->recMessage->Stroke.Thickness = 3;
  f->recMessage->XRadius = f->recMessage->YRadius = 10;
  f->recMessage->HitTest = false;
  f->recMessage->SetVisible(false);

  f->lblMessage = MakeLabel(f, f->recMessage, "lblMessage", "", TAlphaColors::White, 16, game::kWeightSemibold);
  f->lblMessage->TextSettings.HorzAlign = TTextAlign::Center;
  f->lblMessage->TextSettings.VertAlign = TTextAlign::Center;
  f->lblMessage->SetAlign(TAlignLayout::Client);
  f->lblMessage->Margins = {20, 0, 20, 0};

  f->Rectangle1 = game::MakeBlueButton(f, f->recMessage, "Rectangle1", "Ok", 0xFF969696);
  f->Rectangle1->SetSize(260, 60);
  f->Rectangle1->SetAlign(TAlignLayout::Bottom);
  f->Rectangle1->Margins = {20, 5, 20, 10};
}

}  // namespace

void TfMain::BuildCockpit() {
  BuildDashboard(this);
  BuildConsoleScreen(this);
  BuildPostIt(this);
  BuildEndMessage(this);

  // Damage, pickups, arrow, radar, speed needle: over the cockpit, under the crosshair.
  Make<game::CockpitEffectsLayer>(this, laySpace, "", *this);

  // The crosshair, over everything in the space screen.
  imgViseur = Make<TImage>(this, laySpace, "imgViseur");
  imgViseur->SetSize(50, 50);
  imgViseur->SetAlign(TAlignLayout::Center);
  imgViseur->Bitmap = game::Picture("imgViseur");
  imgViseur->HitTest = false;  // a decoration: clicks pass through to what lies under it
}
