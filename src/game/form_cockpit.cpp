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

void TfMain::BuildCockpit() {
  // After the viewport's 3D children, so it is painted over the 3D view.
  imgTableauBord = Make<TImage>(this, NVXViewport3D, "imgTableauBord");
  imgTableauBord->SetAlign(TAlignLayout::Client);
  imgTableauBord->Bitmap = game::Picture("imgTableauBord");
  imgTableauBord->WrapMode = TImageWrapMode::Stretch;  // the struts reach the window's edges whatever its shape

  layHUD = Make<TLayout>(this, imgTableauBord, "layHUD");
  layHUD->HitTest = false;  // a frame for its children: the mouse passes through
  layHUD->SetHeight(150);
  layHUD->SetAlign(TAlignLayout::Bottom);

  layHUD2 = Make<TLayout>(this, layHUD, "layHUD2");
  layHUD2->HitTest = false;  // a frame for its children: the mouse passes through
  layHUD2->SetSize(600, 150);
  layHUD2->SetAlign(TAlignLayout::Center);

  layJoystick = Make<TLayout>(this, layHUD2, "layJoystick");
  layJoystick->HitTest = false;  // a frame for its children: the mouse passes through
  layJoystick->SetWidth(150);
  layJoystick->SetAlign(TAlignLayout::Right);

  NVXJoystick1 = Make<TNVXJoystick>(this, layJoystick, "NVXJoystick1");
  NVXJoystick1->SetSize(150, 150);
  NVXJoystick1->SetAlign(TAlignLayout::Bottom);
  NVXJoystick1->SetPlayerPosition(NVXPlayerPosition);
  NVXJoystick1->SetJoystickType(TNVXJoystickType::jtOrientationDeplacement);
  NVXJoystick1->SetViewport3D(NVXViewport3D);
  NVXJoystick1->SetShowIntegrateJoystick(true);
  NVXJoystick1->SetSensitivity(90);
  NVXJoystick1->SetMouseCapture(false);

  // The console screen with the dashboard text.
  screen = Make<TRectangle>(this, layHUD2, "screen");
  screen->SetSize(250, 150);
  screen->SetAlign(TAlignLayout::Center);
  screen->Margins.Top = 20;
  screen->HitTest = false;
  screen->XRadius = screen->YRadius = 10;
  screen->Fill.Kind = TBrushKind::Gradient;
  screen->Fill.Gradient = TGradient::Vertical(0xFF076DA3, 0xFF0557BC, 0.9938f);
  screen->Stroke.Kind = TBrushKind::Gradient;
  screen->Stroke.Gradient = TGradient::Vertical(TAlphaColors::Black, 0xFF9D9D9D);
  screen->Stroke.Thickness = 3;

  Label2 = MakeLabel(this, screen, "Label2", "", TAlphaColors::White, 14, game::kWeightBold);
  Label2->TextSettings.Family = "Courier New";
  Label2->TextSettings.HorzAlign = TTextAlign::Leading;
  Label2->TextSettings.VertAlign = TTextAlign::Center;
  Label2->SetAlign(TAlignLayout::Client);
  Label2->Margins = {10, 5, 10, 5};

  // The shield warning: the text blinks from white to red and back.
  FontColorAnimation = Make<TColorAnimation>(this, Label2, "FontColorAnimation");
  FontColorAnimation->PropertyName = "TextSettings.FontColor";
  FontColorAnimation->StartValue = TAlphaColors::White;
  FontColorAnimation->StopValue = TAlphaColors::Red;
  FontColorAnimation->Duration = 0.5f;
  FontColorAnimation->Interpolation = TInterpolationType::Linear;
  FontColorAnimation->AutoReverse = true;
  FontColorAnimation->Loop = true;

  // The post-it with the key help, pinned by a red circle.
  recPostIt = Make<TRectangle>(this, layHUD2, "recPostIt");
  recPostIt->SetWidth(100);
  recPostIt->SetAlign(TAlignLayout::Left);
  recPostIt->Margins = {0, 25, 0, 25};
  recPostIt->Fill = TBrush(TBrushKind::Solid, 0xFFF9ED85);

  lblKeys = MakeLabel(this, recPostIt, "lblKeys", "", TAlphaColors::Darkgreen, 12, game::kWeightRegular);
  lblKeys->TextSettings.VertAlign = TTextAlign::Leading;
  lblKeys->SetAlign(TAlignLayout::Client);
  lblKeys->Margins = {5, 5, 5, 5};

  Layout1 = Make<TLayout>(this, recPostIt, "Layout1");
  Layout1->HitTest = false;  // a frame for its children: the mouse passes through
  Layout1->SetHeight(17);
  Layout1->SetAlign(TAlignLayout::Top);
  Layout1->Margins.Top = -7;

  Circle1 = Make<TCircle>(this, Layout1, "Circle1");
  Circle1->SetSize(17, 17);
  Circle1->SetAlign(TAlignLayout::Center);
  Circle1->Fill = TBrush(TBrushKind::Solid, 0xFFF80404);

  // The end-of-game message, hidden until the game is lost or won.
  recMessage = Make<TRectangle>(this, imgTableauBord, "recMessage");
  recMessage->SetSize(300, 150);
  recMessage->SetAlign(TAlignLayout::Center);
  recMessage->Fill = TBrush(TBrushKind::Solid, 0xFF1389AE);
  recMessage->Stroke.Color = 0xFF585858;
  recMessage->Stroke.Thickness = 3;
  recMessage->XRadius = recMessage->YRadius = 10;
  recMessage->HitTest = false;
  recMessage->SetVisible(false);

  lblMessage = MakeLabel(this, recMessage, "lblMessage", "", TAlphaColors::White, 16, game::kWeightSemibold);
  lblMessage->TextSettings.HorzAlign = TTextAlign::Center;
  lblMessage->TextSettings.VertAlign = TTextAlign::Center;
  lblMessage->SetAlign(TAlignLayout::Client);
  lblMessage->Margins = {20, 0, 20, 0};

  Rectangle1 = game::MakeBlueButton(this, recMessage, "Rectangle1", "Ok", 0xFF969696);
  Rectangle1->SetSize(260, 60);
  Rectangle1->SetAlign(TAlignLayout::Bottom);
  Rectangle1->Margins = {20, 5, 20, 10};

  // Damage, pickups, arrow, radar, speed needle: over the cockpit, under the crosshair.
  Make<game::CockpitEffectsLayer>(this, laySpace, "", *this);

  // The crosshair, over everything in the space screen.
  imgViseur = Make<TImage>(this, laySpace, "imgViseur");
  imgViseur->SetSize(50, 50);
  imgViseur->SetAlign(TAlignLayout::Center);
  imgViseur->Bitmap = game::Picture("imgViseur");
  imgViseur->HitTest = false;  // a decoration: clicks pass through to what lies under it
}
