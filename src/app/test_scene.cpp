#include "app/test_scene.h"

#include <cstdint>
#include <ostream>
#include <string>
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/utf8.h"
#include "framework/viewport3d.h"

namespace app {
namespace {

const char* ButtonName(TMouseButton b) {
  switch (b) {
    case TMouseButton::Left: return "left";
    case TMouseButton::Right: return "right";
    case TMouseButton::Middle: return "middle";
  }
  return "?";
}

// A planet-like texture: latitude bands crossed by a checker, so lighting and mapping both show.
std::shared_ptr<TBitmap> MakePlanetTexture() {
  auto bmp = std::make_shared<TBitmap>(256, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool check = ((x / 32) + (y / 32)) % 2 == 0;
      const uint32_t band = (y / 16) % 2 == 0 ? 0x2F8FD8 : 0x3FB070;
      const uint32_t rgb = check ? band : 0xE0C070;
      bmp->SetPixel(x, y, 0xFF000000u | rgb);
    }
  return bmp;
}

// The form that logs its input before routing it.
class TestSceneForm : public TForm {
 public:
  explicit TestSceneForm(std::ostream& log) : log_(log) {}
  void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override {
    log_ << "mousedown " << ButtonName(button) << ' ' << int(x) << ' ' << int(y) << std::endl;
    TForm::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override {
    log_ << "mouseup " << ButtonName(button) << ' ' << int(x) << ' ' << int(y) << std::endl;
    TForm::MouseUp(button, shift, x, y);
  }

 private:
  std::ostream& log_;
};

}  // namespace

std::unique_ptr<TForm> CreateTestSceneForm(std::ostream& log) {
  auto form = std::make_unique<TestSceneForm>(log);
  TForm* f = form.get();
  f->Caption = "Tavrin test scene";
  f->Fill = TBrush(TBrushKind::Solid, 0xFF101018);
  f->SetClientSize(1280, 720);

  auto* view = TFmxObject::Make<TViewport3D>(f, f, "viewport");
  view->SetAlign(TAlignLayout::Client);
  view->Color = 0xFF0A0A20;

  // Y-down world: the camera looks along +Z, -Y is up, so the light above and to the left sits at
  // negative X and Y, on the camera's side of the spheres.
  auto* camera = TFmxObject::Make<TCamera>(f, view, "camera");
  camera->Position = {0, 0, -7};
  camera->AngleOfView = 45;
  view->Camera = camera;
  view->UsingDesignCamera = false;

  auto* light = TFmxObject::Make<TLight>(f, view, "light");
  light->LightType = TLightType::Point;
  light->Position = {-5, -4, -5};
  light->Color = TAlphaColors::White;

  auto* planetMat = TFmxObject::Make<TLightMaterialSource>(f, f, "matPlanet");
  planetMat->Texture = MakePlanetTexture();
  planetMat->Ambient = 0xFF181818;
  planetMat->Specular = 0xFF808080;
  planetMat->Shininess = 40;

  auto* planet = TFmxObject::Make<TSphere>(f, view, "sphPlanet");
  planet->Position = {-1.2f, 0.2f, 0};
  planet->SetSize(2.4f, 2.4f, 2.4f);
  planet->SetSubdivisions(48, 32);
  planet->RotationAngle = {0, 30, 0};
  planet->MaterialSource = planetMat;

  // In front of the planet's right half: the planet shows through it, and its inside (two-sided)
  // shows through its front.
  auto* glassMat = TFmxObject::Make<TLightMaterialSource>(f, f, "matGlass");
  glassMat->Diffuse = 0xFFE04040;
  glassMat->Ambient = 0xFF401010;
  glassMat->Specular = 0xFFFFFFFF;
  glassMat->Shininess = 60;
  auto* glass = TFmxObject::Make<TSphere>(f, view, "sphGlass");
  glass->Position = {0.1f, 0.5f, -1.8f};
  glass->SetSize(2.0f, 2.0f, 2.0f);
  glass->SetSubdivisions(32, 24);
  glass->Opacity = 0.45f;
  glass->TwoSide = true;
  glass->MaterialSource = glassMat;

  // The 2D overlay: a rounded rectangle with a vertical gradient (light at the top) and a label.
  auto* panel = TFmxObject::Make<TRectangle>(f, view, "recPanel");
  panel->SetBounds(40, 40, 420, 110);
  panel->XRadius = panel->YRadius = 24;
  panel->Fill.Kind = TBrushKind::Gradient;
  panel->Fill.Gradient = TGradient::Vertical(0xFF102060, 0xFF80C0FF);
  panel->Stroke.Kind = TBrushKind::Solid;
  panel->Stroke.Color = 0xFFFFFFFF;
  panel->Stroke.Thickness = 2;
  panel->OnClick = [&log](TFmxObject* sender) { log << "click " << sender->Name << std::endl; };

  auto* label = TFmxObject::Make<TLabel>(f, panel, "lblPanel");
  label->SetAlign(TAlignLayout::Client);
  label->Text = "Tavrin test scene";
  label->HitTest = false;
  label->TextSettings.Family = "DejaVu Sans";
  label->TextSettings.Size = 30;
  label->TextSettings.Weight = 700;
  label->TextSettings.FontColor = TAlphaColors::White;
  label->TextSettings.HorzAlign = TTextAlign::Center;

  f->OnKeyDown = [&log](TFmxObject* sender, uint16_t& key, char32_t& keyChar, TShiftState) {
    log << "keydown " << key << ' ' << (keyChar ? EncodeUtf8(keyChar) : std::string("0")) << std::endl;
    if (key == vk::Escape) static_cast<TForm*>(sender)->Close();
  };
  f->OnKeyUp = [&log](TFmxObject*, uint16_t& key, char32_t& keyChar, TShiftState) {
    log << "keyup " << key << ' ' << (keyChar ? EncodeUtf8(keyChar) : std::string("0")) << std::endl;
  };
  f->Create();
  return form;
}

}  // namespace app
