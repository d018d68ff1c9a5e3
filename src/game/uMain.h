#pragma once
// TfMain: the game's main window. It holds the whole scene and overlay as named objects (built by
// the form_*.cpp files in the order the form describes them), the game state as public fields, the
// event handlers, the switch between the menu and the space screen, and the game tick.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>
#include "framework/animation.h"
#include "framework/control.h"
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "game/child_box_index.h"
#include "game/dashboard_text.h"
#include "game/effects_model.h"
#include "game/game_event_hub.h"
#include "game/game_numbers.h"
#include "game/key_bindings.h"
#include "game/pad_input.h"
#include "game/random.h"
#include "game/settings/player_settings.h"
#include "game/settings/settings_screen.h"
#include "game/summary/summary_panel.h"
#include "game/uUtils.h"
#include "kit/uNVXUtils3D.h"

class TNVXViewport3D;
class TNVXHeightmap;
class TNVXPlayerPosition;
class TNVXJoystick;

class TfMain : public TForm {
 public:
  // Builds every object of the form and binds the event handlers; the create event (FormCreate)
  // runs later, through Create().
  explicit TfMain(TFmxObject* owner = nullptr);
  // Raises the destroy event (FormDestroy) while the form is still whole, then frees the scene.
  ~TfMain() override;

  // ---- The game state ----
  int32_t shield = game::kFullShield;                // shield level in percent; the game is lost at 0 or less
  int32_t porteeTir = game::kStartRange;             // range of the player's next shots
  int32_t puissanceTir = game::kStartPower;          // damage of one player shot
  int32_t nbBalles = game::kStartAmmunition;         // ammunition left
  int32_t nbEnnemisRestants = game::kSaucerCount;    // saucers still to destroy; the game is won at 0
  float vitesse = 0;               // ship speed per tick; negative moves forward
  float vitesseTouche = 0;         // step of held keys: degrees of turn and speed change per tick
  bool toucheDroite = false, toucheGauche = false, toucheAvancer = false, toucheReculer = false;
  bool toucheTir = false;          // the fire key is held
  bool tirPossible = true;         // the fire key was released since the last shot
  bool tirEnnemiEnCours = false;   // an enemy shot is in flight
  // The shots in flight, player's and enemies', in firing order: created by FormCreate, released
  // by FormDestroy.
  std::unique_ptr<std::vector<TTir>> listeBalles;
  std::unique_ptr<std::vector<TTir>> listeBallesEnnemis;

  // ---- Event handlers ----
  void FormCreate(TFmxObject* sender);   // start-up: help texts, joystick, camera, lists, menu
  void FormDestroy(TFmxObject* sender);  // releases the two shot lists
  void FormKeyDown(TFmxObject* sender, uint16_t& key, char32_t& keyChar, TShiftState shift);
  void FormKeyUp(TFmxObject* sender, uint16_t& key, char32_t& keyChar, TShiftState shift);
  void aniPrincipaleProcess(TFmxObject* sender);  // the game tick
  void btnPlayClick(TFmxObject* sender);          // resets the state and enters the space screen
  void btnHowToPlayClick(TFmxObject* sender);     // fades the credits and controls panel in
  void btnQuitterClick(TFmxObject* sender);       // closes the window
  void btnOkCreditsClick(TFmxObject* sender);     // hides the panel at once
  void Rectangle1Click(TFmxObject* sender);       // the end-of-game "Ok": back to the menu
  void Label10Click(TFmxObject* sender);          // credit links
  void Label11Click(TFmxObject* sender);
  void Label12Click(TFmxObject* sender);
  void Label15Click(TFmxObject* sender);
  void Label8Click(TFmxObject* sender);
  // Opens a credit link; when it cannot be opened, says so under the links.
  void OpenLink(std::string_view url);

  // ---- Pause, keyboard focus, key bindings, gamepad (pause.cpp, menu_focus.cpp, keyboard.cpp, pad.cpp) ----
  // Pausing (the space screen only) stops the animation timer and holds the game's inputs back, so
  // nothing in the game changes while the "Paused" panel shows; releases of keys held before the
  // pause are handed on at the resume. Both return whether anything changed.
  bool Pause();
  bool Resume();
  bool Paused() const { return paused_; }
  bool pauseOnFocusLoss = true;        // losing the window's focus pauses the game (a setting)
  game::KeyBindings keyBindings;       // the game's keys (a setting); defaults as the post-it says
  game::PadInput pad;                  // the gamepad's state, dead zone (a setting) included
  bool invertPadPitch = false;         // pushing the left stick up looks down (a setting)
  // Sees every pause and resume, whatever caused it (the recorder writes them as lines).
  std::function<void(bool paused)> OnPauseChanged;
  // Asks for a short rumble of the pad when the ship is hit (a ShipHit event); the platform does it
  // if the pad can.
  std::function<void(float strength, uint32_t milliseconds)> OnRumble;
  // The control with the keyboard focus (shown with its hover glow), or nullptr.
  TControl* Focused() const { return focused_; }

  void FormFocusChanged(TFmxObject* sender, bool focused);
  void FormPadAxis(TFmxObject* sender, TPadAxis axis, float value);
  void FormPadButton(TFmxObject* sender, TPadButton button, bool down);
  void FormPadConnection(TFmxObject* sender, bool connected);

  // A uniform pseudo-random integer in 0 .. n - 1.
  int Random(int n) { return random_.Next(n); }
  // Seeds the generator (FormCreate seeds it from the clock unless a seed was fixed before).
  void Randomize(uint32_t seed) { random_.Seed(seed); seedFixed_ = true; }

  // ---- What happens in the game ----
  // Observers hear every event as it happens within the tick; the form does not own them.
  void AddEventObserver(game::GameEventObserver* observer) { events_.Add(observer); }
  void RemoveEventObserver(game::GameEventObserver* observer) { events_.Remove(observer); }
  // How many events of each kind since the game started.
  const game::EventCounts& EventCounts() const { return events_.Counts(); }
  // The feedback that lasts a moment (bursts, flashes, pickup texts), fed by the events above and
  // aged by the tick; the effects layers draw it.
  game::EffectsModel effects;

  // ---- The player's settings ----
  // In force from before FormCreate; the form applies the joystick's sensitivity itself.
  game::PlayerSettings playerSettings;
  // Tells the player about their files (a corrupt one set aside, one that could not be saved).
  std::function<void(const std::string&)> notifyPlayer;

  // ---- The window ----
  TFloatAnimation* aniPrincipale = nullptr;

  // ---- Material sources ----
  TTextureMaterialSource* tmsSky = nullptr;
  TLightMaterialSource *lmsSol = nullptr, *lmsStar = nullptr, *lmsPlaneteGrise = nullptr, *lmsPlanetBlue = nullptr,
                       *lmsAnneauPlanet = nullptr, *lmsAnneaux = nullptr, *lmsRedPlanet = nullptr,
                       *lmsEnnemi = nullptr, *lmsEnnemiToit = nullptr;
  TLightMaterialSource *lmsBonusBouclier = nullptr, *lmsBonusMunitions = nullptr, *lmsBonusPorteeTir = nullptr,
                       *lmsBonusPuissanceTir = nullptr;
  TLightMaterialSource *lmsBonusBouclierCote = nullptr, *lmsBonusMunitionsCote = nullptr,
                       *lmsBonusPorteetirCote = nullptr, *lmsBonusPuissanceTirCote = nullptr;
  TColorMaterialSource *cmsBalle = nullptr, *cmsBalleEnnemi = nullptr;

  // ---- The menu ----
  TLayout* layMenu = nullptr;
  TRectangle* recFond = nullptr;
  TGradientAnimation* aniFond = nullptr;
  TImage* Image1 = nullptr;
  TFloatAnimation* aniTitre = nullptr;
  TLayout* Layout2 = nullptr;
  TFlowLayout* layIHM = nullptr;
  TRectangle *btnPlay = nullptr, *btnHowToPlay = nullptr, *btnQuitter = nullptr;
  TLayout* layBas = nullptr;
  // Over the menu, in its top right corner: the gear that opens the settings screen.
  TLayout *layMenuCorner = nullptr, *layGearRow = nullptr;
  TRectangle* btnSettings = nullptr;
  std::unique_ptr<game::SettingsScreen> settingsScreen;

  // ---- The "How to play" and credits panel ----
  TLayout* layHowtoplay = nullptr;
  TFloatAnimation* aniLayHowToPlay = nullptr;
  TRectangle* Rectangle3 = nullptr;
  TLabel *Label6 = nullptr, *Label7 = nullptr, *Label10 = nullptr, *lblHowToPlay = nullptr;
  TLine* Line3 = nullptr;
  TLayout* layFollowMe = nullptr;
  TLabel *Label34 = nullptr, *Label11 = nullptr, *Label15 = nullptr, *Label12 = nullptr, *Label8 = nullptr;
  TLayout* Layout4 = nullptr;
  TImage* btnOkCredits = nullptr;
  TLabel* lblLinkError = nullptr;  // "Could not open <url>", left of the OK picture; hidden until a link fails

  // ---- The space screen: 3D scene ----
  TLayout* laySpace = nullptr;
  TNVXViewport3D* NVXViewport3D = nullptr;
  TSphere* sky = nullptr;
  TDummy* dmyMonde = nullptr;
  TNVXHeightmap* hSol = nullptr;
  TNVXPlayerPosition* NVXPlayerPosition = nullptr;
  TDummy* dmyEnnemis = nullptr;
  TDummy* dmyStar = nullptr;
  TSphere* star = nullptr;
  TLight *Light1 = nullptr, *Light2 = nullptr;
  TDummy* dmyPlaneteGrise = nullptr;
  TSphere* planeteGrise = nullptr;
  TDummy* dmyBluePlanet = nullptr;
  TSphere* planetBlue = nullptr;
  TDummy* dmyAnneauPlanet = nullptr;
  TSphere *anneauPlanete = nullptr, *anneaux = nullptr;
  TDummy* dmyZoneDetection = nullptr;
  TDummy* dmyBonus = nullptr;
  TDummy* dmyRedPlanet = nullptr;
  TSphere* redPlanet = nullptr;
  TFloatAnimation *aniPlaneteGrise = nullptr, *aniPlanetBleue = nullptr, *aniAnneauPlanet = nullptr,
                  *aniRedPlanet = nullptr;

  // ---- The space screen: cockpit, dashboard, message, crosshair ----
  TImage* imgTableauBord = nullptr;
  TLayout *layHUD = nullptr, *layHUD2 = nullptr, *layJoystick = nullptr;
  TNVXJoystick* NVXJoystick1 = nullptr;
  TRectangle* screen = nullptr;
  TLabel* Label2 = nullptr;
  TColorAnimation* FontColorAnimation = nullptr;
  TRectangle* recPostIt = nullptr;
  TLabel* lblKeys = nullptr;
  TLayout* Layout1 = nullptr;
  TCircle* Circle1 = nullptr;
  TRectangle* recMessage = nullptr;
  TLabel* lblMessage = nullptr;
  TRectangle* Rectangle1 = nullptr;
  TImage* imgViseur = nullptr;
  // Under the end message: how the game went, and the records it beat.
  std::unique_ptr<game::SummaryPanel> summaryPanel;

  // ---- Over both screens ----
  TLabel* lblFrameRate = nullptr;  // frames per second, top left, while the settings ask for it

  // ---- The "Paused" panel, over everything; a click anywhere on it resumes ----
  TLayout* layPause = nullptr;
  TRectangle* recPause = nullptr;
  TLabel *lblPause = nullptr, *lblPauseHint = nullptr;

 private:
  friend class TfMainTestAccess;

  // Building the form, in the order its description gives.
  void BuildMaterials();
  void BuildMenu();
  void BuildScene();
  void BuildCockpit();
  void BuildPause();
  void BuildOverlay();
  void BuildSettingsScreen();
  void BuildSummary();
  void BindEvents();

  // Shows the menu (0) or the space screen (1).
  void afficherEcran(uint8_t ecran);

  // Keyboard (filled in by the gameplay work).
  void appuiDroite();
  void appuiGauche();
  void appuiAvancer();
  void appuiReculer();
  void accelererTouche(float x);
  // A game action pressed or released, from a key or the pad.
  void actionDown(game::GameAction action);
  void actionUp(game::GameAction action);
  // While paused, a release waits for the resume.
  void releaseOrDefer(std::function<void()> release);
  // Keyboard and pad in the menu and the dialogs: moving the focus, pressing, going back. True when
  // the key was theirs.
  bool dialogKey(uint16_t key, char32_t keyChar, TShiftState shift);
  std::vector<TControl*> focusables() const;
  TControl* defaultButton() const;
  void moveFocus(int delta);
  void setFocus(TControl* control);
  void pressFocused();
  bool goBack();
  // Left / Right on the settings screen's focused control; false when it takes neither.
  bool adjustFocused(int sign);
  bool settingsShown() const;
  // A screen shown or hidden by the mouse leaves the keyboard's focus behind: it is dropped.
  void dropUnreachableFocus();
  // The gamepad's part of a game tick: the left stick turns the ship, held triggers repeat.
  void padTick();
  void bindPadRumble();
  // Flight.
  void gestionClavier();
  void deplacerVaisseau();
  void arreter();  // a body stops the ship
  // Shots.
  void tirer();
  void tirEnnemi(TPoint3D direction, TPoint3D positionDepart);
  void gestionBalles();
  void gestionBallesEnnemis();
  TRetourCollision collisionBalle(TSphere* balle);
  TRetourCollision collisionBalleEnnemi(TSphere* balle);
  // Spawning.
  void creerEnnemis();
  void creerBonus();
  void viderScene();  // frees what an earlier game left: saucers, boxes, shots; empties both shot lists

  void RaiseEvent(const game::GameEvent& e) { events_.Raise(e); }
  // Out of the sky's sphere, the sky is drawn around the eye instead, so that it keeps showing.
  void suivreCielDeFond();
  TSphere* skyBackdrop_ = nullptr;

  game::TRandomGenerator random_;
  game::GameEventHub events_;
  bool shieldWarning_ = false;  // the shield warning is on, as last reported
  enum class Outcome : uint8_t { None, Defeat, Victory } outcome_ = Outcome::None;  // the end message last reported
  bool seedFixed_ = false;
  bool paused_ = false;
  bool pauseKeyHeld_ = false;  // a held pause key repeats: it toggles once per press
  std::vector<std::function<void()>> pendingReleases_;
  TControl* focused_ = nullptr;
  std::unique_ptr<game::GameEventObserver> padRumble_;  // a hit of the ship asks OnRumble for a rumble
  // While the player's shots are walked, the saucers are indexed once for the whole walk; the
  // storage is kept from tick to tick and rebuilt before every walk.
  game::TChildBoxIndex indexSoucoupes_;
  bool parcoursIndexe_ = false;
  game::DashboardCache dashboard_;  // the dashboard text, made again only when what it shows changes
};
