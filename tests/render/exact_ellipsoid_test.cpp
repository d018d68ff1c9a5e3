// Spheres drawn as the exact ellipsoids they stand for must look like their meshes: a textured
// one shows the same texels at the same places (mirrored with its placement), and spheres alike
// but for their places, drawn together in one go, each land where their meshes would.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <glm/glm.hpp>
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/mesh_data.h"
#include "framework/viewport3d.h"
#include "gl_fixture.h"
#include "render/ellipsoid.h"

using namespace rendertest;

namespace {

constexpr int W = GLEnv::kWidth, H = GLEnv::kHeight;

TEST(SphereTexCoords, TellTheMeshBuildersLayoutFromOthers) {
  auto changed = [](auto change) {
    TMeshData m = MeshBuilder::Sphere(16, 12);
    for (TMeshVertex& v : m.Vertices) change(v);
    return m;
  };
  struct Case {
    const char* name;
    TMeshData mesh;
    bool sphere;
  } cases[] = {
      {"DefaultSphere", MeshBuilder::Sphere(16, 12), true},
      {"FinerSphere", MeshBuilder::Sphere(40, 30), true},
      {"Squashed", changed([](TMeshVertex& v) { v.Position.y *= 0.3f; }), true},
      {"TurnedHalfWayRound", changed([](TMeshVertex& v) { v.TexCoord.x += 0.5f; }), false},
      {"UpsideDown", changed([](TMeshVertex& v) { v.TexCoord.y = 1 - v.TexCoord.y; }), false},
      {"OnePictureTwiceRound", changed([](TMeshVertex& v) { v.TexCoord.x *= 2; }), false},
      {"Empty", TMeshData{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(render::HasSphereTexCoords(c.mesh), c.sphere) << c.name;
}

// A picture in four upright bands, one colour for each quarter turn round the sphere, the upper
// half of the picture brighter than the lower.
std::shared_ptr<TBitmap> Bands() {
  auto bmp = std::make_shared<TBitmap>(64, 32);
  uint8_t* px = bmp->MapWrite();
  const uint8_t colour[4][3] = {{255, 40, 40}, {40, 255, 40}, {40, 40, 255}, {255, 255, 40}};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = px + (size_t(y) * 64 + size_t(x)) * 4;
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(colour[x / 16][k] * (y < 16 ? 1 : 0.5));
      p[3] = 255;
    }
  return bmp;
}

class ExactEllipsoidTest : public CanvasTestBase {
 protected:
  void SetUp() override {
    CanvasTestBase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    vp = AddStage(form, 0xFF000000);
    auto* light = TFmxObject::Make<TLight>(&form, vp, "Light");
    light->Position = {-4, -3, -6};
    lit = TFmxObject::Make<TLightMaterialSource>(&form, &form, "Banded");
    lit->Diffuse = 0xFFFFFFFF;
    lit->Ambient = 0xFF404040;
    lit->Specular = 0xFF000000;
    lit->Texture = Bands();
  }
  TSphere* Ball(const char* name, glm::vec3 at, float size) {
    auto* s = TFmxObject::Make<TSphere>(&form, vp, name);
    s->Position = {at.x, at.y, at.z};
    s->SetSize(size, size, size);
    s->MaterialSource = lit;
    return s;
  }
  TBitmap Picture(bool exact) {
    canvas->SetExactEllipsoids(exact);  // read when the frame's commands are played, at its end
    TBitmap bmp = Draw([&](render::GLCanvas& cv) { form.PaintWindow(cv); }, 0xFF000000);
    canvas->SetExactEllipsoids(true);
    return bmp;
  }
  // How many of the grid's points inside the circle of `radius` pixels around (cx, cy) differ by
  // more than `tolerance` in a channel between the two pictures, and how many points were looked at.
  static std::pair<int, int> Differing(const TBitmap& a, const TBitmap& b, int cx, int cy, int radius, int tolerance) {
    int differ = 0, seen = 0;
    for (int y = cy - radius; y <= cy + radius; y += 2)
      for (int x = cx - radius; x <= cx + radius; x += 2) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
        const RGBA p = At(a, x, y), q = At(b, x, y);
        ++seen;
        differ += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance;
      }
    return {differ, seen};
  }
  // The centre of a ball at `p` on screen (camera at z = -6 looking along +Z, 45 degrees, -Y up).
  static glm::ivec2 OnScreen(glm::vec3 p) {
    const float f = float(H) * 0.5f / std::tan(glm::radians(22.5f));
    return {int(std::lround(W * 0.5f + p.x * f / (p.z + 6))), int(std::lround(H * 0.5f + p.y * f / (p.z + 6)))};
  }
  TForm form;
  TViewport3D* vp = nullptr;
  TLightMaterialSource* lit = nullptr;
};

TEST_F(ExactEllipsoidTest, TexturedSphereShowsTheTexelsOfItsMesh) {
  struct Case {
    const char* name;
    float width;  // negative: mirrored across its own X
    float turn;   // degrees round its pole axis
  } cases[] = {{"Facing", 2.5f, 0}, {"Turned", 2.5f, 70}, {"SeamInView", 2.5f, 180}, {"Mirrored", -2.5f, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSphere* ball = Ball("Ball", {0, 0, 0}, 2.5f);
    ball->Width = c.width;
    ball->RotationAngle.Y = c.turn;
    ball->RotationAngle.X = 20;  // a pole in view
    const TBitmap exact = Picture(true), mesh = Picture(false);
    // Radius 1.25 at 6 units: about 50 pixels; the rim, where facets and surface part, left out.
    const auto [differ, seen] = Differing(exact, mesh, W / 2, H / 2, 40, 60);
    EXPECT_GT(seen, 1000);
    EXPECT_LT(differ, seen / 20) << differ << " of " << seen << " points differ";
    // Not one flat colour: the middle row crosses at least two bands (their strong channels differ).
    std::set<int> dominant;
    for (int dx = -36; dx <= 36; dx += 6) {
      const RGBA p = At(exact, W / 2 + dx, H / 2);
      const int m = std::max({p.r, p.g, p.b, 1});
      dominant.insert((p.r * 10 > m * 6) << 2 | (p.g * 10 > m * 6) << 1 | (p.b * 10 > m * 6));
    }
    EXPECT_GE(dominant.size(), 2u);
    delete ball;
  }
}

TEST_F(ExactEllipsoidTest, AlikeSpheresDrawnTogetherEachLandWhereTheirMeshesDo) {
  // Five balls of one material (drawn in one go), one of them mirrored, one turned, one behind another.
  const glm::vec3 at[] = {{-2.2f, -1, 2}, {0, -1, 2}, {2.2f, -1, 2}, {-1, 1, 0}, {-0.6f, 1, 3}};
  for (int i = 0; i < 5; ++i) {
    TSphere* b = Ball("Ball", at[i], 1.2f);
    b->RotationAngle.Y = float(i * 40);
    if (i == 1) b->Width = -1.2f;
  }
  const TBitmap exact = Picture(true), mesh = Picture(false);
  for (int i = 0; i < 4; ++i) {
    const glm::ivec2 c = OnScreen(at[i]);
    const auto [differ, seen] = Differing(exact, mesh, c.x, c.y, 12, 60);
    EXPECT_GT(seen, 50) << i;
    EXPECT_LT(differ, seen / 10) << "ball " << i << ": " << differ << " of " << seen;
    EXPECT_GT(MeanLuma(exact, c.x - 4, c.y - 4, c.x + 4, c.y + 4), 30) << "ball " << i << " is drawn";
  }
}

}  // namespace
