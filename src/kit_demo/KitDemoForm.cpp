#include "kit_demo/KitDemoForm.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include "framework/animation.h"
#include "framework/material.h"
#include "kit/NVXHeightmap.h"
#include "kit/NVXImageHeader.h"
#include "kit/NVXJoystick.h"
#include "kit/NVXPlayerPosition.h"
#include "kit/NVXResources.h"
#include "kit/NVXViewport3D.h"

namespace {

constexpr float kTerrainSize = 100;   // width and depth of the terrain, scene units
constexpr float kTerrainHeight = 14;  // height of its highest point
constexpr float kEyeHeight = 1.2f;    // the walker's eyes above the ground
constexpr float kWalkStep = 0.12f;    // units per tick (12 per second)
constexpr float kTurnStep = 1.5f;     // degrees per tick

// A colour ramp indexed by height: deep water, shore, grass, rock, snow.
std::shared_ptr<TBitmap> HeightRamp() {
  struct Stop {
    float at;
    TAlphaColor color;
  };
  const Stop stops[] = {{0.00f, 0xFF1B3F8B}, {0.30f, 0xFF3A78C2}, {0.34f, 0xFFD8C98A}, {0.40f, 0xFF5E9E3A},
                        {0.65f, 0xFF2F6B2A}, {0.80f, 0xFF7A6A58}, {0.92f, 0xFFF4F4F4}, {1.00f, 0xFFFFFFFF}};
  auto ramp = std::make_shared<TBitmap>(256, 1);
  for (int x = 0; x < 256; ++x) {
    const float t = float(x) / 255.f;
    size_t k = 0;
    while (k + 2 < std::size(stops) && stops[k + 1].at < t) ++k;
    const float span = stops[k + 1].at - stops[k].at;
    const float f = span > 0 ? std::clamp((t - stops[k].at) / span, 0.f, 1.f) : 0.f;
    ramp->SetPixel(x, 0, InterpolateColor(stops[k].color, stops[k + 1].color, f));
  }
  return ramp;
}

class TKitDemoForm : public TForm {
 public:
  // Why the heightmap file asked for was not loaded; empty when it was, or none was asked for.
  const std::string& Problem() const { return problem_; }
  explicit TKitDemoForm(const std::string& heightmapFile) {
    Caption = "Tavrin kit demo";
    Fill = TBrush(TBrushKind::Solid, TAlphaColors::Black);
    SetClientSize(1280, 800);
    BuildMaterials();
    BuildScene(heightmapFile);
    BuildOverlay();
    OnKeyDown = [this](TFmxObject*, uint16_t& key, char32_t& ch, TShiftState) { Key(key, ch, true); };
    OnKeyUp = [this](TFmxObject*, uint16_t& key, char32_t& ch, TShiftState) { Key(key, ch, false); };
    // The demo's tick: one step per firing of the animation timer.
    tick_ = Make<TFloatAnimation>(this, this, "aniDemo");
    tick_->PropertyName = "Tag";
    tick_->Duration = 1;
    tick_->Loop = true;
    tick_->OnProcess = [this](TFmxObject*) { Tick(); };
    tick_->SetEnabled(true);
    PlaceWalker();
  }

  ~TKitDemoForm() override {
    // The views hold plain camera references: drop them before the cameras go.
    if (viewport_) viewport_->DoClearListView();
    if (terrain_) terrain_->SetMaterialLines(nullptr);
  }

 private:
  void BuildMaterials() {
    ground_ = Make<TLightMaterialSource>(this, this, "lmsGround");
    ground_->Texture = HeightRamp();
    ground_->Ambient = 0xFF505050;
    ground_->Specular = 0xFF101010;
    lines_ = Make<TColorMaterialSource>(this, this, "cmsLines");
    lines_->Color = 0xFF1A1A1A;
    marker_ = Make<TColorMaterialSource>(this, this, "cmsWalker");
    marker_->Color = 0xFFFF3030;
  }

  void BuildScene(const std::string& heightmapFile) {
    viewport_ = Make<TNVXViewport3D>(this, this, "NVXViewport3D");
    viewport_->SetAlign(TAlignLayout::Client);
    viewport_->Color = 0xFF8DB4E2;
    viewport_->SetBackgroundColor(0xFF8DB4E2);
    viewport_->SetActiveFPS(true);

    TLight* sun = Make<TLight>(this, viewport_, "sun");
    sun->Position = {-40, -80, -30};  // up is -Y

    terrain_ = Make<TNVXHeightmap>(this, viewport_, "terrain");
    terrain_->SetSize(kTerrainSize, kTerrainHeight, kTerrainSize);
    terrain_->MaterialSource = ground_;
    terrain_->TwoSide = true;
    terrain_->SetMaterialLines(lines_);
    terrain_->SetUseRamp(true);
    terrain_->SetFlou(2);
    LoadTerrain(heightmapFile);
    meshToNode_ = terrain_->MeshMatrix();  // scans every vertex: once, not per tick

    // The walker stands in the terrain's frame; its own half turn about X cancels the terrain's.
    rig_ = Make<TNVXPlayerPosition>(this, terrain_, "NVXPlayerPosition");
    rig_->RotationAngle.X = 180;
    rig_->SetTypePosition(TNVXTypePosition::firstPerson);
    rig_->SetAngleOfView(60);
    TSphere* body = Make<TSphere>(this, rig_, "walkerBody");
    body->SetSize(1.2f, 1.2f, 1.2f);
    body->MaterialSource = marker_;
    viewport_->UsingDesignCamera = false;
    viewport_->Camera = rig_->getCamera();

    // Two more cameras, both watching the walker: one from above, one from a corner of the land.
    above_ = Make<TCamera>(this, viewport_, "camAbove");
    above_->Target = body;
    above_->AngleOfView = 50;
    corner_ = Make<TCamera>(this, viewport_, "camCorner");
    corner_->Position = {45, -30, -45};
    corner_->Target = body;
    corner_->AngleOfView = 40;
    viewport_->DoAddView(above_);
    viewport_->DoAddView(corner_);
  }

  void LoadTerrain(const std::string& file) {
    if (!file.empty()) {
      try {
        if (terrain_->loadHeightmapFromFile(file)) {
          status_ = "Terrain: " + file;
          return;
        }
        // No regular file there: say what there is instead.
        problem_ = "\"" + file + "\" " + NVXImage::FileProblem(file);
        if (problem_.ends_with("no such file")) problem_ = "No file \"" + file + "\"";
      } catch (const std::exception& e) {
        problem_ = e.what();
      }
      status_ = problem_ + ": showing the built-in terrain";
    } else {
      status_ = "Terrain: built-in";
    }
    terrain_->loadHeightmapFromResource(NVXResources::kDefaultHeightmap);
  }

  void BuildOverlay() {
    // The pictures in pictures stay on the right edge, the joystick at the bottom left, whatever
    // the window's size.
    TLayout* side = Make<TLayout>(this, viewport_, "laySide");
    side->SetWidth(344);
    side->SetAlign(TAlignLayout::Right);
    side->HitTest = false;
    auto pip = [this, side](const char* name, TCamera* cam, float top, const char* caption) {
      TRectangle* frame = Make<TRectangle>(this, side, std::string(name) + "Frame");
      frame->SetBounds(8, top, 328, 230);
      frame->Fill = TBrush(TBrushKind::Solid, 0xFF202020);
      frame->HitTest = false;
      TImage* img = Make<TImage>(this, frame, name);
      img->SetBounds(4, 26, 320, 200);
      img->Bitmap = viewport_->getBitmapFromView(cam);  // shared: shows every later paint of the view
      img->HitTest = false;
      TLabel* l = Make<TLabel>(this, frame, std::string(name) + "Caption");
      l->SetBounds(8, 3, 300, 20);
      l->Text = caption;
      l->TextSettings.FontColor = TAlphaColors::White;
      l->HitTest = false;
    };
    pip("imgAbove", above_, 8, "From above");
    pip("imgCorner", corner_, 246, "From the corner");

    fps_ = Make<TLabel>(this, viewport_, "lblFPS");
    fps_->SetBounds(12, 8, 600, 28);
    fps_->TextSettings.Size = 20;
    fps_->TextSettings.Weight = 700;
    fps_->TextSettings.FontColor = TAlphaColors::White;
    fps_->HitTest = false;
    TLabel* help = Make<TLabel>(this, viewport_, "lblHelp");
    help->SetBounds(12, 40, 900, 60);
    help->TextSettings.FontColor = TAlphaColors::White;
    help->TextSettings.VertAlign = TTextAlign::Leading;
    help->Text = status_ + "\nArrows or Z/Q/S/D: walk and turn   L: grid lines   drag the joystick: look around";
    help->HitTest = false;

    TLayout* bottom = Make<TLayout>(this, viewport_, "layBottom");
    bottom->SetHeight(200);
    bottom->SetAlign(TAlignLayout::Bottom);
    bottom->HitTest = false;
    joystick_ = Make<TNVXJoystick>(this, bottom, "NVXJoystick1");
    joystick_->SetBounds(24, 16, 160, 160);
    joystick_->SetPlayerPosition(rig_);
    joystick_->SetViewport3D(viewport_);
    joystick_->SetJoystickType(TNVXJoystickType::jtOrientation);
  }

  void Key(uint16_t key, char32_t ch, bool down) {
    const char32_t c = (ch >= U'A' && ch <= U'Z') ? ch - U'A' + U'a' : ch;
    if (key == vk::Up || c == U'z') forward_ = down;
    if (key == vk::Down || c == U's') back_ = down;
    if (key == vk::Left || c == U'q') left_ = down;
    if (key == vk::Right || c == U'd') right_ = down;
    if (down && c == U'l') terrain_->SetShowLines(!terrain_->ShowLines());
  }

  // The terrain's surface height at (x, z) of its own frame, in that frame (its +Y is up).
  float GroundY(float x, float z) const {
    const float scale = terrain_->MiseAEchelle();
    if (scale <= 0) return 0;
    const float meshY = terrain_->GetHeight({x, 0, z}) / scale;
    return (meshToNode_ * glm::vec4(0, meshY, 0, 1)).y;
  }

  void PlaceWalker() {
    const float limit = kTerrainSize / 2 - 0.5f;
    rig_->Position.X = std::clamp(rig_->Position.X, -limit, limit);
    rig_->Position.Z = std::clamp(rig_->Position.Z, -limit, limit);
    rig_->Position.Y = GroundY(rig_->Position.X, rig_->Position.Z) + kEyeHeight;
    const TPoint3D at = rig_->AbsolutePosition();
    above_->Position = {at.X, at.Y - 30, at.Z - 12};
  }

  void Tick() {
    rig_->RotationAngle.Y += (right_ ? kTurnStep : 0) - (left_ ? kTurnStep : 0);
    const float step = (forward_ ? kWalkStep : 0) - (back_ ? kWalkStep : 0);
    if (step != 0) {
      // Ahead is the camera's +Z, flattened; the terrain's frame has Y and Z of the scene's reversed.
      const glm::vec4 ahead = rig_->getCamera()->AbsoluteMatrix() * glm::vec4(0, 0, 1, 0);
      glm::vec2 flat(ahead.x, ahead.z);
      if (glm::length(flat) > 1e-4f) {
        flat = glm::normalize(flat) * step;
        rig_->Position.X += flat.x;
        rig_->Position.Z -= flat.y;
      }
    }
    PlaceWalker();
    fps_->Text = "FPS " + std::to_string(viewport_->FPS());
  }

  TNVXViewport3D* viewport_ = nullptr;
  TNVXHeightmap* terrain_ = nullptr;
  TNVXPlayerPosition* rig_ = nullptr;
  TNVXJoystick* joystick_ = nullptr;
  TCamera* above_ = nullptr;
  TCamera* corner_ = nullptr;
  TLightMaterialSource* ground_ = nullptr;
  TColorMaterialSource* lines_ = nullptr;
  TColorMaterialSource* marker_ = nullptr;
  TLabel* fps_ = nullptr;
  TFloatAnimation* tick_ = nullptr;
  TMatrix3D meshToNode_{1.f};
  std::string status_;
  std::string problem_;  // why the file asked for was not loaded
  bool forward_ = false, back_ = false, left_ = false, right_ = false;
};

}  // namespace

std::unique_ptr<TForm> MakeKitDemoForm(const std::string& heightmapFile, std::string* problem) {
  auto form = std::make_unique<TKitDemoForm>(heightmapFile);
  if (problem) *problem = form->Problem();
  return form;
}
