// The two screens, the switches between them, the "How to play" panel and the credit links,
// driven end to end through the script driver.
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXViewport3D.h"
#include "script_fixture.h"

namespace {

const char* const kSpaceAnimations[] = {"aniPlanetBleue", "aniPlaneteGrise", "aniAnneauPlanet", "aniRedPlanet"};

TEST_F(ScriptTest, StartsOnTheMenuWithTheCreateEventDone) {
  auto d = Dump();
  EXPECT_EQ(d["tick"], 0);
  EXPECT_EQ(d["screen"], "menu");
  EXPECT_EQ(d["overlay"], false);
  EXPECT_FALSE(F().laySpace->Visible());
  EXPECT_TRUE(F().layMenu->Visible());
  EXPECT_EQ(d["animations"]["aniTitre"], true);
  EXPECT_EQ(d["animations"]["aniFond"], true);
  EXPECT_EQ(d["animations"]["aniPrincipale"], false);
  EXPECT_EQ(d["animations"]["FontColorAnimation"], false);
  for (const char* name : kSpaceAnimations) EXPECT_EQ(d["animations"][name], false) << name;
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 25);

  // The help texts, the joystick's capture, the player's camera and the shot lists.
  EXPECT_EQ(F().lblKeys->Text,
            "Z: Accelerate\r\nS: Brake\r\nQ: Left\r\nD: Right\r\nSpace: fire\r\nESC: stop ship\r\n"
            "Use the joystick (gray circle) with the mouse Orient ship and fire");
  EXPECT_EQ(F().lblHowToPlay->Text.substr(0, 48), "You must destroy all alien saucers. For that :\r\n");
  EXPECT_NE(F().lblHowToPlay->Text.find("  Trun right     : D or Right arrow\r\n"), std::string::npos);
  EXPECT_EQ(F().lblHowToPlay->Text.back(), '.');
  EXPECT_TRUE(F().NVXJoystick1->AutoCapture);
  EXPECT_FALSE(F().NVXJoystick1->MouseCapture());
  EXPECT_FLOAT_EQ(F().NVXJoystick1->Width(), 150);
  EXPECT_FALSE(F().NVXViewport3D->UsingDesignCamera);
  EXPECT_EQ(F().NVXViewport3D->Camera, F().NVXPlayerPosition->getCamera());
  ASSERT_NE(F().listeBalles, nullptr);
  ASSERT_NE(F().listeBallesEnnemis, nullptr);
  EXPECT_TRUE(F().listeBalles->empty());
  EXPECT_TRUE(F().listeBallesEnnemis->empty());
}

TEST_F(ScriptTest, PlayEntersTheSpaceScreenAndRunsTheFirstTickAtOnce) {
  Run("click btnPlay");
  auto d = Dump();
  EXPECT_EQ(d["screen"], "space");
  EXPECT_EQ(d["tick"], 0);  // no firing yet: the first tick ran inside the switch
  EXPECT_EQ(d["dashboard"], "Speed : 0\r\nMunitions : 20\r\nShield : 100%\r\n\r\nNb of enemies :25\r\n");
  EXPECT_EQ(d["animations"]["aniPrincipale"], true);
  EXPECT_EQ(d["animations"]["aniTitre"], false);
  for (const char* name : kSpaceAnimations) EXPECT_EQ(d["animations"][name], true) << name;
  EXPECT_EQ(d["message"]["visible"], false);
  EXPECT_EQ(d["state"]["puissanceTir"], 1);
  EXPECT_EQ(d["state"]["tirPossible"], true);
  EXPECT_EQ(d["rig"]["position"], nlohmann::json::parse("[0,0,50]"));
  EXPECT_EQ(F().NVXJoystick1->deplacement(), TPoint3D(-1, 1, 1));

  // The dashboard follows the state the previous tick left.
  Run("set nbBalles 7\ntick 5");
  d = Dump();
  EXPECT_EQ(d["tick"], 5);
  EXPECT_EQ(d["dashboard"], "Speed : 0\r\nMunitions : 7\r\nShield : 100%\r\n\r\nNb of enemies :25\r\n");
}

TEST_F(ScriptTest, DashboardIsSizedFromTheCockpitPictureOncePerSwitch) {
  Run("click btnPlay");
  auto hud = Dump()["hud"];
  EXPECT_FLOAT_EQ(hud["layHUD"][1].get<float>(), 270);
  EXPECT_FLOAT_EQ(hud["layHUD2"][0].get<float>(), 1920 / 2.7f);
  EXPECT_NEAR(hud["layHUD2"][0].get<double>(), 711.11, 0.005);
  EXPECT_FLOAT_EQ(hud["layHUD2"][1].get<float>(), 270);
  EXPECT_FLOAT_EQ(hud["recPostIt"][0].get<float>(), 202.5f);
  EXPECT_FLOAT_EQ(hud["recPostIt"][1].get<float>(), 220);  // the layout gives it the height less its margins

  // A later change of the window size does not redo it; the next game does.
  form_->SetClientSize(1280, 720);
  EXPECT_FLOAT_EQ(Dump()["hud"]["layHUD"][1].get<float>(), 270);
  Run("set shield 0\ntick\nclick Rectangle1\nclick btnPlay");
  hud = Dump()["hud"];
  EXPECT_FLOAT_EQ(hud["layHUD"][1].get<float>(), 180);
  EXPECT_FLOAT_EQ(hud["layHUD2"][0].get<float>(), float(1280 / 2.7));
  EXPECT_FLOAT_EQ(hud["recPostIt"][0].get<float>(), 135);
}

TEST_F(ScriptTest, OkOfTheMessageReturnsToTheMenuAndPlayStartsAFreshGame) {
  Run("turn 30 -5\nclick btnPlay\nplace NVXPlayerPosition 4 5 6\nset porteeTir 90\nset nbBalles 3\n"
      "set puissanceTir 4\nset tirEnnemiEnCours true\nset shield 0\ntick 2");
  auto d = Dump();
  ASSERT_EQ(d["message"]["visible"], true);
  Run("click Rectangle1");
  d = Dump();
  EXPECT_EQ(d["screen"], "menu");
  EXPECT_EQ(d["animations"]["aniPrincipale"], false);
  EXPECT_EQ(d["animations"]["aniTitre"], true);
  EXPECT_EQ(d["animations"]["aniFond"], true);
  EXPECT_DOUBLE_EQ(F().aniFond->CurrentTime(), 0);  // the background restarts on each return
  for (const char* name : kSpaceAnimations) EXPECT_EQ(d["animations"][name], false) << name;
  EXPECT_EQ(d["state"]["tirEnnemiEnCours"], false);
  EXPECT_EQ(d["message"]["visible"], true);  // flagged visible, gone with the space screen

  // No tick runs on the menu.
  Run("tick 10");
  EXPECT_EQ(Dump()["dashboard"], d["dashboard"]);

  Run("click btnPlay");
  d = Dump();
  EXPECT_EQ(d["screen"], "space");
  EXPECT_EQ(d["message"]["visible"], false);
  EXPECT_EQ(d["state"]["shield"], 100);
  EXPECT_EQ(d["state"]["nbBalles"], 20);
  EXPECT_EQ(d["state"]["porteeTir"], 60);
  EXPECT_EQ(d["state"]["puissanceTir"], 1);
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 25);
  EXPECT_EQ(d["rig"]["position"], nlohmann::json::parse("[0,0,50]"));
  // The ship keeps the heading and pitch it had.
  EXPECT_EQ(d["rig"]["heading"], 30);
  EXPECT_EQ(d["rig"]["pitch"], -5);
}

TEST_F(ScriptTest, AWonGameRestartsWithoutTheMessage) {
  Run("click btnPlay\nset nbEnnemisRestants 0\ntick\nclick Rectangle1\nclick btnPlay");
  auto d = Dump();
  EXPECT_EQ(d["message"]["visible"], false);
  EXPECT_EQ(d["state"]["nbEnnemisRestants"], 25);
  Run("tick 3");
  EXPECT_EQ(Dump()["message"]["visible"], false);
}

TEST_F(ScriptTest, HowToPlayFadesInFromTransparentEachTime) {
  Run("click btnHowToPlay");
  EXPECT_EQ(Dump()["overlay"], true);
  EXPECT_NEAR(F().layHowtoplay->Opacity, 0, 1e-6);
  Run("tick 20");  // half way: a sinusoidal ease-out is already past half the opacity
  EXPECT_NEAR(F().layHowtoplay->Opacity, 0.98 * std::sin(3.14159265358979 / 4), 1e-3);

  // A second opening while the fade runs starts it again from transparent.
  F().btnHowToPlayClick(F().btnHowToPlay);
  EXPECT_NEAR(F().layHowtoplay->Opacity, 0, 1e-6);
  Run("tick 40");
  EXPECT_FLOAT_EQ(F().layHowtoplay->Opacity, 0.98f);

  // Its OK picture closes it at once; the next opening fades from transparent again.
  Run("click btnOkCredits");
  EXPECT_EQ(Dump()["overlay"], false);
  EXPECT_NEAR(F().layHowtoplay->Opacity, 0, 1e-6);
  Run("click btnHowToPlay");
  EXPECT_NEAR(F().layHowtoplay->Opacity, 0, 1e-6);
  Run("tick 10");
  EXPECT_GT(F().layHowtoplay->Opacity, 0);
  EXPECT_LT(F().layHowtoplay->Opacity, 0.98f);
}

TEST_F(ScriptTest, ThePanelCoversTheMenuButtons) {
  Run("click btnHowToPlay\ntick 40\nclick btnPlay\nclick btnQuitter");
  EXPECT_EQ(Dump()["screen"], "menu");
  EXPECT_FALSE(F().CloseRequested());
}

TEST_F(ScriptTest, CreditLabelsOpenTheirLinksAndAFailureIsIgnored) {
  std::vector<std::string> opened;
  tUrlOpen::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return false;  // the browser could not be started: nothing happens
  });
  Run("click btnHowToPlay\ntick 40\nclick Label10\nclick Label11\nclick Label15\nclick Label12\n"
      // The jam entry's text sits at its right end; the OK picture covers the label's middle.
      "press Label8 500 10\nrelease Label8 500 10");
  const std::vector<std::string> expected = {std::string(links::kDevelopmentTool), std::string(links::kVideoChannel),
                                             std::string(links::kCodeProfile), std::string(links::kWebSite),
                                             std::string(links::kGameJam)};
  EXPECT_EQ(Dump()["links"].get<std::vector<std::string>>(), expected);
  EXPECT_EQ(opened, expected);
  for (const std::string& url : expected) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_EQ(Dump()["overlay"], true);
}

TEST_F(ScriptTest, ALinkThatCannotBeOpenedIsNamedUnderTheLinks) {
  bool works = false;
  tUrlOpen::SetOpener([&](const std::string&) { return works; });
  Run("click btnHowToPlay\ntick 40");
  EXPECT_FALSE(F().lblLinkError->Visible());
  Run("click Label11");
  EXPECT_TRUE(F().lblLinkError->Visible());
  EXPECT_EQ(F().lblLinkError->Text, "Could not open " + std::string(links::kVideoChannel));
  // It sits left of the OK picture, inside the panel, and lets clicks through.
  const TRectF panel{F().Rectangle3->LocalToAbsolute({0, 0}).X, F().Rectangle3->LocalToAbsolute({0, 0}).Y,
                     F().Rectangle3->LocalToAbsolute({F().Rectangle3->Width(), F().Rectangle3->Height()}).X,
                     F().Rectangle3->LocalToAbsolute({F().Rectangle3->Width(), F().Rectangle3->Height()}).Y};
  const TPointF topLeft = F().lblLinkError->LocalToAbsolute({0, 0});
  const TPointF bottomRight = F().lblLinkError->LocalToAbsolute({F().lblLinkError->Width(), F().lblLinkError->Height()});
  EXPECT_TRUE(panel.Contains(topLeft) && panel.Contains(bottomRight));
  EXPECT_LT(bottomRight.X, F().btnOkCredits->LocalToAbsolute({0, 0}).X);
  EXPECT_FALSE(F().lblLinkError->HitTest);

  // A link that opens clears the message; so does closing the panel.
  works = true;
  Run("click Label15");
  EXPECT_FALSE(F().lblLinkError->Visible());
  works = false;
  Run("click Label10");
  EXPECT_EQ(F().lblLinkError->Text, "Could not open " + std::string(links::kDevelopmentTool));
  Run("click btnOkCredits");
  EXPECT_FALSE(F().lblLinkError->Visible());

  // Headless, with no opener, nothing opens and nothing failed.
  tUrlOpen::SetOpener({});
  Run("click btnHowToPlay\ntick 40\nclick Label12");
  EXPECT_FALSE(F().lblLinkError->Visible());
}

TEST_F(ScriptTest, QuitClosesTheWindow) {
  EXPECT_FALSE(F().CloseRequested());
  Run("click btnQuitter");
  EXPECT_TRUE(F().CloseRequested());
}

TEST_F(ScriptTest, DestroyingTheWindowReleasesTheShotLists) {
  F().FormDestroy(form_.get());
  EXPECT_EQ(F().listeBalles, nullptr);
  EXPECT_EQ(F().listeBallesEnnemis, nullptr);
  EXPECT_EQ(Dump()["shots"], nlohmann::json::array());  // the dump copes with released lists
}

}  // namespace
