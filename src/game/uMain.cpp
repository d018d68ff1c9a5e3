#include "game/uMain.h"

#include "game/entry.h"
#include "game/settings_in_force.h"
#include "game/uURL.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"

namespace {

// The note on the cockpit's post-it.
constexpr const char* kKeysText =
    "Z: Accelerate\r\n"
    "S: Brake\r\n"
    "Q: Left\r\n"
    "D: Right\r\n"
    "Space: fire\r\n"
    "ESC: stop ship\r\n"
    "Use the joystick (gray circle) with the mouse Orient ship and fire";

// The monospaced help of the "How to play" panel.
constexpr const char* kHowToPlayText =
    "You must destroy all alien saucers. For that :\r\n"
    "  Accelerate     : Z or up arrow\r\n"
    "  Brake          : S or down arrow\r\n"
    "  Turn Left      : Q or Left arrow\r\n"
    "  Trun right     : D or Right arrow\r\n"
    "  Immediate stop : ESC\r\n"
    "  Fire           : Space\r\n"
    "  Orient ship and fire : Use the joystick (gray circle) with the mouse.";

}  // namespace

TfMain::TfMain(TFmxObject* owner) : TForm(owner) {
  Name = "fMain";
  Caption = "Tavrin";
  WindowState = TWindowState::Maximized;
  Fill = TBrush(TBrushKind::Solid, TAlphaColors::Black);

  // The game tick: a looping animation of the window's integer Tag, which it never writes; only its
  // process event matters.
  aniPrincipale = Make<TFloatAnimation>(this, this, "aniPrincipale");
  aniPrincipale->Duration = 0.17f;
  aniPrincipale->Loop = true;
  aniPrincipale->PropertyName = "tag";
  aniPrincipale->StartValue = 0;
  aniPrincipale->StopValue = 0;

  BuildMaterials();
  BuildMenu();
  BuildScene();
  BuildCockpit();
  BuildSummary();
  BuildSettingsScreen();
  BuildOverlay();
  BuildPause();  // last: over everything
  BindEvents();
  AddEventObserver(&effects);
  playerSettings.AddListener([this](const game::Settings& s) { game::ApplyFormSettings(*this, s); });

  // The title swings from the moment the window exists.
  aniTitre->SetEnabled(true);
}

TfMain::~TfMain() {
  if (paused_) TAnimator::Default().SetPaused(false);  // the timer outlives the form
  if (padRumble_) RemoveEventObserver(padRumble_.get());
  if (OnDestroy) {
    auto handler = std::move(OnDestroy);
    OnDestroy = nullptr;
    handler(this);
  }
}

void TfMain::BindEvents() {
  OnCreate = [this](TFmxObject* s) { FormCreate(s); };
  OnDestroy = [this](TFmxObject* s) { FormDestroy(s); };
  OnKeyDown = [this](TFmxObject* s, uint16_t& k, char32_t& c, TShiftState sh) { FormKeyDown(s, k, c, sh); };
  OnKeyUp = [this](TFmxObject* s, uint16_t& k, char32_t& c, TShiftState sh) { FormKeyUp(s, k, c, sh); };
  OnFocusChanged = [this](TFmxObject* s, bool focused) { FormFocusChanged(s, focused); };
  OnPadAxis = [this](TFmxObject* s, TPadAxis a, float v) { FormPadAxis(s, a, v); };
  OnPadButton = [this](TFmxObject* s, TPadButton b, bool down) { FormPadButton(s, b, down); };
  OnPadConnection = [this](TFmxObject* s, bool connected) { FormPadConnection(s, connected); };
  layPause->OnClick = [this](TFmxObject*) { Resume(); };
  bindPadRumble();
  aniPrincipale->OnProcess = [this](TFmxObject* s) { aniPrincipaleProcess(s); };
  btnPlay->OnClick = [this](TFmxObject* s) { btnPlayClick(s); };
  btnHowToPlay->OnClick = [this](TFmxObject* s) { btnHowToPlayClick(s); };
  btnQuitter->OnClick = [this](TFmxObject* s) { btnQuitterClick(s); };
  btnOkCredits->OnClick = [this](TFmxObject* s) { btnOkCreditsClick(s); };
  Rectangle1->OnClick = [this](TFmxObject* s) { Rectangle1Click(s); };
  Label10->OnClick = [this](TFmxObject* s) { Label10Click(s); };
  Label11->OnClick = [this](TFmxObject* s) { Label11Click(s); };
  Label12->OnClick = [this](TFmxObject* s) { Label12Click(s); };
  Label15->OnClick = [this](TFmxObject* s) { Label15Click(s); };
  Label8->OnClick = [this](TFmxObject* s) { Label8Click(s); };
}

void TfMain::FormCreate(TFmxObject*) {
  if (!seedFixed_) random_.Seed(game::TRandomGenerator::ClockSeed());
  lblKeys->Text = kKeysText;
  lblHowToPlay->Text = kHowToPlayText;

  // The joystick stays bottom-aligned, so its layout gives the width back at once: this is one pass
  // of its resize handling. Then a press keeps the mouse until the button is released.
  NVXJoystick1->SetWidth(0);
  NVXJoystick1->AutoCapture = true;

  // The player sees the scene through the rig.
  NVXViewport3D->UsingDesignCamera = false;
  NVXViewport3D->Camera = NVXPlayerPosition->getCamera();

  listeBalles = std::make_unique<std::vector<TTir>>();
  listeBallesEnnemis = std::make_unique<std::vector<TTir>>();
  nbEnnemisRestants = game::kSaucerCount;
  afficherEcran(0);
}

void TfMain::FormDestroy(TFmxObject*) {
  listeBalles.reset();
  listeBallesEnnemis.reset();
}

void TfMain::afficherEcran(uint8_t ecran) {
  Resume();  // a screen change ends a pause, and the keyboard focus starts afresh
  setFocus(nullptr);
  if (ecran == 0) {
    laySpace->SetVisible(false);
    layMenu->SetVisible(true);
    aniPrincipale->SetEnabled(false);
    aniFond->Start();
    // The warning no longer shows; it is told again if the next game needs it.
    if (shieldWarning_) {
      shieldWarning_ = false;
      RaiseEvent({.kind = game::EventKind::ShieldWarningOff, .position = NVXPlayerPosition->Position});
    }
  } else {
    viderScene();  // a new game starts clean: nothing left from an earlier one
    creerEnnemis();
    creerBonus();
    outcome_ = Outcome::None;
    RaiseEvent({.kind = game::EventKind::GameStarted, .position = NVXPlayerPosition->Position});
    aniPrincipale->Start();  // runs the first tick at once
    puissanceTir = game::kStartPower;
    layMenu->SetVisible(false);
    laySpace->SetVisible(true);
    // The dashboard follows the cockpit picture's size at the moment of the switch.
    layHUD->SetHeight(imgTableauBord->Height() / 4);
    layHUD2->SetHeight(layHUD->Height());
    layHUD2->SetWidth(float(double(imgTableauBord->Width()) / 2.7));
    recPostIt->SetWidth(float(double(layHUD2->Height()) * 3 / 4));
  }
  const bool space = laySpace->Visible();
  for (TFloatAnimation* a : {aniPlanetBleue, aniPlaneteGrise, aniAnneauPlanet, aniRedPlanet}) a->SetEnabled(space);
  aniTitre->SetEnabled(layMenu->Visible());
  tirEnnemiEnCours = false;
}

void TfMain::btnPlayClick(TFmxObject*) {
  vitesse = 0;
  shield = game::kFullShield;
  porteeTir = game::kStartRange;
  recMessage->SetVisible(false);
  NVXJoystick1->Setdeplacement({-1, 1, 1});
  toucheDroite = toucheGauche = toucheAvancer = toucheReculer = toucheTir = false;
  tirPossible = true;
  nbBalles = game::kStartAmmunition;
  NVXPlayerPosition->Position = {0, 0, game::kStartZ};
  nbEnnemisRestants = game::kSaucerCount;
  afficherEcran(1);
}

void TfMain::btnHowToPlayClick(TFmxObject*) {
  // Shown first: the fade of a hidden panel would stand still.
  layHowtoplay->SetVisible(true);
  aniLayHowToPlay->Start();
}

void TfMain::btnQuitterClick(TFmxObject*) { Close(); }

void TfMain::btnOkCreditsClick(TFmxObject*) {
  layHowtoplay->Opacity = 0;
  layHowtoplay->SetVisible(false);
  lblLinkError->SetVisible(false);
}

void TfMain::Rectangle1Click(TFmxObject*) { afficherEcran(0); }

void TfMain::Label10Click(TFmxObject*) { OpenLink(links::kDevelopmentTool); }
void TfMain::Label11Click(TFmxObject*) { OpenLink(links::kVideoChannel); }
void TfMain::Label12Click(TFmxObject*) { OpenLink(links::kWebSite); }
void TfMain::Label15Click(TFmxObject*) { OpenLink(links::kCodeProfile); }
void TfMain::Label8Click(TFmxObject*) { OpenLink(links::kGameJam); }

void TfMain::OpenLink(std::string_view url) {
  const bool opened = tUrlOpen::Open(std::string(url));
  lblLinkError->Text = opened ? "" : "Could not open " + std::string(url);
  lblLinkError->SetVisible(!opened);
}

namespace game {

std::unique_ptr<TForm> CreateMainForm(const GameOptions& options) {
  auto form = std::make_unique<TfMain>();
  if (options.seed) form->Randomize(*options.seed);
  form->notifyPlayer = options.notify;
  form->summaryPanel->Records().Open(options.dataDir);
  if (const std::string notice = form->playerSettings.Open(options.configDir); !notice.empty() && options.notify)
    options.notify(notice);
  form->Create();
  return form;
}

}  // namespace game

void TfMain::suivreCielDeFond() {
  const TPoint3D eye = NVXPlayerPosition->getCamera()->AbsolutePosition();
  const bool outside = (eye - sky->AbsolutePosition()).Length() > double(sky->Width) * 0.5;
  if (outside) skyBackdrop_->Position = eye;
  if (skyBackdrop_->Visible != outside) {
    skyBackdrop_->Visible = outside;
    sky->Visible = !outside;
  }
}
