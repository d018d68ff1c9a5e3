// The 3D pass's shortcuts must not change the picture: depth cleared only around the meshes (each
// group of overlapping meshes on its own), lights left out where they cannot reach the side drawn
// (a star's own light inside it), and fine untextured spheres drawn as the exact ellipsoids they
// stand for.
#include <gtest/gtest.h>
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/mesh_data.h"
#include "framework/viewport3d.h"
#include "gl_fixture.h"
#include "render/dark_lights.h"
#include "render/ellipsoid.h"
#include "render/renderer.h"

using namespace rendertest;

namespace {

constexpr int W = GLEnv::kWidth, H = GLEnv::kHeight;

TEST(DarkPlanes, TellWhereALightLeavesTheSphereOutsideUnlit) {
  const TMeshData sphere = MeshBuilder::Sphere(24, 16);  // radius 0.5
  const std::vector<glm::vec4> planes = render::DarkPlanes(sphere);
  ASSERT_FALSE(planes.empty());
  struct Case {
    glm::vec3 light;
    bool dark;
  } cases[] = {
      {{0, 0, 0}, true},           // the centre
      {{0.2f, -0.1f, 0.1f}, true},  // well inside
      {{0, 0.499f, 0}, false},     // at the surface: lights the faces around it
      {{0, 0, -0.8f}, false},      // outside
      {{3, 3, 3}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(render::LeavesDark(planes, c.light, 1e-4f), c.dark) << c.light.x << " " << c.light.y << " " << c.light.z;
}

TEST(DarkPlanes, NoneForAMeshWithAVertexWithoutNormal) {
  TMeshData mesh = MeshBuilder::Sphere(8, 6);
  mesh.Vertices[3].Normal = glm::vec3(0);
  EXPECT_TRUE(render::DarkPlanes(mesh).empty());
  EXPECT_FALSE(render::LeavesDark({}, glm::vec3(0), 0.f));
}

TEST(FineEllipsoid, TellsFinelyDividedEllipsoidsFromOtherMeshes) {
  auto squashed = [] {  // a saucer's hull: the unit sphere flattened to 0.3 of its height
    TMeshData m = MeshBuilder::Sphere(16, 12);
    for (TMeshVertex& v : m.Vertices) {
      v.Position.y *= 0.3f;
      v.Normal = glm::normalize(v.Normal * glm::vec3(1, 1 / 0.3f, 1));
    }
    return m;
  };
  auto flatNormals = [] {
    TMeshData m = MeshBuilder::Sphere(16, 12);
    for (TMeshVertex& v : m.Vertices) v.Normal = {0, 1, 0};
    return m;
  };
  auto dented = [] {
    TMeshData m = MeshBuilder::Sphere(16, 12);
    m.Vertices[m.Vertices.size() / 2].Position *= 0.9f;
    return m;
  };
  struct Case {
    const char* name;
    TMeshData mesh;
    bool fine;
  } cases[] = {
      {"DefaultSphere", MeshBuilder::Sphere(16, 12), true},
      {"FinerSphere", MeshBuilder::Sphere(32, 24), true},
      {"Squashed", squashed(), true},
      {"CoarseFacetsArePartOfItsLook", MeshBuilder::Sphere(8, 6), false},
      {"NormalsOfAnotherShape", flatNormals(), false},
      {"VertexOffTheSurface", dented(), false},
      {"Empty", TMeshData{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(render::IsFineEllipsoid(c.mesh), c.fine) << c.name;
}

class DepthAndLightsTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    vp = AddStage(form, 0xFF000000);
  }
  TSphere* Ball(const char* name, glm::vec3 at, float size, TMaterialSource* m) {
    auto* s = TFmxObject::Make<TSphere>(&form, vp, name);
    s->Position = {at.x, at.y, at.z};
    s->SetSize(size, size, size);
    s->MaterialSource = m;
    return s;
  }
  TMaterialSource* Flat(const char* name, TAlphaColor c) {
    auto* m = TFmxObject::Make<TColorMaterialSource>(&form, &form, name);
    m->Color = c;
    return m;
  }
  TBitmap Render() { return RendererTest::Render(form); }
  TForm form;
  TViewport3D* vp = nullptr;
};

TEST_F(DepthAndLightsTest, NearerMeshWinsWhateverTheOrderInEveryGroup) {
  // Left pair: far one first; right pair: near one first; a lone ball at the top. Each pair
  // overlaps on screen, so it shares one depth clear.
  Ball("FarL", {-1.5f, 0, 2}, 2.f, Flat("Green", 0xFF00FF00));
  Ball("NearL", {-1.5f, 0, 0}, 1.f, Flat("Red", 0xFFFF0000));
  Ball("NearR", {1.5f, 0, 0}, 1.f, Flat("Blue", 0xFF0000FF));
  Ball("FarR", {1.5f, 0, 2}, 2.f, Flat("Yellow", 0xFFFFFF00));
  Ball("Top", {0, -1.6f, 0}, 0.6f, Flat("White", 0xFFFFFFFF));
  const TBitmap bmp = Render();
  auto centre = [&](glm::vec3 p) {
    // Camera at z = -6 looking along +Z with -Y up: project by hand with the default 45 degrees.
    const float f = float(H) * 0.5f / std::tan(glm::radians(22.5f));
    return At(bmp, int(std::lround(W * 0.5f + p.x * f / (p.z + 6))), int(std::lround(H * 0.5f + p.y * f / (p.z + 6))));
  };
  const RGBA l = centre({-1.5f, 0, 0}), r = centre({1.5f, 0, 0}), t = centre({0, -1.6f, 0});
  EXPECT_TRUE(l.r > 200 && l.g < 50) << l.r << " " << l.g << " " << l.b;
  EXPECT_TRUE(r.b > 200 && r.r < 50) << r.r << " " << r.g << " " << r.b;
  EXPECT_TRUE(t.r > 200 && t.g > 200 && t.b > 200);
  // The far balls' rims show around the near ones, and the whole of each ball is drawn: a point
  // just inside the far left ball's edge.
  const RGBA rim = centre({-1.5f, 0.9f, 2});
  EXPECT_TRUE(rim.g > 200 && rim.r < 50) << rim.r << " " << rim.g << " " << rim.b;
}

TEST_F(DepthAndLightsTest, LightInsideAOneSidedSphereAddsNothingAndOutsideItLights) {
  auto* mat = TFmxObject::Make<TLightMaterialSource>(&form, &form, "Star");
  mat->Diffuse = 0xFFFFFFFF;
  mat->Ambient = 0xFF303030;
  mat->Specular = 0xFF808080;
  TSphere* star = Ball("Star", {0, 0, 0}, 3.f, mat);
  star->SetSubdivisions(32, 24);
  const TBitmap unlit = Render();
  auto* light = TFmxObject::Make<TLight>(&form, star, "Inside");
  light->Position = {0, 0, 0};
  const TBitmap inside = Render();
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) {
      const RGBA a = At(unlit, x, y), b = At(inside, x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
    }
  light->Position = {0, 0, -3};  // between the camera and the sphere
  const TBitmap outside = Render();
  EXPECT_GT(MeanLuma(outside, W / 2 - 20, H / 2 - 20, W / 2 + 20, H / 2 + 20),
            MeanLuma(unlit, W / 2 - 20, H / 2 - 20, W / 2 + 20, H / 2 + 20) + 40);
}

TEST_F(DepthAndLightsTest, FineSphereIsDrawnRoundWithItsOwnDepthAtEveryPixel) {
  // Seen along its axis, a 16 x 12 sphere's outline would be a 16-sided polygon, 2.5 % smaller than
  // the disc of the sphere itself.
  TSphere* ball = Ball("Ball", {0, 0, 0}, 2.f, Flat("Red", 0xFFFF0000));
  ball->RotationAngle.X = 90;
  const TBitmap one = Render();
  int covered = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) covered += At(one, x, y).r > 128;
  // Radius 1 at 6 units, 45 degrees over the window's height.
  const float f = float(H) * 0.5f / std::tan(glm::radians(22.5f));
  const float r = f * std::tan(std::asin(1.f / 6.f));
  const float disc = 3.14159265f * r * r;
  EXPECT_NEAR(float(covered), disc, disc * 0.01f);

  // Two balls crossing each other: each pixel shows the nearer surface, so they meet on the plane
  // halfway between their centres, the middle column of the window.
  ball->Position = {-0.5f, 0, 0};
  Ball("Green", {0.5f, 0, 0}, 2.f, Flat("Green", 0xFF00FF00));
  const TBitmap two = Render();
  for (const int dy : {-30, 0, 30}) {
    const RGBA left = At(two, W / 2 - 3, H / 2 + dy), right = At(two, W / 2 + 2, H / 2 + dy);
    EXPECT_TRUE(left.r > 200 && left.g < 50) << dy << ": " << left.r << " " << left.g;
    EXPECT_TRUE(right.g > 200 && right.r < 50) << dy << ": " << right.r << " " << right.g;
  }
}

TEST_F(DepthAndLightsTest, FineLitSphereIsShadedFromItsLight) {
  auto* mat = TFmxObject::Make<TLightMaterialSource>(&form, &form, "Matte");
  mat->Diffuse = 0xFFFFFFFF;
  mat->Ambient = 0xFF202020;
  mat->Specular = 0xFF000000;
  Ball("Ball", {0, 0, 0}, 2.f, mat);
  auto* light = TFmxObject::Make<TLight>(&form, vp, "Left");
  light->Position = {-6, 0, -2};
  const TBitmap bmp = Render();
  // The side towards the light is bright, the far side only ambient, and the light falls off
  // smoothly between them.
  const int y = H / 2, r = 40;
  const double lit = MeanLuma(bmp, W / 2 - r, y - 3, W / 2 - r + 6, y + 3);
  const double middle = MeanLuma(bmp, W / 2 - 3, y - 3, W / 2 + 3, y + 3);
  const double dark = MeanLuma(bmp, W / 2 + r - 6, y - 3, W / 2 + r, y + 3);
  EXPECT_GT(lit, middle + 20);
  EXPECT_GT(middle, dark + 20);
  EXPECT_LT(dark, 60);
}

}  // namespace
